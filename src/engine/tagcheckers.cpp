// The simple argument checkers: number lists, score limits, modifier values,
// Yes/No, numbers, rounding directions, skill codes and free text.
#include <algorithm>

#include "engine/checkers.h"
#include "engine/checkers_p.h"
#include "engine/enginestate.h"
#include "engine/grammar.h"
#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter {

using namespace scan;
namespace g = grammar;

namespace {

const QChar kClose = QLatin1Char(')');

// Index of the first `terminator` at or after start, or length + 1.
long findTerminator(const QString &text, long start, QChar terminator)
{
    const qsizetype p = text.indexOf(terminator, std::max(start, 1L) - 1);
    return p < 0 ? long(text.size()) + 1 : long(p) + 1;
}

// Accepts a whole argument [start, term): colours it in `style` (when given)
// and its ")" as the tag's end; CurrentTag is done.
long acceptWhole(long lineStart, const QString &text, long start, long term, bool colorArg)
{
    if (colorArg)
        ColorIdx(lineStart, text, start, term, Style::Keywords);
    if (At(text, term) == kClose)
        ColorIdx(lineStart, text, term, term + 1, Style::ItemTags);
    CurrentTag.clear();
    return term;
}

long refuseWhole(long lineStart, const QString &text, long start, long term, QChar terminator)
{
    return detail::MarkError(lineStart, text, term, detail::TagStart(lineStart, start), terminator);
}

} // namespace

long CheckNumberList(long lineStart, long, const QString &text, long start, QChar terminator)
{
    const long n = text.size();
    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == terminator) {
            if (terminator == kClose)
                ColorIdx(lineStart, text, i, i + 1, Style::ItemTags);
            return i;
        }
        if (InSet(g::kNumberListChars, c))
            continue;
        // A tag's fault starts at the tag; a second field's at the character before it.
        const long errorStart = terminator == kClose ? detail::TagStart(lineStart, start)
                                                     : lineStart + start - 2;
        return detail::MarkError(lineStart, text, i, errorStart, terminator);
    }
    return n + 1;
}

long CheckScoreLimit(long lineStart, long, const QString &text, long start)
{
    const long n = text.size();
    long depth = 0;
    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == kClose) {
            if (depth == 0) {
                ColorIdx(lineStart, text, i, i + 1, Style::ItemTags);
                return i;
            }
            --depth;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('|')) {
            return detail::MarkError(lineStart, text, i, detail::TagStart(lineStart, start), kClose,
                                     depth);
        } else if (InSet(g::kScoreMathChars, c)) {
            ColorIdx(lineStart, text, i, i + 1, Style::MathCharacters);
        }
    }
    return n + 1;
}

long CheckModValue(long lineStart, long, const QString &text, long start)
{
    const long n = text.size();
    CurrentTag = g::kValueTag;
    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == QLatin1Char(',')) {
            CurrentTag.clear();
            return i;
        }
        if (!InSet(g::kModValueChars, c))
            return detail::MarkError(lineStart, text, i, lineStart + start - 1, QLatin1Char(','));
    }
    CurrentTag.clear();
    return n + 1;
}

long CheckYesNoTag(long lineStart, long, const QString &text, long start)
{
    start = std::max(start, 1L);
    const long term = findTerminator(text, start, kClose);
    QString canonical;
    if (g::YesNoWords().find(QStringView(text).mid(start - 1, term - start), &canonical) == g::WordList::None)
        return refuseWhole(lineStart, text, start, term, kClose);
    Rewrite(lineStart, text, start, canonical);
    return acceptWhole(lineStart, text, start, term, true);
}

long CheckNumericTag(long lineStart, long, const QString &text, long start)
{
    start = std::max(start, 1L);
    const long term = findTerminator(text, start, kClose);
    if (!IsNumericText(QStringView(text).mid(start - 1, term - start)))
        return refuseWhole(lineStart, text, start, term, kClose);
    return acceptWhole(lineStart, text, start, term, false);
}

long CheckRoundTag(long lineStart, long, const QString &text, long start)
{
    start = std::max(start, 1L);
    const long term = findTerminator(text, start, kClose);
    const QString arg = text.mid(start - 1, term - start);
    // A piece of "Up" or "Down" (so "D" is Down), exact case first; "No" in [STATS] only.
    // The empty argument is no direction.
    // Accepted, it is written in proper case: "own" becomes "Own", "d" "D".
    QString canonical;
    if (!arg.isEmpty()) {
        const bool direction = std::any_of(g::RoundWords().begin(), g::RoundWords().end(),
                                           [&arg](const QString &w) { return w.contains(arg, Qt::CaseInsensitive); });
        if (direction)
            canonical = arg.left(1).toUpper() + arg.mid(1).toLower();
        else if (EqualsIgnoringCase(arg, g::kRoundNo) && EqualsIgnoringCase(CurrentSection, g::kStats))
            canonical = g::kRoundNo;
    }
    if (canonical.isEmpty())
        return refuseWhole(lineStart, text, start, term, kClose);
    Rewrite(lineStart, text, start, canonical);
    return acceptWhole(lineStart, text, start, term, true);
}

long CheckSkillType(long lineStart, long, const QString &text, long start, QChar terminator)
{
    start = std::max(start, 1L);
    const long term = findTerminator(text, start, terminator);
    QString canonical;
    if (g::SkillCodes().find(QStringView(text).mid(start - 1, term - start), &canonical) == g::WordList::None)
        return refuseWhole(lineStart, text, start, term, terminator);
    Rewrite(lineStart, text, start, canonical);
    return acceptWhole(lineStart, text, start, term, true);
}

long CheckFreeTextTag(long lineStart, long, const QString &text, long start)
{
    const long n = text.size();
    long depth = 0;
    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == kClose) {
            if (depth == 0) {
                ColorIdx(lineStart, text, i, i + 1, Style::ItemTags);
                return i;
            }
            --depth;
        }
    }
    return n + 1;
}

} // namespace modTQXSyntaxHighlighter
