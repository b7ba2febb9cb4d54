#pragma once
// LineLengths: the length of every line of the control's text, in order (a
// line break not counted), and their sum with one character a break. Kept in
// a gap buffer: lines inserted where the last edit was move no others.
// shape() grows whenever lines are added, removed or change length: whoever
// keeps a place found by adding up lengths compares it.
//
// LineObserver: what follows every change of the text store's lines (the
// looks layer).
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

// Told of every change of the store's lines, numbered as they were before it,
// with the new lines' lengths.
class LineObserver
{
public:
    // All lines anew, of these lengths, with no looks.
    virtual void reset(const std::vector<int> &lengths) = 0;
    // The lines from `from` on anew, of these lengths, with no looks (a held
    // text read again).
    virtual void reread(long from, const std::vector<int> &lengths) = 0;
    // Text from column col of line first on, `removed` characters long (a
    // break counts one), became text `added` characters long ending at
    // column endCol of the last of the lines whose new lengths are newLengths
    // (the first is line first); newCount lines in all after it. The new
    // text takes `look` when lookGiven, else the look before it. False
    // (nothing done) when the change does not fit the observer's lines.
    virtual bool replaceText(long first, int col, long removed, long added,
                             const std::vector<int> &newLengths, int endCol, long newCount,
                             int look, bool lookGiven) = 0;
    // Lines [first, last] in place of lines of newLengths, in the look
    // before them; the first new line keeps the looks of columns [0, keep)
    // of line first, whose text they still are.
    virtual void replaceLines(long first, long last, const std::vector<int> &newLengths,
                              int keep) = 0;
    // Lines [first, last] changed in place (no line moved or changed length).
    virtual void linesChanged(long first, long last) = 0;
    // The document undid or redid its items: whether the observer's lines
    // changed with them.
    virtual bool replay() = 0;
    // The lines as the observer has them, to see whether it still follows.
    virtual long count() const = 0;
    virtual int length(long line) const = 0;
    // Whether lines from `from` on carry anything a reread would drop.
    virtual bool carriesFrom(long from) const = 0;
    // Room for the next changes at `line`.
    virtual void makeRoomAt(long line) = 0;

protected:
    LineObserver() = default;
    ~LineObserver() = default;
    LineObserver(const LineObserver &) = default;
    LineObserver &operator=(const LineObserver &) = default;
};

} // namespace platform
