#pragma once
// The tag checkers of the item-line grammar and what they share.
//
// Contract of every checker: (lineStart, lineEnd, text, start[, terminator])
// -> index. lineStart is the offset of text's first character (0 in a wizard
// field); lineEnd is carried along and not used; text is the whole logical
// line (or field); start is the 1-based index of the argument's first
// character (just after the tag's "("). The result is the 1-based index where
// the argument ended: its terminator, the end of the error span it coloured,
// or text length + 1 when the text ran out. Checkers colour through the
// primitives on hRichEdit, rewrite recognised words in their canonical case
// (letter case only, never across a line break), read nothing outside the
// text and colour nothing outside the line. CurrentTag names the tag being
// checked; FunctionStack holds the open @Function calls.
#include <QString>

class RichTextBox;

namespace modTQXSyntaxHighlighter {

// ---- simple arguments ---------------------------------------------------------
long CheckNumberList(long lineStart, long lineEnd, const QString &text, long start, QChar terminator);
long CheckScoreLimit(long lineStart, long lineEnd, const QString &text, long start);
long CheckModValue(long lineStart, long lineEnd, const QString &text, long start);
long CheckYesNoTag(long lineStart, long lineEnd, const QString &text, long start);
long CheckNumericTag(long lineStart, long lineEnd, const QString &text, long start);
long CheckRoundTag(long lineStart, long lineEnd, const QString &text, long start);
long CheckSkillType(long lineStart, long lineEnd, const QString &text, long start, QChar terminator);
long CheckFreeTextTag(long lineStart, long lineEnd, const QString &text, long start);

// ---- special words, error spans, @Function calls --------------------------------

// Colours [errorStart, terminator] in the Syntax Error style, where the
// terminator is the first ")" (or ",") at parenthesis depth 0 from scanStart;
// the span stops at the end of the line. A negative errorStart is set to 0.
// Ends the innermost open @Function call. Returns the terminator's index (or
// text length + 1).
long MarkErrorUntil(long scanStart, const QString &text, long &errorStart, long lineStart,
                    QChar terminator);
// Colours the word at offsets [start, end) when it is a special word of the
// open tag or @Function, rewriting it in the list's spelling; a special word
// of a tag that is not open is a fault.
void ColorSpecialWord(long start, long end, const QString &word);
// Checks the arguments of the call on top of FunctionStack, whose name ends
// just before start; returns the index of its ")" (or the error span's end).
long CheckFunctionCall(long lineStart, long lineEnd, const QString &text, long start);

// FunctionStack as a stack: a call pushes its name, its ")" pops it.
void ResetFunctionStack();
void PushFunction(const QString &upperName);
void PopFunction();
QString TopFunction();

// ---- expressions ----------------------------------------------------------------
long CheckNeedsTag(long lineStart, long lineEnd, const QString &text, long start);
long CheckGivesTag(long lineStart, long lineEnd, const QString &text, long start);
long CheckDefaultTag(long lineStart, long lineEnd, const QString &text, long start);
long CheckFormulaTag(long lineStart, long lineEnd, const QString &text, long start);

// ---- item lines -----------------------------------------------------------------
// Whether a tag ("needs(", any case) may stand in CurrentSection.
bool IsTagAllowedInSection(QStringView tag);
// False for the package-only prefixes ("PA:", "ST:", "STAT:") outside [PACKAGES].
bool IsPlainPrefix(QStringView prefix);

// ---- wizard fields ----------------------------------------------------------------
// Checks and colours a wizard's one-line field as the argument of tag
// ("needs(", exact case), when the option "WizardSyntaxCheck" is on.
void CheckWizardField(RichTextBox *field, const QString &tag);

} // namespace modTQXSyntaxHighlighter
