#pragma once
// Internal pieces shared by the checker files.
#include <QString>

#include "engine/sink.h"

namespace modTQXSyntaxHighlighter::detail {

// MarkErrorUntil with the parenthesis depth the scan starts at (a fault deep
// inside a call still runs to the ")" that closes it). errorStart is clamped
// to the line.
long MarkError(const LineCheck &l, long scanStart, long errorStart, QChar terminator,
               long depth = 0);
// ColorSpecialWord for a word at text indexes [from, to), so that the rewrite
// can see the characters it replaces.
void SpecialWord(const LineCheck &l, long from, long to, QStringView word);
// CheckFunctionCall at a given nesting level.
long FunctionCall(const LineCheck &l, long start, int nesting);
// The tag start of the checked tag: the offset of the first character of
// state.tag before start.
long TagStart(const LineCheck &l, long start);

} // namespace modTQXSyntaxHighlighter::detail
