#include "platform/formats.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

namespace platform {

QFont Formats::makeFont(const QString &face, int twips)
{
    QFont f;
    QStringList families{face};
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
    f.setPointSizeF(twips / 20.0);
    return f;
}

QTextCursor &Formats::cursor(QTextCursor &own)
{
    return m_st.batchDepth > 0 ? m_st.batchCursor : (own = QTextCursor(m_view->document()));
}

void Formats::fitField()
{
    if (m_st.singleLine)
        m_hooks.fitField();
}

// ---- ranges -----------------------------------------------------------------------

void Formats::setRangeLook(long start, long end, QRgb rgb, bool bold, bool italic,
                           bool isProtected)
{
    if (start >= end)
        return;
    const int from = m_display.paintRange(start, end, m_looks.lookFor(rgb, bold, italic));
    // Protection is a character property, written only where protection is
    // given now or was given since the last reset. A held text keeps the
    // ranges to protect until it goes into the document.
    if (m_store.held()) {
        // (After every protected range, the pass's usual case: nothing to do.)
        if (!isProtected && from >= m_store.heldProtectionEnd())
            return;
        const int a = m_store.heldDocPos(start), b = m_store.heldDocPos(end);
        if (isProtected) {
            m_store.addHeldProtection(a, b);
            return;
        }
        if (!m_store.heldProtectionMeets(a, b))
            return;
        m_blocks.releaseText();
    }
    if (!isProtected && !m_prot.given())
        return;
    if (!isProtected && from >= 0 && from >= m_prot.spanEnd())
        return;   // after all protected text: the pass's usual case
    const int a = m_store.ToDocPos(start), b = m_store.ToDocPos(end);
    if (!isProtected && !m_prot.mayMeet(a, b))
        return;
    m_edits.flushRewrites();   // the rewritten characters must exist to carry the flag
    protect(a, b, isProtected);
}

void Formats::protect(int a, int b, bool isProtected)
{
    const Depth op(m_st.formatOp);
    QTextCursor own;
    m_st.heldOwn = m_st.heldOwn || a < b;
    m_prot.apply(cursor(own), a, b, isProtected);
}

QTextCharFormat Formats::formatAt(long pos) const
{
    m_edits.flushRewrites();
    return m_prot.formatAt(pos);
}

bool Formats::protectedAt(long pos) const
{
    m_edits.flushRewrites();
    return m_prot.protectedAt(m_store.ToDocPos(pos));
}

bool Formats::rangeProtected(long start, long end) const
{
    m_edits.flushRewrites();
    return m_prot.rangeProtected(m_store.ToDocPos(start), m_store.ToDocPos(end));
}

bool Formats::editAllowed(long start, long end, bool inserting) const
{
    m_edits.flushRewrites();
    return m_prot.editAllowed(m_store.ToDocPos(start), m_store.ToDocPos(end), inserting);
}

// ---- the selection ----------------------------------------------------------------

LineLooks::Look Formats::selLook() const
{
    long s, e;
    m_hooks.selection(s, e);
    return m_looks.lookOrBase(m_prot.lookAt(s, e <= s));
}

QColor Formats::selColor() const { return QColor::fromRgb(selLook().rgb); }
bool Formats::selBold() const { return selLook().bold; }
bool Formats::selItalic() const { return selLook().italic; }

void Formats::mergeSel(const QTextCharFormat &f)
{
    long s, e;
    m_hooks.selection(s, e);
    if (m_prot.mergeLooks(s, e, f))
        m_display.displayChanged();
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
    QFont f = font;
    f.setBold(bold);
    f.setItalic(italic);
    Depth op(m_st.formatOp);
    m_view->setFont(f);
    m_display.setBaseLook(font, color, bold, italic);
    op.end();
    fitField();
}

void Formats::setAll(const QFont &font, const QColor &color, bool bold, bool italic)
{
    Depth op(m_st.formatOp);
    m_display.setBaseLook(font, color, bold, italic);
    m_looks.clearRuns();
    m_display.displayChanged();
    op.end();
    fitField();
}

void Formats::resetAll(const QFont &font, const QColor &color, bool bold, bool italic)
{
    setAll(font, color, bold, italic);
    m_store.clearHeldProtection();
    // Protection was given only in one span since the last reset.
    if (m_prot.given()) {
        const Depth op(m_st.formatOp);
        m_edits.flushRewrites();
        QTextCursor own;
        m_st.heldOwn = m_st.heldOwn || m_prot.spanStart() < m_prot.spanEnd();
        m_prot.clearAll(cursor(own));
    }
}

} // namespace platform
