// Error spans, special words and @Function calls.
#include <algorithm>

#include "engine/checkers.h"
#include "engine/checkers_p.h"
#include "engine/enginestate.h"
#include "engine/grammar.h"
#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter {

using namespace scan;
namespace g = grammar;

// ---- FunctionStack ------------------------------------------------------------

void ResetFunctionStack()
{
    // Runs before every line and after every call: keep the one slot.
    if (FunctionStack.size() == 1) {
        if (!FunctionStack.first().isEmpty())
            FunctionStack.first() = QString();
        return;
    }
    FunctionStack = QStringList{QString()};
}

void PushFunction(const QString &upperName)
{
    if (FunctionStack.isEmpty())
        FunctionStack.append(QString());
    if (FunctionStack.size() == 1 && FunctionStack.first().isEmpty())
        FunctionStack.first() = upperName;
    else
        FunctionStack.append(upperName);
}

void PopFunction()
{
    if (FunctionStack.size() > 1)
        FunctionStack.removeLast();
    else
        ResetFunctionStack();
}

QString TopFunction() { return FunctionStack.isEmpty() ? QString() : FunctionStack.constLast(); }

// ---- error spans ----------------------------------------------------------------

long detail::MarkError(long lineStart, const QString &text, long scanStart, long errorStart,
                       QChar terminator, long depth)
{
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
    ColorClamped(lineStart, text, errorStart, lineStart + i, Style::SyntaxError);
    PopFunction();
    return i;
}

long MarkErrorUntil(long scanStart, const QString &text, long &errorStart, long lineStart,
                    QChar terminator)
{
    if (errorStart < 0)
        errorStart = 0;
    return detail::MarkError(lineStart, text, scanStart, errorStart, terminator);
}

long detail::TagStart(long lineStart, long start)
{
    return lineStart + start - long(CurrentTag.size()) - 1;
}

// ---- special words ------------------------------------------------------------------

void detail::SpecialWord(long lineStart, const QString &text, long from, long to,
                         QStringView word)
{
    if (word.isEmpty())
        return;
    // Nearly every word is in no list: one lookup settles it.
    static const g::WordList &anySpecial = g::AnySpecialWord();
    if (!anySpecial.contains(word))
        return;
    static const auto &table = g::SpecialWordTable();
    const QString topFunction = TopFunction();
    for (const g::SpecialWords &row : table) {
        const QString &open = row.ownerIsFunction ? topFunction : CurrentTag;
        if (!EqualsIgnoringCase(open, row.owner))
            continue;
        g::WordList::Match match;
        const qsizetype w = row.words->indexOf(word, &match);
        if (w < 0)
            continue;
        const QString &canonical = row.words->entries().at(w);
        if (match == g::WordList::IgnoreCase)
            RewriteSpan(lineStart, text, from, to, canonical);
        ColorIdx(lineStart, text, from, to, row.style);
        return;
    }
    // A special word of a tag that is not the one being checked.
    for (const g::SpecialWords &row : table) {
        if (row.misplacedIsError && row.words->contains(word)) {
            ColorIdx(lineStart, text, from, to, Style::SyntaxError);
            return;
        }
    }
}

void ColorSpecialWord(long start, long end, const QString &word)
{
    if (start >= end || !hRichEdit)
        return;
    // Only the word's own span is read, so that a rewrite sees what it replaces.
    const QString span = hRichEdit->GetTextRange(start, end);
    detail::SpecialWord(start, span, 1, 1 + span.size(), word);
}

// ---- @Function calls ------------------------------------------------------------------

long detail::FunctionCall(long lineStart, long lineEnd, const QString &text, long start,
                          int nesting)
{
    const long n = text.size();
    const QString name = TopFunction();
    const g::Arity arity = g::FunctionArity(name.toUpper());
    long depth = 0;
    int commas = 0;
    bool thenSeen = false;
    Word word(text);

    auto wordCheck = [&](long i) {
        if (!word.isEmpty())
            SpecialWord(lineStart, text, word.start(), i, word.view());
        word.clear();
    };
    // A fault colours from the call's "@" to the ")" that closes it.
    auto fault = [&](long i) {
        return MarkError(lineStart, text, i, lineStart + start - long(name.size()) - 1,
                         QLatin1Char(')'), depth);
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
            ColorIdx(lineStart, text, i, i + 1, Style::MathCharacters);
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
                Rewrite(lineStart, text, i, canonical);
            PushFunction(canonical);
            ColorIdx(lineStart, text, i, p + 1, Style::Functions);
            word.clear();
            i = std::max(FunctionCall(lineStart, lineEnd, text, p + 1, nesting + 1), p);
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
                ColorIdx(lineStart, text, i, i + 1, Style::Functions);
                PopFunction();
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
    PopFunction();
    return n + 1;
}

long CheckFunctionCall(long lineStart, long lineEnd, const QString &text, long start)
{
    return detail::FunctionCall(lineStart, lineEnd, text, start, 1);
}

} // namespace modTQXSyntaxHighlighter
