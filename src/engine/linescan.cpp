#include "engine/linescan.h"

#include <algorithm>

namespace modTQXSyntaxHighlighter::scan {

void ColorClamped(long lineStart, const QString &text, long start, long end, Style s)
{
    start = std::max(start, lineStart);
    end = std::min(end, lineStart + long(text.size()));
    if (start < end)
        ColorStyle(start, end, s);
}

void ColorIdx(long lineStart, const QString &text, long from, long to, Style s)
{
    ColorClamped(lineStart, text, lineStart + from - 1, lineStart + to - 1, s);
}

bool Rewrite(long lineStart, const QString &text, long from, const QString &canonical)
{
    const long len = canonical.size();
    if (from < 1 || len == 0 || from + len - 1 > text.size())
        return false;
    const QStringView here = QStringView(text).mid(from - 1, len);
    if (here == canonical)
        return true;
    if (here.compare(canonical, Qt::CaseInsensitive) != 0)
        return false;
    // Letter case only, ASCII only (the grammar's words are ASCII; a character
    // that matches one merely by Unicode case folding is not the same letter),
    // never a line break: the length and every later position stay as they were.
    for (qsizetype k = 0; k < len; ++k) {
        const QChar c = here.at(k);
        if (c.unicode() > 127 || IsBreak(c) || c.toLower() != canonical.at(k).toLower())
            return false;
    }
    long end = lineStart + from - 1 + len;
    OverwriteRange(lineStart + from - 1, end, canonical);
    return true;
}

bool RewriteSpan(long lineStart, const QString &text, long from, long to, const QString &canonical)
{
    if (to - from != canonical.size())
        return false;
    return Rewrite(lineStart, text, from, canonical);
}

bool ParenthesesBalance(const QString &text)
{
    long open = 0, close = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('('))
            ++open;
        else if (c == QLatin1Char(')'))
            ++close;
    }
    return open == close;
}

bool IsNumericText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t.at(k) >= QLatin1Char('0') && t.at(k) <= QLatin1Char('9'); };
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (digit(i)) { ++i; ++digits; }
    if (i < n && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (digit(i)) { ++i; ++digits; }
    }
    if (digits == 0)
        return false;
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

} // namespace modTQXSyntaxHighlighter::scan
