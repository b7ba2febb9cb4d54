/*
 * Answers whether characters of the editor's text are protected and what format a character shows,
 * reading both from LineLooks by the lines of TextStore. Protection queries use document
 * positions, where a line's break is one position, so a line of length n spans n + 1; format
 * queries use CR LF positions resolved through mapPos. Besides the looks it holds one piece of
 * state: a format set on an empty selection and the position it waits at, which pendingLook turns
 * into the look of text typed there.
 */
#include "platform/protection.h"

#include <QTextDocument>
#include <algorithm>

namespace platform {

Protection::Protection(TextStore &store, LineLooks &looks) : m_store(store), m_looks(looks) {}

// ---- protection -------------------------------------------------------------------

bool Protection::breakProtected(long line) const
{
    // The last line has no break, and an empty line has no last character to lend its protection.
    const int length = m_store.lineLength(line);
    return line + 1 < m_store.lines().count() && length > 0
           && m_looks.protectedIn(line, length - 1, length);
}

bool Protection::cursorProtected(int q) const
{
    int start;
    const long line = m_store.lineOfDocPos(q, start);
    // At a line start the cursor reads the line's first character, not the previous break; only an
    // empty line falls back to that break, and position 0 on an empty first line reads as
    // unprotected.
    if (q == start && m_store.lineLength(line) > 0)
        return m_looks.protectedIn(line, 0, 1);
    if (q <= 0)
        return false;
    if (q == start)
        return breakProtected(line - 1);
    return m_looks.protectedIn(line, q - 1 - start, q - start);
}

bool Protection::protectedAt(int p) const
{
    if (!m_looks.anyProtected())
        return false;
    // A cursor selecting the character at p sits after it, so it reads q = p + 1, clamped to the
    // text's end; p = 4 inside a line reads the character at 4.
    return cursorProtected(std::min(p + 1, int(m_store.lines().total())));
}

bool Protection::rangeProtected(int a, int b) const
{
    // Empty or reversed ranges, and texts with no protection at all, answer false without walking
    // lines.
    if (a >= b || !m_looks.anyProtected())
        return false;
    int start;
    long line = m_store.lineOfDocPos(a, start);
    for (const long count = m_store.lines().count(); line < count && start < b; ++line) {
        const int length = m_store.lineLength(line);
        // from and to are a and b relative to the line, to reaching up to length + 1 to include
        // the break. For a line "abc" starting at 10 and [12, 14), from is 2 and to is 4: column 2
        // is checked, then the break.
        const int from = std::max(a, start) - start, to = std::min(b, start + length + 1) - start;
        if (m_looks.protectedIn(line, from, std::min(to, length)))
            return true;
        if (to > length && breakProtected(line))
            return true;
        // The next line starts after this line's text and its one-position break.
        start += length + 1;
    }
    return false;
}

// An insertion is refused next to protected text: after a protected
// character of its line and before one (nothing may come in front of
// protected text, such as the first line of a data file).
bool Protection::editAllowed(int a, int b, bool inserting) const
{
    if (rangeProtected(a, b))
        return false;
    if (!inserting || !m_looks.anyProtected())
        return true;
    int startB, startA;
    const long lineB = m_store.lineOfDocPos(b, startB);
    m_store.lineOfDocPos(a, startA);
    // The character after b is checked only when b is not at its line's end, and the one before a
    // only when a is not at its line's start, so a break beside the insertion is never what
    // refuses it.
    const bool nextProtected = b != startB + m_store.lineLength(lineB) && rangeProtected(b, b + 1);
    const bool beforeProtected = a != startA && rangeProtected(a - 1, a);
    return !nextProtected && !beforeProtected;
}

// ---- formats --------------------------------------------------------------------

int Protection::lookAt(long pos, bool caret) const
{
    long line;
    int col;
    // A position mapPos cannot place has no look.
    if (!m_store.mapPos(pos, line, col))
        return -1;
    const StyleLine &l = m_looks.lines()[size_t(line)];
    // At a caret, the character before it; at a line start, the first one.
    if (caret && col > 0)
        --col;
    // Past the last column, at a line's end or its break, a caret takes the last character's look;
    // otherwise the answer is -1, the whole-text look.
    if (col >= l.length)
        return caret && l.length > 0 ? m_looks.lookAt(l, l.length - 1) : -1;
    return m_looks.lookAt(l, col);
}

QTextCharFormat Protection::formatAt(long pos) const
{
    QTextCharFormat f;
    if (m_looks.anyProtected()) {
        // A character's own protection (a line break's place has none).
        const int p = m_store.ToDocPos(pos);
        int start;
        const long line = m_store.lineOfDocPos(p, start);
        if (p < start + m_store.lineLength(line) && m_looks.protectedIn(line, p - start, p - start + 1))
            f.setProperty(Property, true);
    }
    const QFont font = m_store.document()->defaultFont();
    f.setFontFamilies(font.families());
    f.setFontPointSize(font.pointSizeF());
    const int look = lookAt(pos, false);
    // A character without a look (-1) shows the base look from lookOrBase(-1).
    const LineLooks::Look &l = look >= 0 ? m_looks.look(look) : m_looks.lookOrBase(-1);
    f.setForeground(QColor::fromRgb(l.rgb));
    f.setFontWeight(l.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(l.italic);
    return f;
}

bool Protection::mergeLooks(long s, long e, const QTextCharFormat &f)
{
    if (s == e) {
        // On an empty selection the look applies to the next text put there.
        if (m_pendingPos != s)
            m_pendingFormat = QTextCharFormat();
        m_pendingPos = s;
        m_pendingFormat.merge(f);
        return false;
    }
    // Each character keeps what f does not set.
    const bool setColor = f.hasProperty(QTextFormat::ForegroundBrush);
    const bool setBold = f.hasProperty(QTextFormat::FontWeight);
    const bool setItalic = f.hasProperty(QTextFormat::FontItalic);
    for (long p = s; p < e;) {
        long line;
        int col;
        if (!m_store.mapPos(p, line, col))
            break;
        const StyleLine &l = m_looks.lines()[size_t(line)];
        if (col >= l.length) {   // the line break: on to the next line
            // In CR LF positions a break takes two places, so p moves l.length + 2 past
            // walkStart() to reach the next line.
            p = m_store.walkStart() + l.length + 2;
            continue;
        }
        const int old = m_looks.lookAt(l, col);
        int to = col + 1;
        // Grows a run of characters sharing one look up to the line's end or e, so each run costs
        // one lookFor and one paintLine.
        while (to < l.length && p + (to - col) < e && m_looks.lookAt(l, to) == old)
            ++to;
        const LineLooks::Look from = old >= 0 ? m_looks.look(old) : m_looks.lookOrBase(-1);
        // (Each character keeps its protection.)
        const int look = m_looks.lookFor(setColor ? f.foreground().color().rgb() : from.rgb,
                                         setBold ? f.fontWeight() >= QFont::Bold : from.bold,
                                         setItalic ? f.fontItalic() : from.italic,
                                         from.isProtected);
        m_looks.paintLine(line, col, to, look);
        p += to - col;
    }
    return true;
}

int Protection::pendingLook(long pos) const
{
    const LineLooks::Look base = m_looks.lookOrBase(-1);
    // The text before pos supplies what the pending format leaves unset; unlike mergeLooks, this
    // lookFor call passes no protection flag.
    const int before = lookAt(pos, true);
    const LineLooks::Look &from = before >= 0 ? m_looks.look(before) : base;
    const QRgb rgb = m_pendingFormat.hasProperty(QTextFormat::ForegroundBrush)
                         ? m_pendingFormat.foreground().color().rgb() : from.rgb;
    const bool bold = m_pendingFormat.hasProperty(QTextFormat::FontWeight)
                          ? m_pendingFormat.fontWeight() >= QFont::Bold : from.bold;
    const bool italic = m_pendingFormat.hasProperty(QTextFormat::FontItalic)
                            ? m_pendingFormat.fontItalic() : from.italic;
    return m_looks.lookFor(rgb, bold, italic);
}

} // namespace platform
