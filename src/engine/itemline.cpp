// One logical item line: by section, an item line (name, second field, tags),
// a package line, a group line or a bonus line.
#include "engine/itemline.h"

#include <algorithm>

#include "engine/checkers.h"
#include "engine/checkers_p.h"
#include "engine/grammar.h"
#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter {

using namespace scan;
namespace g = grammar;

bool IsTagAllowedInSection(QStringView section, QStringView tag)
{
    const g::WordList *allowed = g::SectionTags(section.toString());
    return allowed && allowed->contains(tag);
}

bool IsPlainPrefix(QStringView section, QStringView prefix)
{
    return !(g::PackageOnlyPrefixes().contains(prefix) && !EqualsIgnoringCase(section, g::kPackages));
}

namespace {

struct Line
{
    const LineCheck &c;
    long ls;
    const QString &text;
    long n;

    explicit Line(const LineCheck &line)
        : c(line), ls(line.lineStart), text(line.text), n(line.text.size()) {}

    CheckState &state() const { return c.state; }
    bool sectionIs(const QString &section) const { return EqualsIgnoringCase(c.state.section, section); }
    QChar at(long i) const { return At(text, i); }
    void color(long from, long to, Style s) const { ColorIdx(c, from, to, s); }
    // The whole line in the error style.
    void error() const { ColorClamped(c, ls, ls + n, Style::SyntaxError); }
    // Text indexes [from, to) read ignoring case as `word`.
    bool reads(long from, QStringView word) const
    {
        return from >= 1 && EqualsIgnoringCase(QStringView(text).mid(from - 1, word.size()), word)
               && from + word.size() - 1 <= n;
    }
    // 1-based index of `what` (ignoring case) at or after from, or 0.
    long find(QStringView what, long from) const
    {
        const qsizetype p = IndexOfIgnoringCase(text, what, std::max(from, 1L) - 1);
        return p < 0 ? 0 : long(p) + 1;
    }
};

// The tag checker of a recognised tag; returns where its argument ended.
long dispatchTag(const Line &l, g::Checker checker, long start)
{
    switch (checker) {
    case g::Checker::Formula: return CheckFormulaTag(l.c, start);
    case g::Checker::Default: return CheckDefaultTag(l.c, start);
    case g::Checker::Gives: return CheckGivesTag(l.c, start);
    case g::Checker::Needs: return CheckNeedsTag(l.c, start);
    case g::Checker::YesNo: return CheckYesNoTag(l.c, start);
    case g::Checker::Numeric: return CheckNumericTag(l.c, start);
    case g::Checker::Round: return CheckRoundTag(l.c, start);
    case g::Checker::SkillType: return CheckSkillType(l.c, start, QLatin1Char(')'));
    case g::Checker::NumberList: return CheckNumberList(l.c, start, QLatin1Char(')'));
    case g::Checker::ScoreLimit: return CheckScoreLimit(l.c, start);
    case g::Checker::FreeText:
    case g::Checker::ModValue:
    case g::Checker::None: break;
    }
    return CheckFreeTextTag(l.c, start);
}

// The second field of the line's section (`second`), from start; returns its end, or
// 0 when the section allows none (a fault of the whole line).
long checkSecondField(const Line &l, g::SecondField second, long start, long comma)
{
    switch (second) {
    case g::SecondField::NumberList: return CheckNumberList(l.c, start, QLatin1Char(','));
    case g::SecondField::SkillType: return CheckSkillType(l.c, start, QLatin1Char(','));
    case g::SecondField::ModValue: return CheckModValue(l.c, start);
    case g::SecondField::Forbidden: return 0;
    case g::SecondField::Unchecked: break;
    }
    return comma;
}

// The characters an item line's scan passes over even before a word starts.
bool isPassedMark(QChar c)
{
    return c == QLatin1Char('_') || c == QLatin1Char('|') || c == QLatin1Char('\t')
           || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Name, second field, then tags, separated by ",".
void itemLine(const Line &l, long startIndex)
{
    // The name ends at the first "," outside parentheses.
    long depth = 0;
    long i = startIndex;
    for (; i <= l.n; ++i) {
        const QChar c = l.text.at(i - 1);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0)
                return l.error();
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            break;
        }
    }
    // The current field's first character (one blank after its "," skipped).
    auto fieldStartAfter = [&](long comma) { return l.at(comma + 1) == QLatin1Char(' ') ? comma + 2 : comma + 1; };
    long fieldStart = i <= l.n ? fieldStartAfter(i) : l.n + 1;
    const long secondStart = fieldStart;

    Word word(l.text);
    int fields = 0;
    bool secondDone = false;
    long parens = 0;
    const g::SecondField second = g::SecondFieldOf(l.state().section);
    const quint64 allowedTags = g::SectionTagSet(l.state().section);
    const g::WordList &itemTags = g::ItemTags();
    // Where the scan last started afresh (the field's start, after the second
    // field, after a tag): a tag's span reaches back no further.
    long freshFrom = fieldStart;
    // A "_", "|", tab or line break right before a tag's word belongs to the
    // tag's span.
    auto spanStart = [&](long from) {
        while (from > freshFrom && isPassedMark(l.at(from - 1)))
            --from;
        return from;
    };

    for (i = fieldStart; i <= l.n; ++i) {
        const QChar c = l.text.at(i - 1);
        switch (c.unicode()) {
        case ' ': case '_': case '\r': case '\n': case '\t': case '|':
            break;
        case ')':
            if (parens == 0)
                return l.error();
            --parens;
            break;
        case ',': {
            if (word.isEmpty()) {
                fieldStart = fieldStartAfter(i);
                break;
            }
            // A plain field after the second one has no place in the line.
            if (secondDone)
                return l.error();
            const long r = checkSecondField(l, second, fieldStart, i);
            if (r == 0)
                return l.error();
            ++fields;
            secondDone = true;
            l.state().tag.clear();
            word.clear();
            i = std::max(r, i);
            fieldStart = fieldStartAfter(i);
            freshFrom = i + 1;
            break;
        }
        case '(': {
            const long wordFrom = word.isEmpty() ? i : word.start();
            const long from = word.isEmpty() ? i : spanStart(wordFrom);
            const QStringView tag = word.withCloser(i);
            ++fields;
            ++parens;
            // The section's lists hold item tags only: a tag is allowed when
            // the item tag it reads as is in the section's set.
            g::WordList::Match match;
            const qsizetype t = itemTags.indexOf(tag, &match);
            if (t < 0 || !(allowedTags >> t & 1u)) {
                l.state().tag = tag.toString().toLower();
                return l.error();
            }
            const QString &canonical = itemTags.entries().at(t);
            l.state().tag = canonical;
            // The coloured span may take in the marks before the word; the
            // rewrite covers the word alone.
            if (match == g::WordList::IgnoreCase)
                RewriteSpan(l.c, wordFrom, i + 1, canonical);
            l.color(from, i + 1, Style::ItemTags);
            const g::Checker checker = g::ItemTagCheckerAt(t);
            const long r = dispatchTag(l, checker, i + 1);
            if (checker == g::Checker::SkillType) {
                ++fields;
                secondDone = true;
            }
            l.state().tag.clear();
            word.clear();
            // Go on after the tag's ")"; its separating "," is met as an empty field.
            i = std::max(r, i);
            fieldStart = l.at(i + 1) == QLatin1Char(',') ? fieldStartAfter(i + 1) : i + 1;
            freshFrom = i + 1;
            break;
        }
        default:
            word.add(i);
            break;
        }
    }

    // End of line: a second field still to check, or one that is missing.
    if (secondDone) {
        if (!word.isEmpty())
            l.error();   // a plain field after the second one
        return;
    }
    if (!word.isEmpty()) {
        if (second == g::SecondField::Forbidden)
            return l.error();
        checkSecondField(l, second, fieldStart, l.n + 1);
    } else if (fields == 0) {
        // A bare name: a skill needs its type; other items do without.
        if (second == g::SecondField::SkillType)
            l.error();
    } else if (second != g::SecondField::Unchecked && second != g::SecondField::Forbidden) {
        // Tags where the second field belongs: with one or two of them the
        // second field is checked from its start, so the fault is marked
        // from there; with more the line has no readable shape.
        if (fields >= 3)
            return l.error();
        checkSecondField(l, second, secondStart, l.n + 1);
    }
    l.state().tag.clear();
}

// ---- package lines ---------------------------------------------------------------

void checkLevel(const Line &l, long from, long to)
{
    QStringView level = QStringView(l.text).mid(from - 1, std::max(0L, to - from));
    if (EndsWithIgnoringCase(level, g::kPts)) {
        Rewrite(l.c, to - g::kPts.size(), g::kPts);
        level.chop(g::kPts.size());
    }
    if (level.startsWith(QLatin1Char('.')))
        level = level.sliced(1);
    if (!IsNumericText(level))
        l.error();
}

void checkLine(const LineCheck &c, long startIndex);

// Text indexes [from, to) as an item line of section.
void subLine(const Line &l, long from, long to, const QString &section)
{
    if (to <= from)
        return;
    CheckState &state = l.state();
    const QString saved = state.section;
    state.section = section;
    const QString part = l.text.mid(from - 1, to - from);
    checkLine(LineCheck{l.ls + from - 1, part, state, l.c.sink}, 1);
    state.section = saved;
}

void markKeyword(const Line &l, long at, QStringView keyword)
{
    Rewrite(l.c, at, keyword);
    l.color(at, at + keyword.size(), Style::ItemTags);
}

// Modifiers from `from` to `to`, each ended by " .AND. ".
void checkModifiers(const Line &l, long from, long to)
{
    const QStringView andWord = QStringView(g::kAnd).trimmed();
    long pos = from;
    while (true) {
        long a = l.find(g::kAnd, pos);
        if (a == 0 || a >= to) {
            subLine(l, pos, to, g::kMods);
            return;
        }
        subLine(l, pos, a, g::kMods);
        markKeyword(l, a + 1, andWord);
        pos = a + g::kAnd.size();
    }
}

// "ADD=" (attribute, race or prefixed item) and "CREATE=" lines; kw is the
// index of the first character after "=".
void prefixedLine(const Line &l, long after, bool create)
{
    const long colon = l.find(u":", after);
    QString prefix = colon ? l.text.mid(after - 1, colon - after + 1) : QString();
    const long nameStart = colon ? colon + 1 : after;
    QString canonical;
    auto match = g::ReferencePrefixes().find(prefix, &canonical);
    if (match == g::WordList::None)
        match = g::PackagePrefixes().find(prefix, &canonical);
    if (match != g::WordList::None) {
        if (match == g::WordList::IgnoreCase)
            Rewrite(l.c, after, canonical);
        l.color(after, colon + 1, Style::PrefixTags);
    }
    if (!create && !g::AddPrefixes().contains(prefix))
        return l.error();
    const QString section = g::ReferencedSection(prefix.toUpper());
    const bool spellOrStat = create && (section == g::kSpells || section == g::kStats);

    const long pAt = l.find(g::kAt, nameStart);
    const long pWithFound = l.find(g::kWith, nameStart);
    const long pWith = spellOrStat ? 0 : pWithFound;
    const QStringView withWord = QStringView(g::kWith).trimmed(), atWord = QStringView(g::kAt).trimmed();
    const long withLen = g::kWith.size(), atLen = g::kAt.size();

    long nameEnd = l.n + 1;
    long modsFrom = 0, modsTo = 0, levelFrom = 0, levelTo = 0;
    if (!pAt && pWith) {
        nameEnd = pWith;
        modsFrom = pWith + withLen;
        modsTo = l.n + 1;
    } else if (pAt && !pWith) {
        nameEnd = pAt;
        levelFrom = pAt + atLen;
        levelTo = l.n + 1;
    } else if (pAt && pAt <= pWith) {
        nameEnd = pAt;
        levelFrom = pAt + atLen;
        levelTo = pWith;
    } else if (pAt) {
        nameEnd = pWith;
        modsFrom = pWith + withLen;
        modsTo = pAt;
        levelFrom = pAt + atLen;
        levelTo = l.n + 1;
    }

    if (create) {
        subLine(l, nameStart, nameEnd, section);
    } else {
        // The name is not looked up: no "," outside its parentheses, and it
        // ends with its first parenthesised part.
        long depth = 0;
        for (long i = nameStart; i < nameEnd; ++i) {
            const QChar c = l.text.at(i - 1);
            if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                if (--depth <= 0)
                    break;
            } else if (c == QLatin1Char(',') && depth == 0) {
                return l.error();
            }
        }
    }
    if (modsFrom) {
        markKeyword(l, pWith + 1, withWord);
        checkModifiers(l, modsFrom, modsTo);
    }
    if (levelFrom) {
        markKeyword(l, pAt + 1, atWord);
        checkLevel(l, levelFrom, levelTo);
    }
}

void packageLine(const Line &l, long startIndex)
{
    // Package lines may be indented.
    long k = startIndex;
    while (l.at(k) == QLatin1Char(' ') || l.at(k) == QLatin1Char('\t'))
        ++k;
    const long eq = l.find(u"=", k);
    if (!eq)
        return l.error();
    QString keyword;
    const auto match = g::PackageKeywords().find(QStringView(l.text).mid(k - 1, eq - k + 1), &keyword);
    if (match == g::WordList::None)
        return l.error();
    if (match == g::WordList::IgnoreCase)
        Rewrite(l.c, k, keyword);
    l.color(k, eq + 1, Style::ItemTags);
    const long after = eq + 1;

    if (keyword == g::kMessage)
        return;
    if (keyword == g::kEMessage) {
        const long w = l.find(g::kWith, after);
        if (!w)
            return l.error();
        markKeyword(l, w + 1, QStringView(g::kWith).trimmed());
        const QString marker = QLatin1Char(' ') + g::kPackMarker + QLatin1Char(' ');
        for (long h = l.find(marker, 2); h; h = l.find(marker, h + 2)) {
            Rewrite(l.c, h + 1, g::kPackMarker);
            l.color(h + 1, h + 1 + g::kPackMarker.size(), Style::Keywords);
        }
        return;
    }
    if (keyword == g::kCreate)
        return prefixedLine(l, after, true);
    if (keyword != g::kAdd)
        return l.error();   // a joining keyword cannot start a line

    const QStringView atWord = QStringView(g::kAt).trimmed();
    if (l.reads(after, g::kRace)) {
        Rewrite(l.c, after, g::kRace);
        const long at = after + g::kRace.size();
        if (!l.reads(at, g::kAt))
            return l.error();
        markKeyword(l, at + 1, atWord);
        if (QStringView(l.text).mid(at + g::kAt.size() - 1).trimmed().isEmpty())
            l.error();
        return;
    }
    QString attribute;
    if (g::AddAttributes().find(QStringView(l.text).mid(after - 1, 2), &attribute) != g::WordList::None) {
        Rewrite(l.c, after, attribute);
        long at = after + attribute.size();
        if (l.reads(at, g::kAdjSuffix)) {
            Rewrite(l.c, at, g::kAdjSuffix);
            at += g::kAdjSuffix.size();
        }
        if (!l.reads(at, g::kAt))
            return l.error();
        markKeyword(l, at + 1, atWord);
        for (long i = at + g::kAt.size(); i <= l.n; ++i) {
            const QChar c = l.text.at(i - 1);
            if (c == QLatin1Char('+') || c == QLatin1Char('-'))
                l.color(i, i + 1, Style::MathCharacters);
            else if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(' '))
                return l.error();
        }
        return;
    }
    prefixedLine(l, after, false);
}

// ---- group and bonus lines ------------------------------------------------------------

// Prefixed names from i: "SK:Name". Group lines take an unknown prefix after
// a known one as part of the name; bonus lines never do.
void prefixedNames(const Line &l, long i, bool bonus)
{
    Word word(l.text);
    long depth = 0;
    bool prefixSeen = false;
    for (; i <= l.n; ++i) {
        const QChar c = l.text.at(i - 1);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0)
                return l.error();
            --depth;
        } else if (c == QLatin1Char(',')) {
            return l.error();
        } else if (c == QLatin1Char(':')) {
            const long from = word.isEmpty() ? i : word.start();
            const QStringView candidate = word.withCloser(i);
            QString canonical;
            const auto match = g::ReferencePrefixes().find(candidate, &canonical);
            if (match != g::WordList::None && (!bonus || IsPlainPrefix(l.state().section, candidate))) {
                if (match == g::WordList::IgnoreCase)
                    RewriteSpan(l.c, from, i + 1, canonical);
                l.color(from, i + 1, Style::PrefixTags);
            } else if (bonus || !prefixSeen) {
                l.color(from, i + 1, Style::SyntaxError);
                return;
            }
            word.clear();
            prefixSeen = true;
        } else if (!(word.isEmpty() && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))) {
            word.add(i);
        }
    }
}

void bonusLine(const Line &l, long i)
{
    while (l.at(i) == QLatin1Char(' ') || l.at(i) == QLatin1Char('\t'))
        ++i;
    bool faulted = false;
    for (; i <= l.n; ++i) {
        const QChar c = l.text.at(i - 1);
        if (c == QLatin1Char(' '))
            break;
        if (IsOneOf(c, "+-*/")) {
            l.color(i, i + 1, Style::MathCharacters);
        } else if (!(c.isDigit() && c.unicode() < 128) && !faulted) {
            // A bad amount marks the line, and the reference is still checked.
            l.error();
            faulted = true;
        }
    }
    prefixedNames(l, i + 1, true);
}

bool nothingToCheck(const QString &text)
{
    return text.isEmpty() || (text.size() == 1 && IsBreak(text.at(0)));
}

// The line in the state it stands in (a package line checks its items in
// the package's state).
void checkLine(const LineCheck &c, long startIndex)
{
    if (nothingToCheck(c.text))
        return;
    const Line l(c);
    startIndex = std::max(startIndex, 1L);
    if (!ParenthesesBalance(c.text))
        l.error();
    else if (l.sectionIs(g::kGroups))
        prefixedNames(l, startIndex, false);
    else if (l.sectionIs(g::kBonus))
        bonusLine(l, startIndex);
    else if (l.sectionIs(g::kPackages))
        packageLine(l, startIndex);
    else
        itemLine(l, startIndex);
    // A fault may have ended the line inside a tag.
    c.state.tag.clear();
}

} // namespace

void ColorItemLine(const LineCheck &line, long startIndex)
{
    if (nothingToCheck(line.text))
        return;
    // Each line starts with no open @Function and no current tag.
    line.state.ResetFunctions();
    line.state.tag.clear();
    checkLine(line, startIndex);
}

} // namespace modTQXSyntaxHighlighter
