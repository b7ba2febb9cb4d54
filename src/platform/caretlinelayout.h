#pragma once
// What the caret's blink costs in a long line.
//
// A text layout frees its shaped glyphs after every paint unless its cache is
// on, and a line is drawn whole, every glyph of it, whatever part of it is
// repainted. The caret's blink repaints the caret's place twice a second: in
// a line of a megabyte that shaped and drew the whole line each time, and
// kept a core a quarter busy while the program was idle. So:
// - the caret's line, when long, keeps its layout cached (only that line: the
//   memory kept is one line's shaping, given back when the caret leaves it,
//   at the line's next paint or layout);
// - a repaint of the caret's place alone in a long line draws only the few
//   characters there, with their colours, and the caret, from the cached
//   layout. Anything else in that place (a selection, a background colour,
//   text being composed) is left to the edit's own paint.
#include <QPlainTextEdit>

namespace platform {

// Lines at least this long are drawn as described above; the display layer
// keeps the shaping of shorter lines on screen.
inline constexpr int kLongLine = 2000;

class TextView;

// From now on view paints the caret's line as described above.
void CacheCaretLineLayout(const TextView &view);

// For tests: how many paints of edit were drawn from the caret's characters
// alone; and whether that way is taken at all (off: the edit's own paint).
int CaretPlacePaints(const QPlainTextEdit *edit);
void SetCaretPlacePainting(QPlainTextEdit *edit, bool on);

} // namespace platform
