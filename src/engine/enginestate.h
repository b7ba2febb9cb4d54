#pragma once
// State shared by the engine's passes and checkers.
#include <QString>
#include <QStringList>

#include "engine/sink.h"
#include "platform/heldflag.h"

namespace modTQXSyntaxHighlighter {

// The engine's shared state, one CheckState read and set under the names
// below. The passes and the wizard field check read CurrentSection and leave
// no tag and no open call behind them.
inline CheckState SharedCheckState;
// The current section header in upper case ("[SKILLS]"): set by the
// whole-document pass at each valid header and by the composite wizards
// before a preview pass; never cleared between passes.
inline QString &CurrentSection = SharedCheckState.section;
// The tag whose argument is being checked ("needs("); empty between tags.
inline QString &CurrentTag = SharedCheckState.tag;
// The open @Function calls, bottom first; never shorter than one slot, and
// empty when it is a single slot holding the empty text.
inline QStringList &FunctionStack = SharedCheckState.functions;
// Set while a whole-document pass colours its document; the pass holds it.
inline HeldFlag IsColoring;

} // namespace modTQXSyntaxHighlighter
