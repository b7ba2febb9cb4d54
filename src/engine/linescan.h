#pragma once
// Small helpers shared by the item-line checker and the tag checkers: safe
// 1-based character access, colouring by text index, and the one canonical
// rewrite every checker goes through.
//
// Indexes into a line are 1-based; index i lies at offset lineStart + i - 1.
// Nothing here reads outside the text or colours outside [lineStart,
// lineStart + text length).
#include <QString>

#include "engine/styles.h"

namespace modTQXSyntaxHighlighter::scan {

inline QChar At(const QString &text, long i)
{
    return i >= 1 && i <= text.size() ? text.at(i - 1) : QChar();
}
inline bool IsBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
inline bool Is(QChar c, char ch) { return c == QLatin1Char(ch); }
inline bool IsOneOf(QChar c, const char *set)
{
    for (; *set; ++set)
        if (c == QLatin1Char(*set))
            return true;
    return false;
}

// Colours text indexes [from, to) of the line in one style, clamped to the line.
void ColorIdx(long lineStart, const QString &text, long from, long to, Style s);
// Colours offsets [start, end) clamped to the line.
void ColorClamped(long lineStart, const QString &text, long start, long end, Style s);

// Rewrites text indexes [from, from + canonical length) with the canonical
// spelling when the characters there differ from it in letter case alone and
// hold no line break. Anything else (a word gathered over skipped characters,
// a span that runs off the line) is left as it stands. Returns true when
// the span now reads as the canonical spelling.
bool Rewrite(long lineStart, const QString &text, long from, const QString &canonical);
// The same for a word whose span is [from, to): rewritten only when the span
// holds exactly the word's characters.
bool RewriteSpan(long lineStart, const QString &text, long from, long to, const QString &canonical);

// Counts of "(" and ")" in the text, comparing whole characters.
bool ParenthesesBalance(const QString &text);

// The numeric test of level, step( and the like: optional blanks, an optional
// sign, digits with at most one decimal point (at least one digit), an
// optional exponent, optional blanks.
bool IsNumericText(const QString &text);

} // namespace modTQXSyntaxHighlighter::scan
