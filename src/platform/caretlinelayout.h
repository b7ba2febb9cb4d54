#pragma once
// What the caret's blink costs in and beside a long line.
//
// A text layout frees its shaped glyphs after every paint unless its cache is
// on, and draws its line whole, every glyph of it, whatever part of it is
// repainted. The caret's blink repaints the caret's place twice a second,
// and with it a pixel of the lines above and below: in or beside a line of a
// megabyte that shaped and drew the whole line each time, and kept a core
// busy while the program was idle. So:
// - the caret's line and the lines above and below it, when long, keep their
//   layouts cached (only those: the memory kept is at most three lines'
//   shaping, each given back when the caret moves away, at the line's next
//   paint or layout);
// - the painter draws of such a line only the characters under the part
//   repainted (see lookspainter.h).
#include <QPlainTextEdit>

namespace platform {

// Lines at least this long are drawn as described above; the display layer
// keeps the shaping of shorter lines on screen.
inline constexpr int kLongLine = 2000;

// From now on edit keeps the layouts of its caret's line and of the lines
// beside it cached, as described above.
void CacheCaretLineLayout(QPlainTextEdit *edit);

} // namespace platform
