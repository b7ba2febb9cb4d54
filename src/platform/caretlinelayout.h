#pragma once
// The caret's line keeps its shaped layout between paints.
//
// A text layout frees its shaped glyphs after every paint unless its cache is
// on. The caret's blink repaints the caret's line twice a second and asks its
// layout for the caret's place; without the cache both shape the whole line
// again, which for a line of a megabyte keeps a core a third busy while the
// program is idle. The cache is on for the caret's line only, so the memory
// it keeps is one line's shaping, given back when the caret leaves the line
// (at the line's next paint or layout).
#include <QPlainTextEdit>

namespace platform {

// From now on edit keeps the layout of the line holding its caret shaped.
void CacheCaretLineLayout(QPlainTextEdit *edit);

} // namespace platform
