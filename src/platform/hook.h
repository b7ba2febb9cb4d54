#pragma once
// Hook<R(Args...)>: a call that a higher layer installs into a lower one (the
// main window's help window, the wizards' line loaders). Calling one that
// nobody installed is a fault of the program's set-up: debug builds stop on
// it; release builds do nothing and return R().
#include <QtGlobal>
#include <functional>
#include <utility>

template<class Signature> class Hook;

template<class R, class... Args> class Hook<R(Args...)>
{
public:
    using Function = std::function<R(Args...)>;

    explicit constexpr Hook(const char *name) : m_name(name) {}
    Hook(const Hook &) = delete;
    Hook &operator=(const Hook &) = delete;

    void Install(Function function) { m_function = std::move(function); }
    void Uninstall() { m_function = nullptr; }
    bool Installed() const { return bool(m_function); }

    R operator()(Args... args) const
    {
        Q_ASSERT_X(m_function, m_name, "called before it was installed");
        if (!m_function)
            return R();
        return m_function(std::forward<Args>(args)...);
    }

private:
    const char *m_name;
    Function m_function;
};
