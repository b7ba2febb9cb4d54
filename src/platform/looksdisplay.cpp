#include "platform/looksdisplay.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

int LooksDisplay::paintRange(long start, long end, int look)
{
    // A pass colours token after token of the line it walks: a range inside
    // the line found last is painted there without searching.
    const long at = m_store.walkLine();
    if (at >= 0 && size_t(at) < m_looks.lines().size() && start >= m_store.walkStart()
        && end <= m_store.walkStart() + m_looks.lines()[size_t(at)].length) {
        const int col = int(start - m_store.walkStart());
        m_looks.paintLine(at, col, int(end - m_store.walkStart()), look);
        displayChanged();
        return int(m_store.walkStart() - at) + col;
    }
    long line;
    int col;
    long p = start;
    int first = -1;
    while (p < end && m_store.mapPos(p, line, col)) {
        const long lineStart = m_store.walkStart();
        if (first < 0)
            first = int(lineStart - line) + col;
        const int len = m_looks.lines()[size_t(line)].length;
        m_looks.paintLine(line, col, int(std::min<long>(end - lineStart, len)), look);
        p = lineStart + len + 2;
    }
    displayChanged();
    return first;
}


// The whole-text look is the document's default font and the text colour:
// text outside every run needs no format at all.
void LooksDisplay::setBaseLook(const QFont &font, const QColor &color, bool bold, bool italic)
{
    QFont f = font;
    f.setBold(bold);
    f.setItalic(italic);
    if (m_view->document()->defaultFont() != f)
        m_view->document()->setDefaultFont(f);
    if (m_view->palette().color(QPalette::Text) != color) {
        QPalette pal = m_view->palette();
        pal.setColor(QPalette::Text, color);
        m_view->setPalette(pal);
    }
    if (m_looks.setBase(color.rgb(), bold, italic))
        displayChanged();
}

// Repaints when the looks changed; inside a batch, once when it ends.
void LooksDisplay::displayChanged()
{
    if (m_st.batchDepth > 0 || !m_looks.dirty())
        return;
    m_looks.takeDirty();
    m_view->viewport()->update();
}

// Sets the layout formats of the lines on screen whose runs changed since they
// were last shown.
void LooksDisplay::showRuns()
{
    if (m_store.held())
        return;   // not in the document yet
    QTextDocument *doc = m_view->document();
    if (m_looks.lines().size() != size_t(doc->blockCount()))
        m_edits.rebuildLines();
    const int lineHeight = std::max(1, QFontMetrics(doc->defaultFont()).lineSpacing());
    const int visible = m_view->viewport()->height() / lineHeight + 2;
    int from = -1, to = -1;
    QTextBlock b = m_firstVisible();
    for (int k = 0; k < visible && b.isValid(); ++k, b = b.next()) {
        StyleLine &l = m_looks.lines()[size_t(b.blockNumber())];
        if (!l.stale)
            continue;
        l.stale = false;
        QTextLayout *layout = b.layout();
        if (l.runs.empty() && layout->formats().isEmpty())
            continue;
        QList<QTextLayout::FormatRange> ranges;
        ranges.reserve(qsizetype(l.runs.size()));
        for (const StyleRun &r : l.runs)
            ranges.append(QTextLayout::FormatRange{r.start, r.end - r.start, m_looks.look(r.look).format});
        layout->setFormats(ranges);
        if (from < 0)
            from = b.position();
        to = b.position() + b.length();
    }
    if (from < 0)
        return;
    // New formats need a new layout of those lines, and the document must
    // forget the change the formats reported, or it would count it into the
    // next text change. The paint under way shows the result: no update.
    QAbstractTextDocumentLayout *lay = doc->documentLayout();
    const bool blocked = lay->blockSignals(true);
    doc->markContentsDirty(from, to - from);
    lay->blockSignals(blocked);
}

} // namespace platform
