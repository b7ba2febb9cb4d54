#pragma once

#include <QTypeInfo>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace platform {

// A sequence kept in one block of memory with a gap at the place last edited:
// elements inserted or removed there cost a move of the elements between the
// last edit and this one, not of every element after it. Typing Return in the
// middle of a long document moves nothing after the first key.
// The gap is raw memory: room reserved and never used is never touched.
// Elements that may be moved as bytes (what Qt declares relocatable, and types
// that say so with a `static constexpr bool relocatable = true`) are moved
// with memmove.
template <typename T>
class GapBuffer
{
public:
    GapBuffer() = default;
    GapBuffer(const GapBuffer &) = delete;
    GapBuffer &operator=(const GapBuffer &) = delete;
    ~GapBuffer()
    {
        clear();
        std::allocator<T>().deallocate(m_data, m_capacity);
    }

    std::size_t size() const { return m_capacity - gapLength(); }
    bool empty() const { return size() == 0; }

    T &operator[](std::size_t i) { return m_data[i < m_gapStart ? i : i + gapLength()]; }
    const T &operator[](std::size_t i) const
    {
        return m_data[i < m_gapStart ? i : i + gapLength()];
    }

    // Removes every element; keeps the room.
    void clear()
    {
        std::destroy(m_data, m_data + m_gapStart);
        std::destroy(m_data + m_gapEnd, m_data + m_capacity);
        m_gapStart = 0;
        m_gapEnd = m_capacity;
    }

    // Room for `count` elements in all without growing again.
    void reserve(std::size_t count)
    {
        if (count > size())
            ensureGap(count - size(), 0);
    }

    void push_back(T &&value) { insertOne(size(), std::move(value)); }

    // Moves [first, last) in before element `at`.
    template <typename It>
    void insert(std::size_t at, It first, It last)
    {
        moveGapTo(at);
        ensureGap(std::size_t(std::distance(first, last)));
        for (; first != last; ++first)
            new (m_data + m_gapStart++) T(std::move(*first));
    }

    // Removes elements [from, to).
    void erase(std::size_t from, std::size_t to)
    {
        if (to <= from)
            return;
        moveGapTo(from);
        std::destroy(m_data + m_gapEnd, m_data + m_gapEnd + (to - from));
        m_gapEnd += to - from;
    }

    void resize(std::size_t count)
    {
        if (count < size())
            erase(count, size());
        while (size() < count)
            insertOne(size(), T());
    }

    // Moves the gap before element `at` (the end at most) ahead of the edits
    // expected there, so that they find it in place.
    void placeGapAt(std::size_t at) { moveGapTo(std::min(at, size())); }

    // Visits every element in order.
    template <typename F>
    void forEach(F &&f)
    {
        for (std::size_t k = 0; k < m_gapStart; ++k)
            f(m_data[k]);
        for (std::size_t k = m_gapEnd; k < m_capacity; ++k)
            f(m_data[k]);
    }

private:
    static constexpr bool kRelocatable =
        QTypeInfo<T>::isRelocatable || requires { requires T::relocatable; };

    std::size_t gapLength() const { return m_gapEnd - m_gapStart; }

    void insertOne(std::size_t at, T &&value)
    {
        moveGapTo(at);
        ensureGap(1);
        new (m_data + m_gapStart++) T(std::move(value));
    }

    // Moves `n` elements from `from` to the raw memory at `to`, leaving `from`
    // raw; the ranges may overlap.
    static void relocate(T *from, T *to, std::size_t n)
    {
        if (n == 0 || from == to)
            return;
        if constexpr (kRelocatable) {
            std::memmove(static_cast<void *>(to), static_cast<const void *>(from), n * sizeof(T));
        } else if (to < from) {
            for (std::size_t k = 0; k < n; ++k) {
                new (to + k) T(std::move(from[k]));
                from[k].~T();
            }
        } else {
            for (std::size_t k = n; k-- > 0;) {
                new (to + k) T(std::move(from[k]));
                from[k].~T();
            }
        }
    }

    void moveGapTo(std::size_t at)
    {
        if (at < m_gapStart) {
            const std::size_t n = m_gapStart - at;
            relocate(m_data + at, m_data + m_gapEnd - n, n);
            m_gapStart -= n;
            m_gapEnd -= n;
        } else if (at > m_gapStart) {
            const std::size_t n = at - m_gapStart;
            relocate(m_data + m_gapEnd, m_data + m_gapStart, n);
            m_gapStart += n;
            m_gapEnd += n;
        }
    }

    // Makes the gap at least `n` long, growing by at least `extra` (by default
    // a quarter of the size) beyond that.
    void ensureGap(std::size_t n, std::size_t extra = std::size_t(-1))
    {
        if (gapLength() >= n)
            return;
        const std::size_t count = size();
        const std::size_t gap = n + (extra == std::size_t(-1) ? count / 4 + 64 : extra);
        const std::size_t capacity = count + gap;
        T *grown = std::allocator<T>().allocate(capacity);
        const std::size_t tail = m_capacity - m_gapEnd;
        relocate(m_data, grown, m_gapStart);
        relocate(m_data + m_gapEnd, grown + capacity - tail, tail);
        std::allocator<T>().deallocate(m_data, m_capacity);
        m_data = grown;
        m_gapEnd = capacity - tail;
        m_capacity = capacity;
    }

    T *m_data = nullptr;   // the elements, with the raw gap [m_gapStart, m_gapEnd) among them
    std::size_t m_capacity = 0;
    std::size_t m_gapStart = 0;
    std::size_t m_gapEnd = 0;
};

} // namespace platform
