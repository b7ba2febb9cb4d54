#include "platform/looksdisplay.h"
#include "platform/caretlinelayout.h"
#include "platform/lookspainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// How many lines at least keep their shaping before lines off screen let go.
constexpr int kShapedLines = 256;
} // namespace

LooksDisplay::LooksDisplay(TextView &view, TextStore &store, LineLooks &looks)
    : m_view(view), m_store(store), m_looks(looks)
{
}

// Repaints the lines on screen whose looks changed (those whose formats are
// stale); inside a batch, once when it ends. A key typed repaints its line,
// not the view.
void LooksDisplay::displayChanged()
{
    if (m_store.inBatch() || !m_looks.dirty())
        return;
    m_looks.takeDirty();
    // With updates off (redraw off, or a window above turned them off) the
    // view is repainted whole when they are turned on.
    if (m_view.viewUpdates())
        repaint(staleRegion());
}

// Where the lines on screen whose formats are stale are drawn; all of the
// view when that is not known without laying lines out (a line not laid
// out since its text changed, a text not in the document yet).
QRegion LooksDisplay::staleRegion() const
{
    const QRect viewport(QPoint(), m_view.viewportSize());
    const QTextDocument *doc = m_store.document();
    QTextBlock b = m_view.firstLineShown();
    if (m_store.held() || !m_store.lineCountInStep() || !b.isValid()
        || b.layout()->lineCount() == 0)
        return viewport;
    const QAbstractTextDocumentLayout *layout = doc->documentLayout();
    QRegion region;
    qreal y = m_view.lineGeometry(b).translated(m_view.contentOrigin()).top();
    for (; b.isValid() && y < viewport.height(); b = b.next()) {
        if (b.layout()->lineCount() == 0)
            return viewport;
        const qreal height = layout->blockBoundingRect(b).height();
        if (m_looks.lines()[size_t(b.blockNumber())].stale)
            region += QRect(0, int(y), viewport.width(), int(std::ceil(y + height)) - int(y));
        y += height;
    }
    return region;
}

void LooksDisplay::repaint(const QRegion &region)
{
    if (!region.isEmpty())
        m_view.updateView(region);
}

QList<QRect> LooksDisplay::paintBands(const QRegion &region, int gap)
{
    QList<QRect> rects(region.begin(), region.end());
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    QList<QRect> bands;
    for (const QRect &r : rects) {
        if (!bands.isEmpty() && r.top() <= bands.last().bottom() + gap)
            bands.last() |= r;
        else
            bands.append(r);
    }
    return bands;
}

// A text layout shapes its line when it is laid out and again at every paint,
// unless its cache is on. The lines on screen keep their shaping, so a line
// laid out is drawn without shaping it again, and a repaint of a line that
// did not change shapes nothing. Long lines are left to the caret's layer.
// Whether block's cache was turned on now.
bool LooksDisplay::keepShaping(const QTextBlock &block)
{
    QTextLayout *layout = block.layout();
    if (block.length() >= kLongLine || layout->cacheEnabled())
        return false;
    layout->setCacheEnabled(true);
    return true;
}

// The lines kept outside the count lines from first give their glyphs back:
// the cache off, the line's layout emptied, so that it is laid out afresh
// when it is next needed. The lines from first are kept as one span.
void LooksDisplay::forgetShaping(const QTextBlock &first, long count)
{
    const long from = first.blockNumber(), to = from + count - 1;
    for (const ShapedSpan &span : m_shaped) {
        const QTextBlock end = span.last.block();
        if (!end.isValid())
            continue;
        const long endLine = end.blockNumber();
        QTextBlock b = span.first.block();
        for (long line = b.blockNumber(); b.isValid() && line <= endLine; b = b.next(), ++line) {
            if (line >= from && line <= to)
                continue;
            QTextLayout *layout = b.layout();
            if (layout->cacheEnabled() && b.length() < kLongLine) {
                layout->setCacheEnabled(false);
                if (layout->lineCount() > 0) {
                    layout->beginLayout();
                    layout->endLayout();
                }
            }
        }
    }
    m_shaped.clear();
    QTextBlock last = first;
    for (long k = 1; k < count && last.next().isValid(); ++k)
        last = last.next();
    m_shaped.push_back({QTextCursor(first), QTextCursor(last)});
    m_shapedLines = count;
}

// Redraw off stops the view's paints; on repaints all of it. Qt drops the
// paints it would have made meanwhile (a window shown, raised, uncovered or
// resized), so nothing less than the whole view is known to be right.
// (Turning updates on that are on already repaints nothing.)
void LooksDisplay::setRedraw(bool on)
{
    m_view.setViewUpdates(on);
}

// Sets the layout formats of the lines on screen whose runs changed since they
// were last shown.
void LooksDisplay::showRuns()
{
    if (m_store.held())
        return;   // not in the document yet
    QTextDocument *doc = m_store.document();
    if (!m_store.lineCountInStep())
        m_store.resyncLines(0);   // (the lines that still fit keep their looks)
    const int lineHeight = std::max(1, QFontMetrics(doc->defaultFont()).lineSpacing());
    const int visible = m_view.viewportSize().height() / lineHeight + 2;
    int from = -1, to = -1;
    const QTextBlock firstShown = m_view.firstLineShown();
    QTextBlock b = firstShown, newFirst, newLast;
    int shown = 0, newLines = 0;
    // The lines whose shaping is kept from now on, one span a run of them.
    const auto keepSpan = [&] {
        if (newLines > 0) {
            m_shaped.push_back({QTextCursor(newFirst), QTextCursor(newLast)});
            m_shapedLines += newLines;
        }
        newLines = 0;
    };
    const long firstLine = firstShown.blockNumber();
    for (; shown < visible && b.isValid(); ++shown, b = b.next()) {
        if (keepShaping(b)) {
            if (newLines++ == 0)
                newFirst = b;
            newLast = b;
        } else {
            keepSpan();
        }
        StyleLine &l = m_looks.lines()[size_t(firstLine + shown)];
        if (!l.stale)
            continue;
        l.stale = false;
        // The colours of a short line are drawn apart from its layout (see
        // PaintLooks): a new colour needs a repaint, not a new layout.
        QTextLayout *layout = b.layout();
        const QList<QTextLayout::FormatRange> ranges = LayoutRanges(l, m_looks, b.length() >= kLongLine);
        if (ranges == layout->formats())
            continue;
        layout->setFormats(ranges);
        if (from < 0)
            from = b.position();
        to = b.position() + b.length();
    }
    keepSpan();
    // Lines far from the screen give their glyphs back once many are kept.
    if (m_shapedLines > std::max(kShapedLines, 4 * visible))
        forgetShaping(firstShown, shown);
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
