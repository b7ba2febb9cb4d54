#pragma once
// TextView: what the control's layers read of the widget that shows the text.
//
// A plain text edit keeps where its text is drawn (the first line on screen,
// the offset of the content, a line's place) to itself and its subclasses;
// the widget implements this interface and hands its layers what they need,
// so the layers paint and measure without reaching into it.
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointF>
#include <QRectF>
#include <QTextBlock>

namespace platform {

class TextView
{
public:
    virtual ~TextView() = default;
    // The widget itself: its document, viewport, palette and caret.
    virtual QPlainTextEdit *textEdit() const = 0;
    // The first line on screen.
    virtual QTextBlock firstLineShown() const = 0;
    // Where the first line on screen is drawn in the viewport.
    virtual QPointF contentOrigin() const = 0;
    // A line's rectangle, measured from the first line on screen's top.
    virtual QRectF lineGeometry(const QTextBlock &line) const = 0;
    // The selections, caret and palette the widget paints with.
    virtual QAbstractTextDocumentLayout::PaintContext paintContext() const = 0;

protected:
    TextView() = default;
    TextView(const TextView &) = default;
    TextView &operator=(const TextView &) = default;
};

// A plain text edit as a TextView, for the layers used over a plain view.
class PlainTextView : public QPlainTextEdit, public TextView
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    QPlainTextEdit *textEdit() const override { return const_cast<PlainTextView *>(this); }
    QTextBlock firstLineShown() const override { return firstVisibleBlock(); }
    QPointF contentOrigin() const override { return contentOffset(); }
    QRectF lineGeometry(const QTextBlock &line) const override { return blockBoundingGeometry(line); }
    QAbstractTextDocumentLayout::PaintContext paintContext() const override { return getPaintContext(); }
};

} // namespace platform
