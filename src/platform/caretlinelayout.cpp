#include "platform/caretlinelayout.h"
#include "platform/textview.h"

#include <QEvent>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace platform {

namespace {

class CaretLineLayout : public QObject
{
public:
    explicit CaretLineLayout(const TextView &view)
        : QObject(view.textEdit()), m_view(view), m_edit(view.textEdit())
    {
        setObjectName(QStringLiteral("CaretLineLayout"));
        m_edit->viewport()->installEventFilter(this);
    }

    int placePaints = 0;
    bool placePainting = true;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || watched != m_edit->viewport())
            return false;
        follow();
        return placePainting && paintCaretPlace(static_cast<QPaintEvent *>(e)->region());
    }

private:
    // Before each paint (rather than on caret moves: edits made through other
    // cursors can replace the caret's line without moving the caret): the
    // cache on for the caret's line, off for the line that had it before.
    void follow()
    {
        const QTextBlock block = m_edit->textCursor().block();
        // The cursor kept at the cached line follows edits, so it names a
        // line of the document even after lines were removed (then a
        // neighbour, for which turning the cache off does no harm).
        if (!m_line.isNull() && m_line.document() == m_edit->document()) {
            const QTextBlock old = m_line.block();
            if (old.isValid() && old != block && old.length() >= kLongLine)
                old.layout()->setCacheEnabled(false);
        }
        m_line = QTextCursor(block);
        if (block.isValid() && block.length() >= kLongLine)
            block.layout()->setCacheEnabled(true);
    }

    // Paints region when it is a few characters wide, its lines hold no
    // selection, background or text being composed, and one of them is long
    // (the place of the caret in a long line, as the blink repaints it);
    // false (nothing painted) otherwise.
    bool paintCaretPlace(const QRegion &region)
    {
        if (region.rectCount() != 1)
            return false;
        const QRect rect = region.boundingRect();
        const int charWidth = std::max(1, m_edit->fontMetrics().averageCharWidth());
        if (rect.width() > 4 * charWidth + m_edit->cursorWidth() + 8)
            return false;
        const QAbstractTextDocumentLayout::PaintContext context = m_view.paintContext();
        if (context.cursorPosition < -1 || m_edit->overwriteMode())
            return false;   // text being composed, a block caret
        // The lines under the rectangle, and where each is drawn: all long
        // (a short line's colours are the display layer's to draw).
        QList<QPair<QTextBlock, QPointF>> lines;
        // A block's geometry is measured from the first line on screen.
        const QPointF offset = m_view.contentOrigin();
        for (QTextBlock b = m_view.firstLineShown(); b.isValid(); b = b.next()) {
            const QRectF r = m_view.lineGeometry(b).translated(offset);
            if (r.top() > rect.bottom())
                break;
            if (r.intersects(QRectF(rect))) {
                if (!plainLine(b, context) || b.length() < kLongLine)
                    return false;
                lines.append({b, r.topLeft()});
            }
        }
        if (lines.isEmpty())
            return false;
        QPainter painter(m_edit->viewport());
        painter.setClipRect(rect);
        painter.setPen(context.palette.text().color());
        for (const auto &[block, at] : lines) {
            drawPlace(painter, block, at, rect, context.palette.text().color());
            const int pos = context.cursorPosition - block.position();
            if (pos >= 0 && pos < block.length())
                block.layout()->drawCursor(&painter, at, pos, m_edit->cursorWidth());
        }
        ++placePaints;
        return true;
    }

    // Whether block is drawn by its text and looks alone: one line, no
    // selection or background, nothing being composed.
    static bool plainLine(const QTextBlock &block,
                          const QAbstractTextDocumentLayout::PaintContext &context)
    {
        const int blockStart = block.position(), blockEnd = blockStart + block.length();
        QTextLayout *layout = block.layout();
        if (layout->lineCount() != 1 || !layout->preeditAreaText().isEmpty()
            || block.blockFormat().hasProperty(QTextFormat::BackgroundBrush))
            return false;
        for (const auto &s : context.selections)
            if (s.cursor.selectionEnd() >= blockStart && s.cursor.selectionStart() < blockEnd
                && (s.cursor.hasSelection() || s.format.hasProperty(QTextFormat::FullWidthSelection)))
                return false;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(QTextFormat::BackgroundBrush))
                return false;
        for (const QTextLayout::FormatRange &r : layout->formats())
            if (r.format.hasProperty(QTextFormat::BackgroundBrush))
                return false;
        return true;
    }

    // Draws the characters of a long one-line block under rect (one more on
    // either side), with their looks: the characters' own formats with the
    // layout's on top, cut where any of them changes.
    static void drawPlace(QPainter &painter, const QTextBlock &block, QPointF at, const QRect &rect,
                          const QColor &text)
    {
        QTextLayout *layout = block.layout();
        const QTextLine line = layout->lineAt(0);
        const QPointF origin = at + layout->position();
        const int blockStart = block.position();
        const int first = std::max(0, line.xToCursor(rect.left() - origin.x()) - 1);
        const int last = std::min(block.length() - 1, line.xToCursor(rect.right() + 1 - origin.x()) + 1);
        if (first >= last)
            return;
        std::vector<int> cuts{first, last};
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            cuts.push_back(it.fragment().position() - blockStart);
        const QList<QTextLayout::FormatRange> ranges = layout->formats();
        for (const QTextLayout::FormatRange &r : ranges) {
            cuts.push_back(r.start);
            cuts.push_back(r.start + r.length);
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const int from = cuts[i], to = cuts[i + 1];
            if (from < first || to > last)
                continue;
            QTextCharFormat format = charFormatAt(block, blockStart + from);
            for (const QTextLayout::FormatRange &r : ranges)
                if (r.start <= from && r.start + r.length >= to)
                    format.merge(r.format);
            const QBrush brush = format.foreground();
            painter.setPen(brush.style() != Qt::NoBrush ? brush.color() : text);
            for (const QGlyphRun &run : layout->glyphRuns(from, to - from))
                painter.drawGlyphRun(origin, run);
        }
    }

    // The format of the character at document position pos of block.
    static QTextCharFormat charFormatAt(const QTextBlock &block, int pos)
    {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (pos >= f.position() && pos < f.position() + f.length())
                return f.charFormat();
        }
        return block.charFormat();
    }

    const TextView &m_view;
    QPlainTextEdit *m_edit;   // the view's widget
    QTextCursor m_line;   // at the line whose layout is cached
};

CaretLineLayout *helperOf(const QPlainTextEdit *edit)
{
    // (Named, and the only child of that name: it has no meta-object of its own.)
    return edit ? static_cast<CaretLineLayout *>(edit->findChild<QObject *>(
                      QStringLiteral("CaretLineLayout"), Qt::FindDirectChildrenOnly))
                : nullptr;
}

} // namespace

void CacheCaretLineLayout(const TextView &view)
{
    if (!helperOf(view.textEdit()))
        new CaretLineLayout(view);
}

int CaretPlacePaints(const QPlainTextEdit *edit)
{
    const CaretLineLayout *helper = helperOf(edit);
    return helper ? helper->placePaints : 0;
}

void SetCaretPlacePainting(QPlainTextEdit *edit, bool on)
{
    if (CaretLineLayout *helper = helperOf(edit))
        helper->placePainting = on;
}

} // namespace platform
