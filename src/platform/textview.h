#pragma once
// TextView: what the control's display and painter ask of the widget that
// shows the text.
//
// A plain text edit keeps where its text is drawn (the first line on screen,
// the offset of the content, a line's place) to itself and its subclasses;
// the widget implements this interface (PlainTextView, below) and hands the
// display what it needs, so the display measures, repaints and paints
// without holding the widget.
#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QTextBlock>

namespace platform {

class TextView
{
public:
    // What a paint of the view draws with.
    struct PaintState
    {
        // The selections, caret and palette the widget paints with.
        QAbstractTextDocumentLayout::PaintContext context;
        QTextDocument *document = nullptr;
        QPalette palette;          // the widget's (the block caret of overwrite mode)
        QRect viewport;            // the viewport's rectangle
        qreal pixelRatio = 1;      // the viewport's device pixel ratio
        int cursorWidth = 1;
        bool editable = true;      // not read-only
        bool caretShown = true;    // editable, or selectable by keyboard
        bool overwrite = false;    // overwrite mode (a block caret)
    };

    virtual ~TextView() = default;
    // The first line on screen.
    virtual QTextBlock firstLineShown() const = 0;
    // Where the first line on screen is drawn in the viewport.
    virtual QPointF contentOrigin() const = 0;
    // A line's rectangle, measured from the first line on screen's top.
    virtual QRectF lineGeometry(const QTextBlock &line) const = 0;
    // The viewport's size.
    virtual QSize viewportSize() const = 0;
    // Asks for a repaint of region of the viewport.
    virtual void updateView(const QRegion &region) = 0;
    // Whether the viewport paints (redraw on), and turning that on or off.
    virtual bool viewUpdates() const = 0;
    virtual void setViewUpdates(bool on) = 0;
    virtual PaintState paintState() const = 0;

protected:
    TextView() = default;
    TextView(const TextView &) = default;
    TextView &operator=(const TextView &) = default;
};

// A plain text edit as a TextView: the control's widget, and a plain view for
// the layers used over one.
class PlainTextView : public QPlainTextEdit, public TextView
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    QTextBlock firstLineShown() const override { return firstVisibleBlock(); }
    QPointF contentOrigin() const override { return contentOffset(); }
    QRectF lineGeometry(const QTextBlock &line) const override { return blockBoundingGeometry(line); }
    QSize viewportSize() const override { return viewport()->size(); }
    void updateView(const QRegion &region) override { viewport()->update(region); }
    bool viewUpdates() const override { return viewport()->updatesEnabled(); }
    void setViewUpdates(bool on) override { viewport()->setUpdatesEnabled(on); }
    PaintState paintState() const override
    {
        PaintState state;
        state.context = getPaintContext();
        state.document = document();
        state.palette = palette();
        state.viewport = viewport()->rect();
        state.pixelRatio = viewport()->devicePixelRatioF();
        state.cursorWidth = cursorWidth();
        state.editable = !isReadOnly();
        state.caretShown = state.editable || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
        state.overwrite = overwriteMode();
        return state;
    }
};

} // namespace platform
