#pragma once
// The item-line grammar: checks one logical item line by the section it
// stands in.
#include <QString>

#include "engine/sink.h"

namespace modTQXSyntaxHighlighter {

// line: the joined line (CR LF between physical lines; a "//" remark already
// cut off) at the offset of its first character, checked in line.state.section
// with no open @Function and no current tag; startIndex: 1-based index where
// scanning begins.
void ColorItemLine(const LineCheck &line, long startIndex);

} // namespace modTQXSyntaxHighlighter
