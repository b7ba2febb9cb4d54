// The expression tags: needs(, gives(, default(, basevalue( and upto(.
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

// The state and the shared steps of one expression scan.
struct Expr
{
    const LineCheck &l;
    const QString &text;
    long n;
    Word word;
    bool inQuotes = false;
    long depth = 0;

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
        bool prefixSeen = false;
        bool elementDone = false;
        long q = e.at(i) == QLatin1Char(' ') ? i + 1 : i;

        if (const long b = countEnd(text, q)) {
            for (long k = q; k < b; ++k)
                if (!isDigit(text.at(k - 1)))
                    return e.error(k);
            for (i = b + 1; i <= e.n && !elementDone; ++i) {
                const QChar c = text.at(i - 1);
                switch (c.unicode()) {
                case '(': ++e.depth; break;
                case ')': if (e.close(i)) return i; break;
                case ':': e.prefix(i); break;
                case ' ': e.wordCheck(i); break;
                case ',': case '|': e.wordCheck(i); elementDone = true; break;
                default: e.add(i); break;
                }
            }
            if (!elementDone)
                break;
            continue;
        }

        // Name part, up to a comparison or the element's end.
        long op = 0;
        for (i = q; i <= e.n && !elementDone && !op; ++i) {
            const QChar c = text.at(i - 1);
            switch (c.unicode()) {
            case '(': ++e.depth; break;
            case ')': if (e.close(i)) return i; break;
            case ':':
                if (prefixSeen) {
                    e.add(i);
                } else {
                    prefixSeen = true;
                    e.prefix(i);
                }
                break;
            case '<': case '>': case '=': e.wordCheck(i); op = i; break;
            case '{': case '}': case '[': case ']': return e.error(i);
            case ',': case '|': e.wordCheck(i); elementDone = true; break;
            case ' ': e.wordCheck(i); break;
            case '"': e.inQuotes = !e.inQuotes; break;
            default: e.add(i); break;
            }
        }
        if (elementDone)
            continue;
        if (!op)
            break;

        // Comparison: one character, or two ("<=", ">=", "<>", "==").
        const long opLen = IsOneOf(e.at(op + 1), "<>=") && !e.at(op + 1).isNull() ? 2 : 1;
        e.color(op, op + opLen, Style::MathCharacters);
        i = op + opLen;
        while (e.at(i) == QLatin1Char(' '))
            ++i;

        // Value part, to the element's end.
        for (; i <= e.n && !elementDone; ++i) {
            const QChar c = text.at(i - 1);
            switch (c.unicode()) {
            case '(': ++e.depth; break;
            case ')': if (e.close(i)) return i; break;
            case '"': e.inQuotes = !e.inQuotes; e.word.clear(); break;
            case ' ': case '_': case '\t': case '\r': case '\n':
                if (!e.whitespace(i))
                    elementDone = true;
                break;
            case ':': e.prefix(i); break;
            case '@':
                if (const auto fault = e.function(i))
                    return *fault;
                break;
            case '=': case '+': case '-': case '*': case '/': e.arithmetic(i); break;
            case ',': case '|': e.wordCheck(i); elementDone = true; break;
            default: e.add(i); break;
            }
        }
        if (!elementDone)
            break;
    }
    e.wordCheck(e.n + 1);
    return e.n + 1;
}

long CheckGivesTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
    Expr e(l);
    const long tagStart = l.lineStart + std::max(start, 1L) - long(g::kGivesTag.size()) - 1;
    long i = std::max(start, 1L);
    while (i <= e.n) {
        // One bonus: amount, an optional "to" or "upto", target.
        const long bonusStart = i;
        e.word.clear();
        e.inQuotes = false;
        long amountEnd = 0;
        bool amountSeen = false;   // blanks before the amount do not end it
        for (; i <= e.n && !amountEnd; ++i) {
            const QChar c = text.at(i - 1);
            if (!IsOneOf(c, " _\t\r\n"))
                amountSeen = true;
            switch (c.unicode()) {
            case '(': ++e.depth; break;
            case ')':
                if (e.depth == 0)   // closed before its target: the whole tag is wrong
                    return detail::MarkError(l, i, tagStart, QLatin1Char(')'));
                e.wordCheck(i);
                --e.depth;
                break;
            case '"': e.inQuotes = !e.inQuotes; break;
            case ' ': case '_': {
                // "pts" after the amount belongs to it.
                const bool pts = c == QLatin1Char(' ')
                    && EqualsIgnoringCase(QStringView(text).mid(i, 3), g::kPts)
                    && i + 3 <= e.n && (i + 4 > e.n || IsOneOf(e.at(i + 4), " ,)"));
                if (pts || !amountSeen) {
                    e.wordCheck(i);
                } else if (!e.whitespace(i, true)) {
                    amountEnd = i;
                }
                break;
            }
            case ':': e.prefix(i); break;
            case '@':
                if (const auto fault = e.function(i))
                    return *fault;
                break;
            case '=': case '+': case '-': case '*': e.arithmetic(i); break;
            case '/':
                if (i - bonusStart < 2)
                    return e.error(i);
                e.arithmetic(i);
                break;
            case '|': return e.error(i);
            case '\t': case '\r': case '\n': break;
            default:
                e.add(i);
                if ((c == QLatin1Char('s') || c == QLatin1Char('S')) && i >= 3
                    && EndsWithIgnoringCase(e.word.view(), g::kPts) && At(text, i - 3) == QLatin1Char(' ')
                    && EqualsIgnoringCase(QStringView(text).mid(i - 3, 3), g::kPts)) {
                    Rewrite(l, i - 2, g::kPts);
                    e.color(i - 2, i + 1, Style::Keywords);
                }
                break;
            }
        }
        if (!amountEnd)
            break;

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
        bool bonusDone = false;
        for (; i <= e.n && !bonusDone; ++i) {
            const QChar c = text.at(i - 1);
            switch (c.unicode()) {
            case '(': ++e.depth; break;
            case ')': if (e.close(i)) return i; break;
            case ':': e.prefix(i); break;
            case '@':
                if (const auto fault = e.function(i))
                    return *fault;
                break;
            case ',': e.wordCheck(i); bonusDone = true; break;
            case '<': case '>': case '=': case '{': case '}': case '[': case ']': case '|':
                return e.error(i);
            case ' ': {
                // Only "Upto" (and one blank) may follow a blank in a target.
                e.wordCheck(i);
                const QStringView kw = g::kGivesKeywordUpto;
                if (!EqualsIgnoringCase(QStringView(text).mid(i, kw.size()), kw))
                    return e.error(i);
                detail::SpecialWord(l, i + 1, i + 1 + kw.size(), QStringView(text).mid(i, kw.size()));
                i += kw.size();
                if (e.at(i + 1) == QLatin1Char(' '))
                    ++i;
                break;
            }
            case '\t': case '\r': case '\n': break;
            case '_':
                if (!e.word.isEmpty())
                    e.add(i);
                break;
            default: e.add(i); break;
            }
        }
        if (!bonusDone)
            break;
    }
    e.wordCheck(e.n + 1);
    return e.n + 1;
}

long CheckDefaultTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
    Expr e(l);
    for (long i = std::max(start, 1L); i <= e.n; ++i) {
        const QChar c = text.at(i - 1);
        switch (c.unicode()) {
        case '(': ++e.depth; break;
        case ')': if (e.close(i)) return i; break;
        case '@':
            if (const auto fault = e.function(i))
                return *fault;
            break;
        case '+': case '-': case '*': case '/':
            if (!e.inQuotes) {
                e.color(i, i + 1, Style::MathCharacters);
                e.word.clear();
            }
            break;
        case '"': e.inQuotes = !e.inQuotes; e.word.clear(); break;
        case '_': case '\t': case '\r': case '\n': break;
        case ':':
            if (!e.prefix(i))
                return e.error(i);
            break;
        case ',': e.wordCheck(i); break;
        case '<': case '>': case '=': case '{': case '}': case '[': case ']': case '|':
            return e.error(i);
        case ' ':
            // Several words of one default stay one word.
            if (!e.word.isEmpty())
                e.add(i);
            break;
        default: e.add(i); break;
        }
    }
    return e.n + 1;
}

long CheckFormulaTag(const LineCheck &l, long start)
{
    const QString &text = l.text;
    Expr e(l);
    for (long i = std::max(start, 1L); i <= e.n; ++i) {
        const QChar c = text.at(i - 1);
        switch (c.unicode()) {
        case '(': ++e.depth; break;
        case ')': if (e.close(i)) return i; break;
        case '@':
            if (const auto fault = e.function(i))
                return *fault;
            break;
        case '+': case '-': case '*': case '/':
            if (e.inQuotes) {
                const Word kept = e.word;
                e.wordCheck(i);
                e.word = kept;
            } else {
                e.arithmetic(i);
            }
            break;
        case '"': e.inQuotes = !e.inQuotes; e.word.clear(); break;
        case '_':
            // "SK_RL:" is a prefix tag.
            if (EqualsIgnoringCase(e.word.view(), g::kUnderscoreStem))
                e.add(i);
            break;
        case '\t': case '\r': case '\n': break;
        case ':':
            if (!e.prefix(i))
                return e.error(i);
            break;
        case ',': case '<': case '>': case '=': case '{': case '}': case '[': case ']': case '|':
            return e.error(i);
        case ' ':
            if (!e.inQuotes)
                e.wordCheck(i);
            break;
        default: e.add(i); break;
        }
    }
    e.wordCheck(e.n + 1);
    return e.n + 1;
}

} // namespace modTQXSyntaxHighlighter
