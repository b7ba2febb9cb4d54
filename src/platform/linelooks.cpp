#include "platform/linelooks.h"

#include <QColor>
#include <QFont>
#include <algorithm>

namespace platform {

void LineLooks::reset(const std::vector<int> &lengths)
{
    freshLinesFrom(0, lengths);
    forgetHistory();
}

void LineLooks::reread(long from, const std::vector<int> &lengths)
{
    freshLinesFrom(from, lengths);
    m_dirty = true;
}

// Lines from `from` on of these lengths, with no runs.
void LineLooks::freshLinesFrom(long from, const std::vector<int> &lengths)
{
    // Room for new lines: Return in a long document must not move every line
    // to a bigger array.
    if (from == 0)
        m_lines.clear();   // (no element moves first)
    else
        m_lines.resize(size_t(from));
    m_lines.reserve(size_t(from) + lengths.size() + lengths.size() / 4 + 64);
    for (const int length : lengths) {
        StyleLine l;
        l.length = length;
        // A layout kept from before may still have old formats: each line is
        // looked at when it is next shown.
        l.stale = true;
        m_lines.push_back(std::move(l));
    }
}

bool LineLooks::carriesFrom(long from) const
{
    for (size_t i = size_t(std::max(0L, from)); i < m_lines.size(); ++i)
        if (!m_lines[i].runs.empty())
            return true;
    return false;
}

void LineLooks::linesChanged(long first, long last)
{
    for (long i = std::max(0L, first); i <= last && i < count(); ++i)
        m_lines[size_t(i)].stale = true;
    m_dirty = true;
}

// ---- the looks table -----------------------------------------------------------

int LineLooks::lookFor(QRgb rgb, bool bold, bool italic, bool isProtected)
{
    if (rgb == m_baseRgb && bold == m_baseBold && italic == m_baseItalic)
        return isProtected ? baseProtectedLook() : -1;
    // A look as one number (colour, bold, italic, protection), searched in a
    // plain array: the passes ask for one with every token.
    const quint32 key = (rgb & 0xFFFFFFu) | (bold ? 1u << 24 : 0u) | (italic ? 1u << 25 : 0u)
                        | (isProtected ? 1u << 26 : 0u);
    if (m_lastLook >= 0 && m_lookKeys[size_t(m_lastLook)] == key)
        return m_lastLook;
    const auto it = std::find(m_lookKeys.begin(), m_lookKeys.end(), key);
    if (it != m_lookKeys.end())
        return m_lastLook = int(it - m_lookKeys.begin());
    // One format object per look, shared by every run that shows it.
    m_looks.append(makeLook(rgb, bold, italic, isProtected));
    m_lookKeys.push_back(key);
    m_anyProtected = m_anyProtected || isProtected;
    return m_lastLook = int(m_looks.size() - 1);
}

int LineLooks::baseProtectedLook()
{
    if (m_baseProtected < 0) {
        // No format: it shows as the text outside every run does. (Its key
        // is no colour's.)
        m_looks.append(Look{m_baseRgb, m_baseBold, m_baseItalic, {}, {}, true, true});
        m_lookKeys.push_back(1u << 27 | 1u << 26);
        m_baseProtected = int(m_looks.size() - 1);
        m_anyProtected = true;
    }
    return m_baseProtected;
}

int LineLooks::unprotected(int look)
{
    if (look < 0 || !m_looks.at(look).isProtected)
        return look;
    const Look k = m_looks.at(look);
    return k.base ? -1 : lookFor(k.rgb, k.bold, k.italic, false);
}

bool LineLooks::protectedIn(long line, int from, int to) const
{
    if (!m_anyProtected || line < 0 || line >= count() || from >= to)
        return false;
    const StyleLine &l = m_lines[size_t(line)];
    // The first run that ends after from, and on while they start before to.
    auto it = std::upper_bound(l.runs.begin(), l.runs.end(), from,
                               [](int c, const StyleRun &r) { return c < r.end; });
    for (; it != l.runs.end() && it->start < to; ++it)
        if (m_looks.at(it->look).isProtected)
            return true;
    return false;
}

int LineLooks::lookAt(const StyleLine &line, int col)
{
    // The last run that starts at or before col.
    const auto it = std::upper_bound(line.runs.begin(), line.runs.end(), col,
                                     [](int c, const StyleRun &r) { return c < r.start; });
    if (it == line.runs.begin())
        return -1;
    const StyleRun &r = *(it - 1);
    return col < r.end ? r.look : -1;
}

LineLooks::Look LineLooks::lookOrBase(int index) const
{
    return index >= 0 ? m_looks.at(index) : Look{m_baseRgb, m_baseBold, m_baseItalic, {}, {}};
}

// A look's format sets weight and slant only where they differ from the
// whole-text look, which the document's font carries: a format with a font
// property of its own makes the layout resolve a font for each of its runs
// whenever a line is drawn.
QTextCharFormat LineLooks::lookFormat(QRgb rgb, bool bold, bool italic) const
{
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(rgb));
    if (bold != m_baseBold)
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    if (italic != m_baseItalic)
        f.setFontItalic(italic);
    return f;
}

LineLooks::Look LineLooks::makeLook(QRgb rgb, bool bold, bool italic, bool isProtected) const
{
    const QTextCharFormat format = lookFormat(rgb, bold, italic);
    QTextCharFormat font = format;
    font.clearForeground();
    return Look{rgb, bold, italic, format, font, isProtected, false};
}

void LineLooks::joinNeighbours(StyleLine &line)
{
    PodVector<StyleRun> &out = m_spareRuns;
    out.clear();
    out.reserve(line.runs.size());
    for (const StyleRun &r : line.runs) {
        if (!out.empty() && out.back().end == r.start && out.back().look == r.look)
            out.back().end = r.end;
        else
            out.push_back(r);
    }
    line.runs.swap(out);
    line.stale = true;
}

void LineLooks::relook(const std::vector<int> &from, int to)
{
    noteLines(0, long(m_lines.size()) - 1);
    m_lines.forEach([&](StyleLine &l) {
        bool changed = false;
        for (StyleRun &r : l.runs) {
            if (std::find(from.begin(), from.end(), r.look) != from.end()) {
                r.look = to;
                changed = true;
            }
        }
        if (changed)
            joinNeighbours(l);
    });
    m_dirty = true;
}

bool LineLooks::setBase(QRgb rgb, bool bold, bool italic)
{
    if (m_baseRgb == rgb && m_baseBold == bold && m_baseItalic == italic)
        return false;
    const bool fontChanged = m_baseBold != bold || m_baseItalic != italic;
    m_baseRgb = rgb;
    m_baseBold = bold;
    m_baseItalic = italic;
    if (m_baseProtected >= 0) {
        Look &k = m_looks[m_baseProtected];
        k.rgb = rgb;
        k.bold = bold;
        k.italic = italic;
    }
    if (fontChanged) {
        // The looks' formats say weight and slant against the whole-text look.
        for (Look &k : m_looks)
            if (!k.base)
                k = makeLook(k.rgb, k.bold, k.italic, k.isProtected);
        m_lines.forEach([](StyleLine &l) {
            if (!l.runs.empty())
                l.stale = true;
        });
        m_dirty = true;
    }
    // A run in the new whole-text look is no run.
    m_lastLook = -1;
    std::vector<int> protectedBase;
    for (int i = 0; i < m_looks.size(); ++i) {
        const Look &k = m_looks.at(i);
        if (k.base || k.rgb != m_baseRgb || k.bold != bold || k.italic != italic)
            continue;
        if (k.isProtected) {
            protectedBase.push_back(i);   // protected: the protected whole-text look
        } else {
            noteLines(0, long(m_lines.size()) - 1);
            m_lines.forEach([i](StyleLine &l) {
                const auto n = l.runs.removeIf([i](const StyleRun &r) { return r.look == i; });
                if (n > 0)
                    l.stale = true;
            });
        }
    }
    if (!protectedBase.empty())
        relook(protectedBase, baseProtectedLook());
    return true;
}

// ---- painting ------------------------------------------------------------------

void LineLooks::paintLine(long line, int from, int to, int look)
{
    StyleLine &l = m_lines[size_t(line)];
    to = std::min(to, l.length);
    if (from >= to)
        return;
    if (m_recording)
        noteLines(line, line);
    PodVector<StyleRun> &runs = l.runs;
    l.stale = true;
    m_dirty = true;
    // Passes colour a line from left to right: append when the range lies past
    // every run.
    if (runs.empty() || from >= runs.back().end) {
        if (look < 0)
            return;
        if (!runs.empty() && runs.back().end == from && runs.back().look == look) {
            runs.back().end = to;
            return;
        }
        if (runs.empty())
            runs.reserve(8);   // a coloured line has several runs: grow once
        runs.push_back(StyleRun{from, to, look});
        return;
    }
    repaintRuns(runs, from, to, look);
}

// Puts [from, to) in one look among runs that reach past from.
void LineLooks::repaintRuns(PodVector<StyleRun> &runs, int from, int to, int look)
{
    // The new runs are built in a vector kept for the purpose and swapped in:
    // neither allocates once both have room.
    PodVector<StyleRun> &out = m_spareRuns;
    out.clear();
    out.reserve(runs.size() + 2);
    auto add = [&out](int a, int b, int k) {
        if (a >= b || k < 0)
            return;
        if (!out.empty() && out.back().end == a && out.back().look == k)
            out.back().end = b;
        else
            out.push_back(StyleRun{a, b, k});
    };
    bool placed = false;
    for (const StyleRun &r : runs) {
        if (r.end <= from) {
            add(r.start, r.end, r.look);
            continue;
        }
        if (!placed && r.start >= from) {
            add(from, to, look);
            placed = true;
        }
        if (r.start < from) {
            add(r.start, from, r.look);
            if (!placed) {
                add(from, to, look);
                placed = true;
            }
        }
        if (r.end > to)
            add(std::max(r.start, to), r.end, r.look);
    }
    if (!placed)
        add(from, to, look);
    runs.swap(out);
}

void LineLooks::clearRuns(bool keepProtection)
{
    if (keepProtection && m_anyProtected) {
        // Protected text keeps its protection, in the whole-text look.
        const int base = baseProtectedLook();
        noteLines(0, long(m_lines.size()) - 1);
        m_lines.forEach([this, base](StyleLine &l) {
            if (l.runs.empty())
                return;
            l.runs.removeIf([this](const StyleRun &r) { return !m_looks.at(r.look).isProtected; });
            for (StyleRun &r : l.runs)
                r.look = base;
            joinNeighbours(l);
        });
        m_dirty = true;
        return;
    }
    noteLines(0, long(m_lines.size()) - 1, true);
    m_lines.forEach([](StyleLine &l) {
        if (!l.runs.empty()) {
            l.runs.clear();
            l.stale = true;
        }
    });
}

// ---- following the text --------------------------------------------------------

bool LineLooks::replaceText(long f, int c, long removed, long added,
                            const std::vector<int> &newLengths, int e2, long newCount, int look,
                            bool lookGiven)
{
    const long count = long(m_lines.size());
    if (f < 0 || f >= count || c > m_lines[size_t(f)].length || newLengths.empty())
        return false;
    // Where the removed text ended in the old lines.
    long g = f;
    int e = c;
    long rest = removed;
    while (rest > 0) {
        const int avail = m_lines[size_t(g)].length - e;
        if (rest <= avail) {
            e += int(rest);
            break;
        }
        rest -= avail + 1;   // the rest of the line and its break
        ++g;
        e = 0;
        if (g >= count)
            return false;
    }
    const long l = f + long(newLengths.size()) - 1;
    if (count - (g - f + 1) + (l - f + 1) != newCount)
        return false;
    noteLines(f, g);
    const StyleLine &old = m_lines[size_t(f)];
    if (!lookGiven) {
        if (c > 0)
            look = lookAt(old, c - 1);
        else
            look = old.length > 0 ? lookAt(old, 0) : -1;
        look = unprotected(look);
    }
    if (g == f && l == f && removed == added) {
        if (lookGiven && added > 0)
            paintLine(f, c, c + int(added), look);
        return true;
    }
    std::vector<StyleLine> fresh(size_t(l - f + 1));
    for (long i = 0; i <= l - f; ++i) {
        StyleLine &nl = fresh[size_t(i)];
        nl.length = newLengths[size_t(i)];
        nl.stale = true;
        auto add = [&nl](int a, int z, int k) {
            if (a >= z || k < 0)
                return;
            if (!nl.runs.empty() && nl.runs.back().end == a && nl.runs.back().look == k)
                nl.runs.back().end = z;
            else
                nl.runs.push_back(StyleRun{a, z, k});
        };
        if (i == 0) {
            for (const StyleRun &r : old.runs)
                add(r.start, std::min(r.end, c), r.look);
        }
        add(i == 0 ? c : 0, i == l - f ? e2 : nl.length, look);
        if (i == l - f) {
            for (const StyleRun &r : m_lines[size_t(g)].runs)
                if (r.end > e)
                    add(std::max(r.start, e) - e + e2, r.end - e + e2, r.look);
        }
    }
    const long oldCount = g - f + 1, newLines = l - f + 1;
    const long common = std::min(oldCount, newLines);
    for (long i = 0; i < common; ++i)
        m_lines[size_t(f + i)] = std::move(fresh[size_t(i)]);
    if (newLines > oldCount)
        m_lines.insert(size_t(f + common), std::make_move_iterator(fresh.begin() + common),
                       std::make_move_iterator(fresh.end()));
    else if (oldCount > newLines)
        m_lines.erase(size_t(f + common), size_t(f + oldCount));
    m_dirty = true;
    return true;
}

void LineLooks::replaceLines(long i, long m, const std::vector<int> &newLengths, int keep)
{
    const long count = long(m_lines.size());
    int look = -1;
    if (i > 0) {
        const StyleLine &prev = m_lines[size_t(i - 1)];
        look = unprotected(prev.length > 0 ? lookAt(prev, prev.length - 1) : -1);
    }
    if (count > 0) {
        const long first = std::min(i, count - 1);
        noteLines(first, std::max(first, std::min(m, count - 1)));
    }
    // The runs of the first line's columns that are still its text.
    PodVector<StyleRun> kept;
    if (i < count && !newLengths.empty()) {
        const StyleLine &old = m_lines[size_t(i)];
        keep = std::clamp(keep, 0, std::min(old.length, newLengths.front()));
        for (const StyleRun &r : old.runs)
            if (r.start < keep)
                kept.push_back(StyleRun{r.start, std::min(r.end, keep), r.look});
        if (keep > 0)
            look = unprotected(lookAt(old, keep - 1));
    } else {
        keep = 0;
    }
    std::vector<StyleLine> fresh;
    fresh.reserve(newLengths.size());
    for (const int length : newLengths) {
        StyleLine nl;
        nl.length = length;
        nl.stale = true;
        const int from = fresh.empty() ? keep : 0;
        if (fresh.empty())
            nl.runs.swap(kept);
        if (look >= 0 && nl.length > from) {
            if (!nl.runs.empty() && nl.runs.back().end == from && nl.runs.back().look == look)
                nl.runs.back().end = nl.length;
            else
                nl.runs.push_back(StyleRun{from, nl.length, look});
        }
        fresh.push_back(std::move(nl));
    }
    m_lines.erase(size_t(i), size_t(std::max(i, m + 1)));
    m_lines.insert(size_t(i), std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    m_dirty = true;
}

// ---- undo history --------------------------------------------------------------

void LineLooks::noteLines(long first, long last, bool take)
{
    if (m_replaying || !m_undoItems)
        return;
    const long count = long(m_lines.size());
    first = std::max(first, 0L);
    last = std::min(last, count - 1);
    if (first > last)
        return;
    auto keep = [this](long i, bool move) {
        StyleLine &l = m_lines[size_t(i)];
        StyleLine kept;
        kept.length = l.length;
        if (move)
            kept.runs.swap(l.runs);
        else
            kept.runs = l.runs;
        return kept;
    };
    // Widens an entry over [first, last]: the lines between its top and its
    // bottom ones are kept already; the lines outside them are as the entry's
    // other side has them.
    auto widen = [&](LooksEntry &e, bool move) {
        if (first < e.top) {
            std::vector<StyleLine> above;
            above.reserve(size_t(e.top - first));
            for (long i = first; i < e.top; ++i)
                above.push_back(keep(i, move));
            e.lines.insert(e.lines.begin(), std::make_move_iterator(above.begin()),
                           std::make_move_iterator(above.end()));
            e.top = first;
        }
        const long end = count - e.bottom;
        if (last >= end) {
            for (long i = end; i <= last; ++i)
                e.lines.push_back(keep(i, move));
            e.bottom = count - 1 - last;
        }
    };
    // Looks changed where an undone item waits for redo: redoing it shows
    // these lines as they are now, and undoing it again the looks they get.
    // (An edit drops the redo items, and their looks with them.)
    if (!m_redoLooks.empty())
        widen(m_redoLooks.back(), false);
    int item = m_undoItems->undoItems();   // 0 also while undo is off
    // Inside an undo step, looks given before its first edit of the document
    // belong to the item the step is making, not to the one before it.
    if (m_stepItem > 0)
        item = std::max(item, m_stepItem);
    if (item <= 0)
        return;
    if (m_undoLooks.empty() || m_undoLooks.back().item != item) {
        LooksEntry e{item, first, count - 1 - last, {}};
        e.lines.reserve(size_t(last - first + 1));
        for (long i = first; i <= last; ++i)
            e.lines.push_back(keep(i, take));
        m_undoLooks.push_back(std::move(e));
        return;
    }
    widen(m_undoLooks.back(), take);
}

void LineLooks::endStep(int made)
{
    // A step that made no undo item leaves the looks it gave to the item
    // before it (to none when there is none).
    if (made < m_stepItem) {
        for (LooksEntry &e : m_undoLooks)
            e.item = std::min(e.item, made);
        std::erase_if(m_undoLooks, [](const LooksEntry &e) { return e.item <= 0; });
    }
    m_stepItem = 0;
}

bool LineLooks::replay()
{
    const int state = m_undoItems ? m_undoItems->undoItems() : 0;
    bool any = false;
    m_replaying = true;
    while (!m_undoLooks.empty() && m_undoLooks.back().item > state) {
        any = true;
        if (!swap(m_undoLooks.back()))
            break;
        m_redoLooks.push_back(std::move(m_undoLooks.back()));
        m_undoLooks.pop_back();
    }
    const bool undone = any;
    while (!undone && !m_redoLooks.empty() && m_redoLooks.back().item <= state) {
        any = true;
        if (!swap(m_redoLooks.back()))
            break;
        m_undoLooks.push_back(std::move(m_redoLooks.back()));
        m_redoLooks.pop_back();
    }
    m_replaying = false;
    if (any)
        m_dirty = true;
    return any;
}

// Puts an entry's lines in place of the lines it stands for now, and keeps
// those in the entry. False (and the history forgotten) when the lines no
// longer fit it.
bool LineLooks::swap(LooksEntry &entry)
{
    const long count = long(m_lines.size());
    const long end = count - entry.bottom;
    if (entry.top < 0 || end < entry.top) {
        forgetHistory();
        return false;
    }
    std::vector<StyleLine> now;
    now.reserve(size_t(end - entry.top));
    for (long i = entry.top; i < end; ++i)
        now.push_back(std::move(m_lines[size_t(i)]));
    for (StyleLine &l : entry.lines)
        l.stale = true;
    m_lines.erase(size_t(entry.top), size_t(end));
    m_lines.insert(size_t(entry.top), std::make_move_iterator(entry.lines.begin()),
                   std::make_move_iterator(entry.lines.end()));
    entry.lines = std::move(now);
    m_dirty = true;
    return true;
}

void LineLooks::forgetHistory()
{
    m_undoLooks.clear();
    m_redoLooks.clear();
}

} // namespace platform
