#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// A vector of plain values that owns one block of memory and nothing points
// back at it: it may be moved as bytes (`relocatable`), which lets a
// GapBuffer of structs holding one move them with memmove. Appending is the
// common operation and stays inline.
template <typename T>
class PodVector
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr bool relocatable = true;

    PodVector() = default;
    PodVector(const PodVector &other) { assign(other.m_data, other.m_size); }
    PodVector(PodVector &&other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    PodVector &operator=(const PodVector &other)
    {
        if (this != &other) {
            m_size = 0;
            assign(other.m_data, other.m_size);
        }
        return *this;
    }
    PodVector &operator=(PodVector &&other) noexcept
    {
        PodVector(std::move(other)).swap(*this);
        return *this;
    }
    ~PodVector() { std::free(m_data); }

    void swap(PodVector &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    bool empty() const { return m_size == 0; }
    int size() const { return m_size; }
    T *begin() { return m_data; }
    T *end() { return m_data + m_size; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }
    T &operator[](int i) { return m_data[i]; }
    const T &operator[](int i) const { return m_data[i]; }
    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }

    void clear() { m_size = 0; }   // keeps the room

    void reserve(int count)
    {
        if (count <= m_capacity)
            return;
        T *grown = static_cast<T *>(std::realloc(m_data, std::size_t(count) * sizeof(T)));
        if (!grown)
            throw std::bad_alloc();
        m_data = grown;
        m_capacity = count;
    }

    void push_back(const T &value)
    {
        if (m_size == m_capacity)
            reserve(std::max(4, m_capacity * 2));
        m_data[m_size++] = value;
    }

    // Removes the values `pred` holds for; returns how many.
    template <typename Pred>
    int removeIf(Pred pred)
    {
        T *const kept = std::remove_if(begin(), end(), pred);
        const int removed = int(end() - kept);
        m_size -= removed;
        return removed;
    }

private:
    void assign(const T *data, int count)
    {
        reserve(count);
        if (count > 0)
            std::memcpy(static_cast<void *>(m_data), data, std::size_t(count) * sizeof(T));
        m_size = count;
    }

    T *m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
};

} // namespace platform
