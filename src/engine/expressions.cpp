// The expression tags: needs(, gives(, default(, basevalue( and upto(.
//
// Every part of every expression tag is read by one scan (Expr::scan); what a
// character does in a part is that part's row of the table below.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "engine/checkers.h"
#include "engine/checkers_p.h"
#include "engine/grammar.h"
#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter {

using namespace scan;
namespace g = grammar;

namespace {

// What a character does in a part of an expression.
enum class Act : unsigned char {
    Word,                 // belongs to the word being gathered
    WordIfStarted,        // belongs to the word when one has begun
    Skip,                 // nothing
    Open,                 // "(" nested in the argument
    Close,                // ")" of a nested "(", else the tag's end
    EndWord,              // the word before it is checked
    EndWordOutsideQuotes, // the same, outside quotes only
    EndPart,              // the word before it is checked and the part ends
    Blank,                // the part ends unless the expression goes on after it
    Quote,                // opens or closes quoted text
    QuoteNewWord,         // the same, and a new word begins
    Prefix,               // ":" ends a prefix tag
    PrefixOnce,           // the first ":" ends a prefix tag, later ones are word characters
    PrefixOrError,        // ":" must end a prefix tag
    Function,             // "@" begins a call
    Math,                 // outside quotes: the word before it is checked; a math character
    MathNewWord,          // outside quotes: a math character, and a new word begins
    MathOrQuotedWordEnd,  // Math; inside quotes the word is checked and gathered on
    StemUnderscore,       // "_" belongs to a word "SK" ("SK_RL:")
    Error,                // a fault
    AmountClose,          // ")" in a bonus's amount: the whole tag is wrong unless nested
    AmountBlank,          // " " or "_" in a bonus's amount
    AmountSlash,          // "/" from a bonus's third character on
    AmountWord,           // a word character; "pts" after a blank is a keyword
    TargetBlank,          // " " in a bonus's target: only "Upto" may follow
};

struct Rule
{
    const char *chars;
    Act act;
};

// What each ASCII character does in one part; any other character is a word
// character.
class CharTable
{
public:
    constexpr CharTable(std::initializer_list<Rule> rules)
    {
        m_acts.fill(Act::Word);
        for (const Rule &rule : rules)
            for (const char *c = rule.chars; *c; ++c)
                m_acts[static_cast<unsigned char>(*c)] = rule.act;
    }
    Act operator[](QChar c) const
    {
        return c.unicode() < m_acts.size() ? m_acts[c.unicode()] : Act::Word;
    }

private:
    std::array<Act, 128> m_acts{};
};

// needs(: a list of elements split by "," or "|"; an element is a count and a
// list of names ("2 SK:A|SK:B"), or a name, a comparison and a value.
constexpr CharTable kNeedsCount{
    {"(", Act::Open}, {")", Act::Close}, {":", Act::Prefix}, {" ", Act::EndWord},
    {",|", Act::EndPart}};
constexpr CharTable kNeedsName{
    {"(", Act::Open}, {")", Act::Close}, {":", Act::PrefixOnce}, {"<>=", Act::EndPart},
    {"{}[]", Act::Error}, {",|", Act::EndPart}, {" ", Act::EndWord}, {"\"", Act::Quote}};
constexpr CharTable kNeedsValue{
    {"(", Act::Open}, {")", Act::Close}, {"\"", Act::QuoteNewWord}, {" _\t\r\n", Act::Blank},
    {":", Act::Prefix}, {"@", Act::Function}, {"=+-*/", Act::Math}, {",|", Act::EndPart}};
// gives(: bonuses split by ","; a bonus is an amount, "to" or "upto", and a target.
constexpr CharTable kGivesAmount{
    {"(", Act::Open}, {")", Act::AmountClose}, {"\"", Act::Quote}, {" _", Act::AmountBlank},
    {":", Act::Prefix}, {"@", Act::Function}, {"=+-*", Act::Math}, {"/", Act::AmountSlash},
    {"|", Act::Error}, {"\t\r\n", Act::Skip}, {"sS", Act::AmountWord}};
constexpr CharTable kGivesTarget{
    {"(", Act::Open}, {")", Act::Close}, {":", Act::Prefix}, {"@", Act::Function},
    {",", Act::EndPart}, {"<>={}[]|", Act::Error}, {" ", Act::TargetBlank},
    {"\t\r\n", Act::Skip}, {"_", Act::WordIfStarted}};
// default(: words (several words of one default stay one word), prefix tags,
// calls and math characters.
constexpr CharTable kDefault{
    {"(", Act::Open}, {")", Act::Close}, {"@", Act::Function}, {"+-*/", Act::MathNewWord},
    {"\"", Act::QuoteNewWord}, {"_\t\r\n", Act::Skip}, {":", Act::PrefixOrError},
    {",", Act::EndWord}, {"<>={}[]|", Act::Error}, {" ", Act::WordIfStarted}};
// basevalue( and upto(: a formula.
constexpr CharTable kFormula{
    {"(", Act::Open}, {")", Act::Close}, {"@", Act::Function},
    {"+-*/", Act::MathOrQuotedWordEnd}, {"\"", Act::QuoteNewWord}, {"_", Act::StemUnderscore},
    {"\t\r\n", Act::Skip}, {":", Act::PrefixOrError}, {",<>={}[]|", Act::Error},
    {" ", Act::EndWordOutsideQuotes}};

// How a part's scan ended.
struct Stop
{
    enum Kind { TextEnd, PartEnd, Result } kind;
    long at;   // PartEnd: the character that ended the part; Result: the checker's result
};

// The state and the steps of one expression scan.
struct Expr
{
    const LineCheck &l;
    const QString &text;
    long n;
    Word word;
    bool inQuotes = false;
    long depth = 0;
    bool prefixSeen = false;     // a needs( name's prefix tag
    bool nonBlankSeen = false;   // a bonus's amount has begun
    long tagStart = 0;           // offset of "gives(", where a wrong amount's error starts

    explicit Expr(const LineCheck &line) : l(line), text(line.text), n(line.text.size()), word(line.text) {}

    QChar at(long i) const { return At(text, i); }
    void add(long i) { word.add(i); }
    // The word check: the collected word, ending just before index i.
    void wordCheck(long i)
    {
        if (!word.isEmpty())
            detail::SpecialWord(l, word.start(), i, word.view());
        word.clear();
    }
    void color(long from, long to, Style s) { ColorIdx(l, from, to, s); }
    long error(long i) { return detail::MarkError(l, i, l.lineStart + i - 1, QLatin1Char(')'), depth); }

    // A prefix tag closed by the ":" at i. Returns whether it was one.
    bool prefix(long i)
    {
        const long from = word.isEmpty() ? i : word.start();
        static const g::WordList &prefixes = g::ExpressionPrefixes();
        g::WordList::Match match;
        const qsizetype p = prefixes.indexOf(word.withCloser(i), &match);
        word.clear();
        if (p < 0)
            return false;
        const QString &canonical = prefixes.entries().at(p);
        if (match == g::WordList::IgnoreCase)
            RewriteSpan(l, from, i + 1, canonical);
        color(from, i + 1, Style::PrefixTags);
        return true;
    }

    // An @Function at i. On success i moves to the call's ")" (the scan goes
    // on after it) and nothing is returned; on a fault the checker's result is.
    std::optional<long> function(long &i)
    {
        long p = i + 1;
        while (p <= n && p < i + g::kLongestFunctionName && text.at(p - 1) != QLatin1Char('('))
            ++p;
        QString canonical;
        auto match = g::WordList::None;
        if (p <= n && text.at(p - 1) == QLatin1Char('('))
            match = g::FunctionNames().find(QStringView(text).mid(i - 1, p - i + 1), &canonical);
        if (match == g::WordList::None)
            return error(i);
        if (match == g::WordList::IgnoreCase)
            Rewrite(l, i, canonical);
        l.state.PushFunction(canonical);
        color(i, p + 1, Style::Functions);
        word.clear();
        i = std::max(detail::FunctionCall(l, p + 1, 1), p);
        return std::nullopt;
    }

    // ")" at i: true when it closes the tag (coloured as the tag's end).
    bool close(long i)
    {
        wordCheck(i);
        if (depth == 0) {
            color(i, i + 1, Style::ItemTags);
            return true;
        }
        --depth;
        return false;
    }

    void arithmetic(long i)
    {
        if (inQuotes)
            return;
        wordCheck(i);
        color(i, i + 1, Style::MathCharacters);
    }

    // White space at i inside an expression part: whether the part goes on.
    bool whitespace(long i, bool afterCommaGoesOn = false)
    {
        wordCheck(i);
        const QChar next = at(i + 1);
        if (InSet(g::kMathChars, next) && !next.isNull())
            return true;
        if (next == QLatin1Char(' ') || next == QLatin1Char('\t') || IsBreak(next))
            return true;
        if (i > 1 && InSet(g::kMathChars, at(i - 1)))
            return true;
        if (afterCommaGoesOn && At(text, i - 1) == QLatin1Char(','))
            return true;
        return false;
    }

    // Reads one part from i on, each character as the part's table says.
    Stop scan(long i, const CharTable &table)
    {
        const long partStart = i;
        for (; i <= n; ++i) {
            const QChar c = text.at(i - 1);
            const Act act = table[c];
            if (act != Act::AmountBlank && act != Act::Skip)
                nonBlankSeen = true;
            switch (act) {
            case Act::Word: add(i); break;
            case Act::WordIfStarted:
                if (!word.isEmpty())
                    add(i);
                break;
            case Act::Skip: break;
            case Act::Open: ++depth; break;
            case Act::Close:
                if (close(i))
                    return {Stop::Result, i};
                break;
            case Act::EndWord: wordCheck(i); break;
            case Act::EndWordOutsideQuotes:
                if (!inQuotes)
                    wordCheck(i);
                break;
            case Act::EndPart: wordCheck(i); return {Stop::PartEnd, i};
            case Act::Blank:
                if (!whitespace(i))
                    return {Stop::PartEnd, i};
                break;
            case Act::Quote: inQuotes = !inQuotes; break;
            case Act::QuoteNewWord: inQuotes = !inQuotes; word.clear(); break;
            case Act::Prefix: prefix(i); break;
            case Act::PrefixOnce:
                if (prefixSeen) {
                    add(i);
                } else {
                    prefixSeen = true;
                    prefix(i);
                }
                break;
            case Act::PrefixOrError:
                if (!prefix(i))
                    return {Stop::Result, error(i)};
                break;
            case Act::Function:
                if (const auto fault = function(i))
                    return {Stop::Result, *fault};
                break;
            case Act::Math: arithmetic(i); break;
            case Act::MathNewWord:
                if (!inQuotes) {
                    color(i, i + 1, Style::MathCharacters);
                    word.clear();
                }
                break;
            case Act::MathOrQuotedWordEnd:
                if (inQuotes) {
                    const Word kept = word;
                    wordCheck(i);
                    word = kept;
                } else {
                    arithmetic(i);
                }
                break;
            case Act::StemUnderscore:
                if (EqualsIgnoringCase(word.view(), g::kUnderscoreStem))
                    add(i);
                break;
            case Act::Error: return {Stop::Result, error(i)};
            case Act::AmountClose:
                if (depth == 0)   // closed before its target: the whole tag is wrong
                    return {Stop::Result, detail::MarkError(l, i, tagStart, QLatin1Char(')'))};
                wordCheck(i);
                --depth;
                break;
            case Act::AmountBlank: {
                // "pts" after the amount belongs to it; blanks before the amount do not end it.
                const bool pts = c == QLatin1Char(' ')
                    && EqualsIgnoringCase(QStringView(text).mid(i, 3), g::kPts)
                    && i + 3 <= n && (i + 4 > n || IsOneOf(at(i + 4), " ,)"));
                if (pts || !nonBlankSeen)
                    wordCheck(i);
                else if (!whitespace(i, true))
                    return {Stop::PartEnd, i};
                break;
            }
            case Act::AmountSlash:
                if (i - partStart < 2)
                    return {Stop::Result, error(i)};
                arithmetic(i);
                break;
            case Act::AmountWord:
                add(i);
                if (i >= 3 && EndsWithIgnoringCase(word.view(), g::kPts) && At(text, i - 3) == QLatin1Char(' ')
                    && EqualsIgnoringCase(QStringView(text).mid(i - 3, 3), g::kPts)) {
                    Rewrite(l, i - 2, g::kPts);
                    color(i - 2, i + 1, Style::Keywords);
                }
                break;
            case Act::TargetBlank: {
                wordCheck(i);
                const QStringView kw = g::kGivesKeywordUpto;
                if (!EqualsIgnoringCase(QStringView(text).mid(i, kw.size()), kw))
                    return {Stop::Result, error(i)};
                detail::SpecialWord(l, i + 1, i + 1 + kw.size(), QStringView(text).mid(i, kw.size()));
                i += kw.size();
                if (at(i + 1) == QLatin1Char(' '))
                    ++i;
                break;
            }
            }
        }
        return {Stop::TextEnd, n + 1};
    }
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The count of a needs( element ("2 SK:A|SK:B"): an element that begins with
// a digit and reaches a blank before any separator. Returns the index of that
// blank, or 0. Every character before the blank must then be a digit.
long countEnd(const QString &text, long q)
{
    const long n = text.size();
    if (q > n || !isDigit(text.at(q - 1)))
        return 0;
    long b = q;
    while (b <= n && !IsOneOf(text.at(b - 1), " ,|()"))
        ++b;
    return b <= n && text.at(b - 1) == QLatin1Char(' ') ? b : 0;
}

} // namespace

long CheckNeedsTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
    Expr e(l);
    long i = std::max(start, 1L);
    if (e.at(i) == QLatin1Char('('))
        ++i;
    while (i <= e.n) {
        // One element of the list, from i.
        e.word.clear();
        e.inQuotes = false;
        e.prefixSeen = false;
        const long q = e.at(i) == QLatin1Char(' ') ? i + 1 : i;

        Stop stop{Stop::TextEnd, 0};
        if (const long b = countEnd(text, q)) {
            for (long k = q; k < b; ++k)
                if (!isDigit(text.at(k - 1)))
                    return e.error(k);
            stop = e.scan(b + 1, kNeedsCount);
        } else {
            // Name part, up to a comparison or the element's end.
            stop = e.scan(q, kNeedsName);
            if (stop.kind == Stop::PartEnd && IsOneOf(text.at(stop.at - 1), "<>=")) {
                // Comparison: one character, or two ("<=", ">=", "<>", "=="); then the value.
                const long op = stop.at;
                const long opLen = IsOneOf(e.at(op + 1), "<>=") && !e.at(op + 1).isNull() ? 2 : 1;
                e.color(op, op + opLen, Style::MathCharacters);
                i = op + opLen;
                while (e.at(i) == QLatin1Char(' '))
                    ++i;
                stop = e.scan(i, kNeedsValue);
            }
        }
        if (stop.kind == Stop::Result)
            return stop.at;
        if (stop.kind == Stop::TextEnd)
            break;
        i = stop.at + 1;
    }
    e.wordCheck(e.n + 1);
    return e.n + 1;
}

long CheckGivesTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
    Expr e(l);
    e.tagStart = l.lineStart + std::max(start, 1L) - long(g::kGivesTag.size()) - 1;
    long i = std::max(start, 1L);
    while (i <= e.n) {
        // One bonus: amount, an optional "to" or "upto", target.
        e.word.clear();
        e.inQuotes = false;
        e.nonBlankSeen = false;
        Stop stop = e.scan(i, kGivesAmount);
        if (stop.kind == Stop::Result)
            return stop.at;
        if (stop.kind == Stop::TextEnd)
            break;
        i = stop.at + 1;

        // The amount consumed its blank; "to" or "upto" and one blank may follow.
        e.word.clear();
        for (const QStringView kw : {QStringView(g::kGivesKeywordTo), QStringView(g::kGivesKeywordUpto)}) {
            if (EqualsIgnoringCase(QStringView(text).mid(i - 1, kw.size()), kw)
                && e.at(i + kw.size()) == QLatin1Char(' ')) {
                detail::SpecialWord(l, i, i + kw.size(), QStringView(text).mid(i - 1, kw.size()));
                i += kw.size() + 1;
                break;
            }
        }

        // Target, to the bonus's "," or the tag's ")".
        stop = e.scan(i, kGivesTarget);
        if (stop.kind == Stop::Result)
            return stop.at;
        if (stop.kind == Stop::TextEnd)
            break;
        i = stop.at + 1;
    }
    e.wordCheck(e.n + 1);
    return e.n + 1;
}

long CheckDefaultTag(const LineCheck &l, long start)
{
    Expr e(l);
    const Stop stop = e.scan(std::max(start, 1L), kDefault);
    return stop.at;
}

long CheckFormulaTag(const LineCheck &l, long start)
{
    Expr e(l);
    const Stop stop = e.scan(std::max(start, 1L), kFormula);
    if (stop.kind == Stop::TextEnd)
        e.wordCheck(e.n + 1);
    return stop.at;
}

} // namespace modTQXSyntaxHighlighter
