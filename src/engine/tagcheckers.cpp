// The simple argument checkers: number lists, score limits, modifier values,
// Yes/No, numbers, rounding directions, skill codes and free text.
#include <algorithm>
#include <optional>

#include "engine/checkers.h"
#include "engine/checkers_p.h"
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

// Accepts a whole argument [start, term): reports it as a keyword (when
// colorArg) and its ")" as the tag's end; the tag is done.
long acceptWhole(const LineCheck &l, long start, long term, bool colorArg)
{
    if (colorArg)
        ColorIdx(l, start, term, Style::Keywords);
    if (At(l.text, term) == kClose)
        ColorIdx(l, term, term + 1, Style::ItemTags);
    l.state.tag.clear();
    return term;
}

long refuseWhole(const LineCheck &l, long start, long term, QChar terminator)
{
    return detail::MarkError(l, term, detail::TagStart(l, start), terminator);
}

// Reads an argument to the ")" that ends its tag, over nested parentheses,
// and reports that ")" as the tag's end. Every other character goes to
// other(i, c, depth), whose result, when it gives one, ends the scan.
template<class Other> long scanToTagEnd(const LineCheck &l, long start, Other other)
{
    const QString &text = l.text;
    const long n = text.size();
    long depth = 0;
    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == kClose) {
            if (depth == 0) {
                ColorIdx(l, i, i + 1, Style::ItemTags);
                return i;
            }
            --depth;
        } else if (const std::optional<long> result = other(i, c, depth)) {
            return *result;
        }
    }
    return n + 1;
}

} // namespace

long CheckNumberList(const LineCheck &l, long start, QChar terminator)
{
    const QString &text = l.text;
    const long n = text.size();
    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == terminator) {
            if (terminator == kClose)
                ColorIdx(l, i, i + 1, Style::ItemTags);
            return i;
        }
        if (InSet(g::kNumberListChars, c))
            continue;
        // A tag's fault starts at the tag; a second field's at the character before it.
        const long errorStart = terminator == kClose ? detail::TagStart(l, start)
                                                     : l.lineStart + start - 2;
        return detail::MarkError(l, i, errorStart, terminator);
    }
    return n + 1;
}

long CheckScoreLimit(const LineCheck &l, long start)
{
    return scanToTagEnd(l, start, [&l, start](long i, QChar c, long depth) -> std::optional<long> {
        if (c == QLatin1Char(',') || c == QLatin1Char('|'))
            return detail::MarkError(l, i, detail::TagStart(l, start), kClose, depth);
        if (InSet(g::kScoreMathChars, c))
            ColorIdx(l, i, i + 1, Style::MathCharacters);
        return std::nullopt;
    });
}

long CheckModValue(const LineCheck &l, long start)
{
    const QString &text = l.text;
    const long n = text.size();
    l.state.tag = g::kValueTag;
    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == QLatin1Char(',')) {
            l.state.tag.clear();
            return i;
        }
        if (!InSet(g::kModValueChars, c))
            return detail::MarkError(l, i, l.lineStart + start - 1, QLatin1Char(','));
    }
    l.state.tag.clear();
    return n + 1;
}

long CheckYesNoTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
    start = std::max(start, 1L);
    const long term = findTerminator(text, start, kClose);
    QString canonical;
    if (g::YesNoWords().find(QStringView(text).mid(start - 1, term - start), &canonical) == g::WordList::None)
        return refuseWhole(l, start, term, kClose);
    Rewrite(l, start, canonical);
    return acceptWhole(l, start, term, true);
}

long CheckNumericTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
    start = std::max(start, 1L);
    const long term = findTerminator(text, start, kClose);
    if (!IsNumericText(QStringView(text).mid(start - 1, term - start)))
        return refuseWhole(l, start, term, kClose);
    return acceptWhole(l, start, term, false);
}

long CheckRoundTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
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
        else if (EqualsIgnoringCase(arg, g::kRoundNo) && EqualsIgnoringCase(l.state.section, g::kStats))
            canonical = g::kRoundNo;
    }
    if (canonical.isEmpty())
        return refuseWhole(l, start, term, kClose);
    Rewrite(l, start, canonical);
    return acceptWhole(l, start, term, true);
}

long CheckSkillType(const LineCheck &l, long start, QChar terminator)
{
    const QString &text = l.text;
    start = std::max(start, 1L);
    const long term = findTerminator(text, start, terminator);
    QString canonical;
    if (g::SkillCodes().find(QStringView(text).mid(start - 1, term - start), &canonical) == g::WordList::None)
        return refuseWhole(l, start, term, terminator);
    Rewrite(l, start, canonical);
    return acceptWhole(l, start, term, true);
}

long CheckFreeTextTag(const LineCheck &l, long start)
{
    return scanToTagEnd(l, start, [](long, QChar, long) { return std::optional<long>(); });
}

} // namespace modTQXSyntaxHighlighter
