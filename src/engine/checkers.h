#pragma once
// The tag checkers of the item-line grammar and what they share.
//
// Contract of every checker: (line, start[, terminator]) -> index. line holds
// the text (the whole logical line, or a wizard field), the offset of its
// first character (0 in a wizard field), the state it is checked in and the
// sink its results go to; start is the 1-based index of the argument's first
// character (just after the tag's "("). The result is the 1-based index where
// the argument ended: its terminator, the end of the error span it reported,
// or text length + 1 when the text ran out. Checkers report runs and rewrites
// of recognised words in their canonical case (letter case only, never across
// a line break), read nothing outside the text and their state, and report
// nothing outside the line. state.tag names the tag being checked;
// state.functions holds the open @Function calls.
#include <QString>

#include "engine/sink.h"

class RichTextBox;

namespace modTQXSyntaxHighlighter {

// ---- simple arguments ---------------------------------------------------------
long CheckNumberList(const LineCheck &line, long start, QChar terminator);
long CheckScoreLimit(const LineCheck &line, long start);
long CheckModValue(const LineCheck &line, long start);
long CheckYesNoTag(const LineCheck &line, long start);
long CheckNumericTag(const LineCheck &line, long start);
long CheckRoundTag(const LineCheck &line, long start);
long CheckSkillType(const LineCheck &line, long start, QChar terminator);
long CheckFreeTextTag(const LineCheck &line, long start);

// ---- expressions ----------------------------------------------------------------
long CheckNeedsTag(const LineCheck &line, long start);
long CheckGivesTag(const LineCheck &line, long start);
long CheckDefaultTag(const LineCheck &line, long start);
long CheckFormulaTag(const LineCheck &line, long start);

// ---- special words, error spans, @Function calls --------------------------------

// Reports [errorStart, terminator] in the Syntax Error style, where the
// terminator is the first ")" (or ",") at parenthesis depth 0 from scanStart;
// the span stops at the end of the line. A negative errorStart is set to 0.
// Ends the innermost open @Function call. Returns the terminator's index (or
// text length + 1).
long MarkErrorUntil(const LineCheck &line, long scanStart, long &errorStart, QChar terminator);
// Reports the line's whole text, a word, when it is a special word of the open
// tag or @Function, rewriting it in the list's spelling; a special word of a
// tag that is not open is a fault.
void ColorSpecialWord(const LineCheck &line, const QString &word);
// Checks the arguments of the call on top of state.functions, whose name ends
// just before start; returns the index of its ")" (or the error span's end).
long CheckFunctionCall(const LineCheck &line, long start);

// ---- item lines -----------------------------------------------------------------
// Whether a tag ("needs(", any case) may stand in section.
bool IsTagAllowedInSection(QStringView section, QStringView tag);
// False for the package-only prefixes ("PA:", "ST:", "STAT:") outside [PACKAGES].
bool IsPlainPrefix(QStringView section, QStringView prefix);

// ---- wizard fields ----------------------------------------------------------------
// Checks a wizard's one-line field (at offset 0) as the argument of tag
// ("needs(", exact case) in state.section. A field whose parentheses do not
// balance is one error run. Returns false for that field.
bool CheckFieldText(const QString &tag, const QString &text, CheckState &state, Sink &sink);

// Checks and colours a wizard's one-line field as the argument of tag
// ("needs(", exact case) in CurrentSection, when the option
// "WizardSyntaxCheck" is on. The selection is kept; the rewrites go through
// the field (and its change notices).
void CheckWizardField(RichTextBox *field, const QString &tag);

} // namespace modTQXSyntaxHighlighter
