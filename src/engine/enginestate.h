#pragma once
// State shared by the engine's passes and checkers.
#include <QString>

#include "platform/heldflag.h"

namespace modTQXSyntaxHighlighter {

// The current section header in upper case ("[SKILLS]"): set by the
// whole-document pass at each valid header and by the composite wizards
// before a preview pass; never cleared between passes. The passes and the
// wizard field check start their own CheckState from it; the tag and the
// open calls live in that state alone.
inline QString CurrentSection;
// Set while a whole-document pass colours its document; the pass holds it.
inline HeldFlag IsColoring;

} // namespace modTQXSyntaxHighlighter
