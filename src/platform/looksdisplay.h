#pragma once
// LooksDisplay: the rich-edit control's display layer.
//
// The looks the passes give are not stored in the document: per line the
// control keeps the runs it was given, and the paint draws the lines on
// screen in them (PaintLooks; a line's layout formats hold only what changes
// its font). A pass then costs one small vector append per token instead of
// a split of the document's fragments, and memory grows with the runs, not
// with format changes.
// The widget owns it; it reads the document from the store and reaches the
// widget's viewport and first line on screen through the view (TextView).
#include <QColor>
#include <QFont>
#include <QRegion>
#include <QTextBlock>
#include <QTextCursor>
#include <vector>

#include "platform/linelooks.h"
#include "platform/textstore.h"
#include "platform/textview.h"

namespace platform {

class LooksDisplay
{
public:
    LooksDisplay(TextView &view, TextStore &store, LineLooks &looks);

    // Repaints the lines on screen whose looks changed; inside a batch, once
    // when it ends.
    void displayChanged();
    // Redraw off: nothing of the view is painted; on: all of it is repainted.
    void setRedraw(bool on);
    // Sets the layout formats of the stale lines on screen, and keeps the
    // shaping of the lines on screen (see keepShaping).
    void showRuns();

    // The parts of a repaint that lie more than gap pixels apart, top to
    // bottom: each the bounding rectangle of the rectangles it joins.
    static QList<QRect> paintBands(const QRegion &region, int gap);

private:
    bool keepShaping(const QTextBlock &block);
    void forgetShaping(const QTextBlock &first, long count);
    void repaint(const QRegion &region);
    QRegion staleRegion() const;

    TextView &m_view;
    TextStore &m_store;
    LineLooks &m_looks;
    // The lines whose layouts keep their shaped glyphs: spans of lines shown
    // together, each followed through edits by cursors at its first and last
    // line (two cursors a span rather than one a line: every cursor costs at
    // each edit, and a page of new lines would make forty).
    struct ShapedSpan
    {
        QTextCursor first, last;
    };
    std::vector<ShapedSpan> m_shaped;
    long m_shapedLines = 0;   // lines in the spans when they were kept
};

} // namespace platform
