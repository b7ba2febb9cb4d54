#include "engine/linescan.h"

#include <algorithm>

namespace modTQXSyntaxHighlighter::scan {

bool Rewrite(const LineCheck &l, long from, QStringView canonical)
{
    const QString &text = l.text;
    const long len = canonical.size();
    if (from < 1 || len == 0 || from + len - 1 > text.size())
        return false;
    const QStringView here = QStringView(text).mid(from - 1, len);
    if (SameText(here, canonical))
        return true;
    // Letter case only, ASCII only (the grammar's words are ASCII; a character
    // that matches one merely by Unicode case folding is not the same letter),
    // never a line break: the length and every later position stay as they were.
    for (qsizetype k = 0; k < len; ++k) {
        const QChar c = here.at(k), w = canonical.at(k);
        if (c.unicode() > 127 || IsBreak(c))
            return false;
        if (w.unicode() > 127) {
            // A canonical spelling outside ASCII: the same letter only where
            // both lower case and case folding say so.
            if (c.toLower() != w.toLower() || c.toCaseFolded() != w.toCaseFolded())
                return false;
        } else if (FoldAscii(c.unicode()) != FoldAscii(w.unicode())) {
            return false;
        }
    }
    l.sink.Rewrite(l.lineStart + from - 1, canonical);
    return true;
}

bool RewriteSpan(const LineCheck &l, long from, long to, QStringView canonical)
{
    if (to - from != canonical.size())
        return false;
    return Rewrite(l, from, canonical);
}

qsizetype IndexOfIgnoringCase(QStringView text, QStringView needle, qsizetype from)
{
    const qsizetype last = text.size() - needle.size();
    const char16_t first = needle.at(0).unicode();
    const char16_t firstFolded = FoldAscii(first);
    for (qsizetype p = from; p <= last; ++p) {
        const char16_t c = text.at(p).unicode();
        // Only an ASCII character that folds to something else is passed over here.
        if (c < 128 && first < 128 && FoldAscii(c) != firstFolded)
            continue;
        if (EqualsIgnoringCase(text.sliced(p, needle.size()), needle))
            return p;
    }
    return -1;
}

bool ParenthesesBalance(QStringView text)
{
    // As many "(" as ")". It runs over every line: counted in blocks of 16
    // characters, which the compiler turns into vector compares.
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    qsizetype difference = 0;
    auto score = [](char16_t c) { return int16_t((c == u'(') - (c == u')')); };
    for (; end - p >= 16; p += 16) {
        int16_t block = 0;
        for (int k = 0; k < 16; ++k)
            block += score(p[k]);
        difference += block;
    }
    for (; p != end; ++p)
        difference += score(*p);
    return difference == 0;
}

bool IsNumericText(QStringView text)
{
    const QStringView t = text.trimmed();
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
