/*
 * Carries out the rich-edit control's format requests in caller positions, where each line break
 * is CR LF. Range looks go to the looks table. Selection looks are read and merged through the
 * protection layer. Whole-text looks set the document's default font, the host's text colour and
 * the base look. After changes it asks the host to repaint through looksChanged. Whole-text
 * changes run inside a TextStore::OwnFormat scope and then refit the field.
 */
#include "platform/formats.h"

#include <QStringList>
#include <QTextDocument>

namespace platform {

QFont Formats::makeFont(const QString &face, int twips)
{
    QFont f;
    QStringList families{face};
    // A face containing Courier gets monospace fallbacks and a typewriter hint; any other face
    // gets sans-serif fallbacks.
    if (face.contains(QLatin1String("Courier"), Qt::CaseInsensitive)) {
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono")
                 << QStringLiteral("monospace");
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else {
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans")
                 << QStringLiteral("sans-serif");
        f.setStyleHint(QFont::SansSerif);
    }
    f.setFamilies(families);
    // Twenty twips make a point: 200 twips gives 10 pt.
    f.setPointSizeF(twips / 20.0);
    return f;
}

// ---- ranges -----------------------------------------------------------------------

void Formats::setRangeLook(long start, long end, QRgb rgb, bool bold, bool italic,
                           bool isProtected)
{
    // An empty or reversed range, such as start 5 and end 5, paints nothing.
    if (start >= end)
        return;
    // Protection is part of the look: painting the range sets or clears it.
    paintRange(start, end, m_looks.lookFor(rgb, bold, italic, isProtected));
}

int Formats::paintRange(long start, long end, int look)
{
    // A pass colours token after token of the line it walks: a range inside
    // the line found last is painted there without searching.
    const long at = m_store.walkLine();
    // Fast path: the range lies inside the line last walked, from walkStart to walkStart plus that
    // line's length.
    if (at >= 0 && at < m_store.lines().count() && start >= m_store.walkStart()
        && end <= m_store.walkStart() + m_store.lineLength(at)) {
        const int col = int(start - m_store.walkStart());
        m_looks.paintLine(at, col, int(end - m_store.walkStart()), look);
        m_host.looksChanged();
        return int(m_store.walkStart() - at) + col;
    }
    long line;
    int col;
    long p = start;
    int first = -1;
    while (p < end && m_store.mapPos(p, line, col)) {
        const long lineStart = m_store.walkStart();
        // Only the first line visited sets first; it stays -1 when mapPos fails at once.
        if (first < 0)
            first = int(lineStart - line) + col;
        const int len = m_store.lineLength(line);
        m_looks.paintLine(line, col, int(std::min<long>(end - lineStart, len)), look);
        // The step of len + 2 skips the line's CR LF to the next line's start.
        p = lineStart + len + 2;
    }
    m_host.looksChanged();
    return first;
}

// The whole-text look is the document's default font and the text colour:
// text outside every run needs no format at all.
void Formats::setBaseLook(const QFont &font, const QColor &color, bool bold, bool italic)
{
    QFont f = font;
    f.setBold(bold);
    f.setItalic(italic);
    QTextDocument *doc = m_store.document();
    // Each setter runs only on a real change, so an unchanged look asks for no update.
    if (doc->defaultFont() != f)
        doc->setDefaultFont(f);
    if (m_host.viewTextColor() != color)
        m_host.setViewTextColor(color);
    if (m_looks.setBase(color.rgb(), bold, italic))
        m_host.looksChanged();
}

QTextCharFormat Formats::formatAt(long pos) const
{
    return m_prot.formatAt(pos);
}

bool Formats::protectedAt(long pos) const
{
    return m_prot.protectedAt(m_store.ToDocPos(pos));
}

bool Formats::rangeProtected(long start, long end) const
{
    return m_prot.rangeProtected(m_store.ToDocPos(start), m_store.ToDocPos(end));
}

bool Formats::editAllowed(long start, long end, bool inserting) const
{
    return m_prot.editAllowed(m_store.ToDocPos(start), m_store.ToDocPos(end), inserting);
}

// ---- the selection ----------------------------------------------------------------

LineLooks::Look Formats::selLook() const
{
    long s, e;
    m_host.selection(s, e);
    // The second argument tells lookAt that the selection is empty, so the look before the caret
    // is read.
    return m_looks.lookOrBase(m_prot.lookAt(s, e <= s));
}

QColor Formats::selColor() const { return QColor::fromRgb(selLook().rgb); }
bool Formats::selBold() const { return selLook().bold; }
bool Formats::selItalic() const { return selLook().italic; }

void Formats::mergeSel(const QTextCharFormat &f)
{
    long s, e;
    m_host.selection(s, e);
    // Each setter builds f with one property set, so the selection's other properties stay.
    if (m_prot.mergeLooks(s, e, f))
        m_host.looksChanged();
}

void Formats::setSelColor(const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeSel(f);
}

void Formats::setSelBold(bool bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSel(f);
}

void Formats::setSelItalic(bool italic)
{
    QTextCharFormat f;
    f.setFontItalic(italic);
    mergeSel(f);
}

// ---- the whole text ---------------------------------------------------------------

void Formats::setDefault(const QFont &font, const QColor &color, bool bold, bool italic)
{
    // The view font carries bold and italic itself; setBaseLook gets the plain font and applies
    // them.
    QFont f = font;
    f.setBold(bold);
    f.setItalic(italic);
    // The view font and base look change inside the OwnFormat scope; fitField runs only after
    // format.end(), so the field's height follows the new font.
    TextStore::OwnFormat format(m_store);
    m_host.setViewFont(f);
    setBaseLook(font, color, bold, italic);
    format.end();
    m_host.fitField();
}

void Formats::setAll(const QFont &font, const QColor &color, bool bold, bool italic)
{
    setWhole(font, color, bold, italic, true);
}

void Formats::resetAll(const QFont &font, const QColor &color, bool bold, bool italic)
{
    setWhole(font, color, bold, italic, false);
}

void Formats::setWhole(const QFont &font, const QColor &color, bool bold, bool italic,
                       bool keepProtection)
{
    TextStore::OwnFormat format(m_store);
    setBaseLook(font, color, bold, italic);
    // setAll passes true and resetAll false: runs are dropped in both, protection only by
    // resetAll.
    m_looks.clearRuns(keepProtection);
    m_host.looksChanged();
    format.end();
    m_host.fitField();
}

} // namespace platform
