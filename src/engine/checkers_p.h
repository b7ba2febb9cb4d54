#pragma once
// Internal pieces shared by the checker files.
#include <QString>

namespace modTQXSyntaxHighlighter::detail {

// MarkErrorUntil with the parenthesis depth the scan starts at (a fault deep
// inside a call still runs to the ")" that closes it). errorStart is clamped
// to the line.
long MarkError(long lineStart, const QString &text, long scanStart, long errorStart,
               QChar terminator, long depth = 0);
// ColorSpecialWord for a word at text indexes [from, to), so that the rewrite
// can see the characters it replaces.
void SpecialWord(long lineStart, const QString &text, long from, long to, QStringView word);
// CheckFunctionCall at a given nesting level.
long FunctionCall(long lineStart, long lineEnd, const QString &text, long start, int nesting);
// The tag start of the checked tag: the offset of the first character of
// CurrentTag before start.
long TagStart(long lineStart, long start);

} // namespace modTQXSyntaxHighlighter::detail
