#pragma once
// Paints a plain text edit's lines with the looks of a LineLooks, in place of
// the edit's own paint.
//
// A text layout cuts its line into items wherever a format changes, and
// shapes and draws each item apart: a data-file line of a dozen coloured
// runs cost a dozen of each. Here a short line's layout holds only the
// formats that change its font (bold, italic; see LayoutRanges), so it is
// shaped as one item, and the colours are drawn from its glyphs: the glyphs
// of all lines on screen are gathered by font and colour and drawn with one
// call each. What that way would not draw exactly as the edit does is drawn
// by a text layout:
// - the selections of a line (and the block caret of overwrite mode): its
//   own layout, over its colours, clipped to where the selections lie; a
//   selection as wide as the view, or any selection at a fractional scale
//   factor (its edges fall inside device pixels): a layout of the line with
//   all its looks;
// - a long line (see kLongLine), whose layout keeps all its looks, and a
//   line with text being composed: their own layouts; but a long line that
//   keeps its shaping (the caret's line and its neighbours, see
//   caretlinelayout.h) gives only the glyphs under the repainted part, in
//   their looks' colours, with its selections drawn over them as its layout
//   draws them (a mark as wide as the view leaves the line to its layout).
#include <QList>
#include <QRect>
#include <QTextLayout>

class QPainter;

namespace platform {

class LineLooks;
class TextView;
struct StyleLine;

// The layout formats of a line: for a long line every run's look; for a
// short one the runs that change the font (bold, italic), joined where
// they touch and share a font.
QList<QTextLayout::FormatRange> LayoutRanges(const StyleLine &line, const LineLooks &looks,
                                             bool longLine);

// Paints rect of view's viewport with painter (open on the viewport): its
// lines' text, selections and caret (the background is the viewport's own).
// looks must hold a line for each of the view's lines, else the lines are
// drawn by their layouts alone.
void PaintLooks(QPainter &painter, const TextView &view, const LineLooks &looks, const QRect &rect);

} // namespace platform
