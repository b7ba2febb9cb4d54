#pragma once
// State shared by the engine's passes and checkers.
#include <QString>
#include <QStringList>

namespace modTQXSyntaxHighlighter {

// The current section header in upper case ("[SKILLS]"): set by the
// whole-document pass at each valid header and by the composite wizards
// before a preview pass; never cleared between passes.
inline QString CurrentSection;
// The tag whose argument is being checked ("needs("); empty between tags.
inline QString CurrentTag;
// The open @Function calls, bottom first; never shorter than one slot, and
// empty when it is a single slot holding the empty text.
inline QStringList FunctionStack{QString()};
// True while a whole-document pass runs.
inline bool IsColoring = false;

} // namespace modTQXSyntaxHighlighter
