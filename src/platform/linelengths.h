#pragma once
// LineLengths: the length of every line of the control's text, in order (a
// line break not counted), and their sum with one character a break. Kept in
// a gap buffer: lines inserted where the last edit was move no others.
//
// shape() grows whenever lines are added, removed or change length: whoever
// keeps a place found by adding up lengths compares it.
#include <QtGlobal>
#include <algorithm>
#include <vector>

#include "platform/gapbuffer.h"

namespace platform {

class LineLengths
{
public:
    long count() const { return long(m_lengths.size()); }
    int length(long line) const { return m_lengths[size_t(line)]; }
    // The text's length, each line break one character.
    long total() const { return m_total; }
    void setTotal(long total) { m_total = total; }
    quint64 shape() const { return m_shape; }

    // Lines of these lengths in place of all.
    void reset(const std::vector<int> &lengths, long total)
    {
        m_lengths.clear();
        m_lengths.reserve(lengths.size() + lengths.size() / 4 + 64);
        m_lengths.insert(0, lengths.begin(), lengths.end());
        m_total = total;
        ++m_shape;
    }
    void clear()
    {
        m_lengths.clear();
        m_total = 0;
        ++m_shape;
    }
    void reserve(size_t count) { m_lengths.reserve(count); }
    void append(int length)
    {
        m_lengths.push_back(int(length));
        ++m_shape;
    }
    // Keeps the first `count` lines.
    void truncate(long count)
    {
        m_lengths.erase(size_t(count), m_lengths.size());
        ++m_shape;
    }
    // Lines [first, first + oldCount) become lines of these lengths, the text
    // `total` long. Lines that keep their number and lengths change no shape.
    void replace(long first, long oldCount, const std::vector<int> &lengths, long total)
    {
        m_total = total;
        if (size_t(oldCount) == lengths.size()) {
            bool same = true;
            for (size_t k = 0; k < lengths.size(); ++k) {
                if (m_lengths[size_t(first) + k] != lengths[k]) {
                    m_lengths[size_t(first) + k] = lengths[k];
                    same = false;
                }
            }
            if (!same)
                ++m_shape;
            return;
        }
        m_lengths.erase(size_t(first), size_t(first + oldCount));
        m_lengths.insert(size_t(first), lengths.begin(), lengths.end());
        ++m_shape;
    }
    // Room for the next edits at `line` (see GapBuffer::placeGapAt).
    void placeGapAt(long line) { m_lengths.placeGapAt(size_t(std::max(0L, line))); }

private:
    GapBuffer<int> m_lengths;
    long m_total = 0;
    quint64 m_shape = 0;
};

} // namespace platform
