// Error spans, special words and @Function calls.
#include <algorithm>

#include "engine/checkers.h"
#include "engine/checkers_p.h"
#include "engine/grammar.h"
#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter {

using namespace scan;
namespace g = grammar;

// ---- the open @Function calls ----------------------------------------------------

void CheckState::ResetFunctions()
{
    // Runs before every line and after every call: keep the one slot. It is
    // read before it is written, so that a list shared with a copy of the
    // state (the control entry points start from the shared one) is not
    // copied when the slot is empty already.
    if (functions.size() == 1) {
        if (!functions.constFirst().isEmpty())
            functions.first() = QString();
        return;
    }
    functions = QStringList{QString()};
}

void CheckState::PushFunction(const QString &upperName)
{
    if (functions.isEmpty())
        functions.append(QString());
    if (functions.size() == 1 && functions.constFirst().isEmpty())
        functions.first() = upperName;
    else
        functions.append(upperName);
}

void CheckState::PopFunction()
{
    if (functions.size() > 1)
        functions.removeLast();
    else
        ResetFunctions();
}

const QString &CheckState::TopFunction() const
{
    static const QString none;
    return functions.isEmpty() ? none : functions.constLast();
}

// ---- error spans ----------------------------------------------------------------

long detail::MarkError(const LineCheck &l, long scanStart, long errorStart, QChar terminator,
                       long depth)
{
    const QString &text = l.text;
    const long n = text.size();
    long i = std::max(scanStart, 1L);
    for (; i <= n; ++i) {
        const QChar c = text.at(i - 1);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (terminator == QLatin1Char(')') && depth <= 0)
                break;
            --depth;
        } else if (c == QLatin1Char(',') && terminator == QLatin1Char(',') && depth == 0) {
            break;
        }
    }
    // The terminator is part of the span; a span that found none ends with the line.
    ColorClamped(l, errorStart, l.lineStart + i, Style::SyntaxError);
    l.state.PopFunction();
    return i;
}

long MarkErrorUntil(const LineCheck &line, long scanStart, long &errorStart, QChar terminator)
{
    if (errorStart < 0)
        errorStart = 0;
    return detail::MarkError(line, scanStart, errorStart, terminator);
}

long detail::TagStart(const LineCheck &l, long start)
{
    return l.lineStart + start - long(l.state.tag.size()) - 1;
}

// ---- special words ------------------------------------------------------------------

void detail::SpecialWord(const LineCheck &l, long from, long to, QStringView word)
{
    if (word.isEmpty())
        return;
    // Nearly every word is in no list: one lookup settles it.
    static const g::WordList &anySpecial = g::AnySpecialWord();
    if (!anySpecial.contains(word))
        return;
    static const auto &table = g::SpecialWordTable();
    const QString &topFunction = l.state.TopFunction();
    for (const g::SpecialWords &row : table) {
        const QString &open = row.ownerIsFunction ? topFunction : l.state.tag;
        if (!EqualsIgnoringCase(open, row.owner))
            continue;
        g::WordList::Match match;
        const qsizetype w = row.words->indexOf(word, &match);
        if (w < 0)
            continue;
        const QString &canonical = row.words->entries().at(w);
        if (match == g::WordList::IgnoreCase)
            RewriteSpan(l, from, to, canonical);
        ColorIdx(l, from, to, row.style);
        return;
    }
    // A special word of a tag that is not the one being checked.
    for (const g::SpecialWords &row : table) {
        if (row.misplacedIsError && row.words->contains(word)) {
            ColorIdx(l, from, to, Style::SyntaxError);
            return;
        }
    }
}

void ColorSpecialWord(const LineCheck &line, const QString &word)
{
    detail::SpecialWord(line, 1, 1 + line.text.size(), word);
}

// ---- @Function calls ------------------------------------------------------------------

long detail::FunctionCall(const LineCheck &l, long start, int nesting)
{
    const QString &text = l.text;
    const long n = text.size();
    const QString name = l.state.TopFunction();
    const g::Arity arity = g::FunctionArity(name.toUpper());
    long depth = 0;
    int commas = 0;
    bool thenSeen = false;
    Word word(text);

    auto wordCheck = [&](long i) {
        if (!word.isEmpty())
            SpecialWord(l, word.start(), i, word.view());
        word.clear();
    };
    // A fault colours from the call's "@" to the ")" that closes it.
    auto fault = [&](long i) {
        return MarkError(l, i, l.lineStart + start - long(name.size()) - 1, QLatin1Char(')'),
                         depth);
    };

    for (long i = std::max(start, 1L); i <= n; ++i) {
        const QChar c = text.at(i - 1);
        switch (c.unicode()) {
        case '(':
            ++depth;
            break;
        case ' ': case '\t': case '\r': case '\n': {
            const bool isThen = EqualsIgnoringCase(word.view(), g::kThen);
            wordCheck(i);
            if (isThen && EqualsIgnoringCase(name, g::kIfFunction))
                thenSeen = true;
            break;
        }
        case '+': case '-': case '*': case '/':
            wordCheck(i);
            ColorIdx(l, i, i + 1, Style::MathCharacters);
            break;
        case '@': {
            // The name runs to its "(", which stands within the longest name's reach.
            long p = i + 1;
            while (p <= n && p < i + g::kLongestFunctionName && text.at(p - 1) != QLatin1Char('('))
                ++p;
            if (p > n || text.at(p - 1) != QLatin1Char('(') || nesting >= g::kMaxFunctionDepth)
                return fault(i);
            QString canonical;
            const auto match = g::FunctionNames().find(QStringView(text).mid(i - 1, p - i + 1), &canonical);
            if (match == g::WordList::None)
                return fault(i);
            if (match == g::WordList::IgnoreCase)
                Rewrite(l, i, canonical);
            l.state.PushFunction(canonical);
            ColorIdx(l, i, p + 1, Style::Functions);
            word.clear();
            i = std::max(FunctionCall(l, p + 1, nesting + 1), p);
            break;
        }
        case ',':
            // The arity counts the call's own arguments, not those of inner parentheses.
            if (depth == 0) {
                if (arity != g::Arity::Two || commas > 0)
                    return fault(i);
                commas = 1;
            }
            wordCheck(i);
            break;
        case ')':
            if (depth == 0) {
                if ((arity == g::Arity::If && !thenSeen) || (arity == g::Arity::Two && commas == 0))
                    return fault(i);
                wordCheck(i);
                ColorIdx(l, i, i + 1, Style::Functions);
                l.state.PopFunction();
                return i;
            }
            wordCheck(i);
            --depth;
            break;
        default:
            word.add(i);
            break;
        }
    }
    // The text ended inside the call: the call ends with it.
    wordCheck(n + 1);
    l.state.PopFunction();
    return n + 1;
}

long CheckFunctionCall(const LineCheck &line, long start)
{
    return detail::FunctionCall(line, start, 1);
}

} // namespace modTQXSyntaxHighlighter
