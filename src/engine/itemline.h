#pragma once
// The item-line grammar: checks and colours one logical item line inside the
// current control (hRichEdit), by the section it stands in (CurrentSection).
#include <QString>

namespace modTQXSyntaxHighlighter {

// lineStart/lineEnd: offsets (CR LF positions) of the logical line's first
// character and of its end (the "//" of an end-of-line comment, else
// lineStart + text length); text: the joined line (CR LF between physical
// lines); startIndex: 1-based index where scanning begins.
void ColorItemLine(long lineStart, long lineEnd, const QString &text, long startIndex);

} // namespace modTQXSyntaxHighlighter
