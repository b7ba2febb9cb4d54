#pragma once
// Shared state that only holds write. A hold sets the state when it is made
// and takes its setting back when it ends, so holds nest and an inner one
// never undoes an outer one's. Reading is plain; assigning does not compile.
#include <utility>

// A flag set while at least one Hold of it lives.
class HeldFlag
{
public:
    constexpr HeldFlag() = default;
    HeldFlag(const HeldFlag &) = delete;
    HeldFlag &operator=(const HeldFlag &) = delete;
    operator bool() const { return m_holds > 0; }

    class Hold
    {
    public:
        explicit Hold(HeldFlag &flag) : m_flag(flag) { ++m_flag.m_holds; }
        ~Hold() { --m_flag.m_holds; }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        HeldFlag &m_flag;
    };

private:
    int m_holds = 0;
};

// A value that is its start value while no Hold of it lives, else the value
// the innermost hold gave it. Holds are scoped, so they end innermost first.
template<class T> class HeldValue
{
public:
    explicit constexpr HeldValue(T start) : m_value(std::move(start)) {}
    HeldValue(const HeldValue &) = delete;
    HeldValue &operator=(const HeldValue &) = delete;
    const T &value() const { return m_value; }
    operator const T &() const { return m_value; }

    class Hold
    {
    public:
        Hold(HeldValue &held, T value)
            : m_held(held), m_previous(std::exchange(held.m_value, std::move(value)))
        {
        }
        ~Hold() { m_held.m_value = std::move(m_previous); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        HeldValue &m_held;
        T m_previous;
    };

private:
    T m_value;
};
