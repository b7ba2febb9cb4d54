#include "platform/protection.h"

#include <QTextBlock>
#include <QTextDocument>

namespace platform {

Protection::Protection(QTextDocument *doc, TextStore &store, LineLooks &looks)
    : m_doc(doc), m_store(store), m_looks(looks)
{
}

// ---- protection -----------------------------------------------------------------

void Protection::apply(QTextCursor &c, int a, int b, bool on)
{
    if (on) {
        if (m_first.isNull()) {
            m_first = QTextCursor(m_doc);
            m_last = QTextCursor(m_doc);
            m_first.setPosition(a);
            m_last.setPosition(b);
        } else {
            if (a < m_first.position())
                m_first.setPosition(a);
            if (b > m_last.position())
                m_last.setPosition(b);
        }
    }
    QTextCharFormat f;
    f.setProperty(Property, on);
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
}

void Protection::give(int a, int b, bool on)
{
    const TextStore::OwnFormat format(m_store);
    m_store.noteWritten(a < b, false);
    QTextCursor own;
    apply(m_store.writeCursor(own), a, b, on);
}

void Protection::clearGiven()
{
    if (!given())
        return;
    const TextStore::OwnFormat format(m_store);
    m_store.flushRewrites();
    m_store.noteWritten(spanStart() < spanEnd(), false);
    QTextCursor own;
    clearAll(m_store.writeCursor(own));
}

bool Protection::clearAll(QTextCursor &c)
{
    if (m_first.isNull())
        return false;
    c.setPosition(m_first.position());
    c.setPosition(m_last.position(), QTextCursor::KeepAnchor);
    c.setCharFormat(QTextCharFormat());
    forget();
    return true;
}

// ---- a held text's protection, read as the document will have it ----------------
// While a text is held, the ranges protection was given in wait in the store
// (HeldText) and the document is empty; these read them as the document
// will once the text is there: a character's own flag, a line break's taken
// from the character before it, and a cursor's from the character before it
// (at a line's start, the one after it).

// Whether the character at document position q of the held text is protected.
bool Protection::heldCharProtected(int q) const
{
    return q >= 0 && m_store.heldText().protectionMeets(q, q + 1);
}

// The protection a cursor at document position pos of the held text reads.
bool Protection::heldCursorProtected(int pos) const
{
    const HeldText &held = m_store.heldText();
    const long line = held.lineOfDocPos(pos);
    const bool lineStart = pos == held.lineDocStart(line) && m_store.lineLength(line) > 0;
    return heldCharProtected(lineStart ? pos : pos - 1);
}

bool Protection::heldRangeProtected(int a, int b) const
{
    const HeldText &held = m_store.heldText();
    const long count = m_store.lines().count();
    for (long line = held.lineOfDocPos(a); line < count && held.lineDocStart(line) < b; ++line) {
        const int start = held.lineDocStart(line), sep = start + m_store.lineLength(line);
        if (held.protectionMeets(std::max(a, start), std::min(b, sep)))
            return true;
        if (sep >= a && sep < b && line + 1 < count && sep > start && heldCursorProtected(sep))
            return true;
    }
    return false;
}

// ---- protection reads -------------------------------------------------------------

bool Protection::protectedAt(int p) const
{
    if (m_store.held())
        return heldCursorProtected(std::min(p + 1, int(m_store.lines().total())));
    QTextCursor c(m_doc);
    c.setPosition(p);
    c.setPosition(std::min(p + 1, m_doc->characterCount() - 1), QTextCursor::KeepAnchor);
    return c.charFormat().boolProperty(Property);
}

// True when any character in [a, b) is protected.
bool Protection::rangeProtected(int a, int b) const
{
    if (a >= b)
        return false;
    if (m_store.held())
        return heldRangeProtected(a, b);
    for (QTextBlock blk = m_doc->findBlock(a); blk.isValid() && blk.position() < b; blk = blk.next()) {
        for (auto it = blk.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int fs = frag.position(), fe = fs + frag.length();
            if (fe > a && fs < b && frag.charFormat().boolProperty(Property))
                return true;
        }
        // The line break belongs to the line: it is protected with its last character.
        const int sep = blk.position() + blk.length() - 1;
        if (sep >= a && sep < b && blk.next().isValid() && blk.length() > 1) {
            QTextCursor c(m_doc);
            c.setPosition(sep);
            if (c.charFormat().boolProperty(Property))
                return true;
        }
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
    if (!inserting)
        return true;
    if (m_store.held()) {
        const HeldText &held = m_store.heldText();
        const long lineB = held.lineOfDocPos(b);
        const bool nextProtected =
            b != held.lineDocStart(lineB) + m_store.lineLength(lineB) && rangeProtected(b, b + 1);
        const bool beforeProtected =
            a != held.lineDocStart(held.lineOfDocPos(a)) && rangeProtected(a - 1, a);
        return !nextProtected && !beforeProtected;
    }
    QTextCursor c(m_doc);
    c.setPosition(b);
    const bool nextProtected = !c.atBlockEnd() && rangeProtected(b, b + 1);
    c.setPosition(a);
    const bool beforeProtected = !c.atBlockStart() && rangeProtected(a - 1, a);
    return !nextProtected && !beforeProtected;
}

// At the start of a line the cursor's format is the line's, which is the
// format of the line break before it: after a protected line, protected.
QTextCharFormat Protection::insertionFormat(const QTextCursor &c)
{
    QTextCharFormat f = c.charFormat();
    f.clearProperty(Property);
    return f;
}

bool Protection::unprotectInsertion(QTextCursor &c)
{
    if (!c.charFormat().boolProperty(Property))
        return false;
    if (c.hasSelection()) {
        // setCharFormat would format the selected text: the format is taken
        // from the selection's last character instead, which the edit checks
        // found unprotected.
        if (c.position() > c.anchor())
            return false;
        const int a = c.position(), b = c.anchor();
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        return true;
    }
    c.setCharFormat(insertionFormat(c));
    return true;
}

// ---- formats --------------------------------------------------------------------

int Protection::lookAt(long pos, bool caret) const
{
    long line;
    int col;
    if (!m_store.mapPos(pos, line, col))
        return -1;
    const StyleLine &l = m_looks.lines()[size_t(line)];
    // At a caret, the character before it; at a line start, the first one.
    if (caret && col > 0)
        --col;
    if (col >= l.length)
        return caret && l.length > 0 ? m_looks.lookAt(l, l.length - 1) : -1;
    return m_looks.lookAt(l, col);
}

QTextCharFormat Protection::formatAt(long pos) const
{
    // The character's own format, from its fragment (a cursor would lay out
    // the line to place itself).
    const int p = m_store.ToDocPos(pos);
    QTextCharFormat f;
    // Characters carry a format of their own only where protection was given.
    const bool own = !m_first.isNull() && p >= m_first.position() && p < m_last.position();
    const QTextBlock b = own ? m_doc->findBlock(p) : QTextBlock();
    for (auto it = b.begin(); own && !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (p >= frag.position() && p < frag.position() + frag.length()) {
            f = frag.charFormat();
            break;
        }
    }
    if (m_store.held()) {
        // A character's own flag (a line break's place holds none).
        const long line = m_store.heldText().lineOfDocPos(p);
        if (p < m_store.heldText().lineDocStart(line) + m_store.lineLength(line) && heldCharProtected(p))
            f.setProperty(Property, true);
    }
    const QFont font = m_doc->defaultFont();
    f.setFontFamilies(font.families());
    f.setFontPointSize(font.pointSizeF());
    const int look = lookAt(pos, false);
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
            p = m_store.walkStart() + l.length + 2;
            continue;
        }
        const int old = m_looks.lookAt(l, col);
        int to = col + 1;
        while (to < l.length && p + (to - col) < e && m_looks.lookAt(l, to) == old)
            ++to;
        const LineLooks::Look from = old >= 0 ? m_looks.look(old) : m_looks.lookOrBase(-1);
        const int look = m_looks.lookFor(setColor ? f.foreground().color().rgb() : from.rgb,
                                         setBold ? f.fontWeight() >= QFont::Bold : from.bold,
                                         setItalic ? f.fontItalic() : from.italic);
        m_looks.paintLine(line, col, to, look);
        p += to - col;
    }
    return true;
}

int Protection::pendingLook(long pos) const
{
    const LineLooks::Look base{m_looks.baseRgb(), m_looks.baseBold(), m_looks.baseItalic(), {}, {}};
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
