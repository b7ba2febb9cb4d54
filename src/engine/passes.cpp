#include "engine/passes.h"

namespace modTQXSyntaxHighlighter {

// Placeholders until the colouring passes land.
void ColorDocument(RichTextBox *) {}
void ColorTextRange(long, long) {}

} // namespace modTQXSyntaxHighlighter
