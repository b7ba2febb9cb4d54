#include "platform/textsearch.h"

namespace platform {

namespace {
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// QString's indexOf ignoring case, for a text that starts with an ASCII
// character: candidates are found by comparing plain characters (what Qt's
// own search does through case folding of every character, several times
// slower), then compared as Qt compares ignoring case.
qsizetype indexOfIgnoringCase(const QString &text, const QString &what, qsizetype from)
{
    const char16_t first = what.at(0).unicode();
    if (first >= 0x80)
        return text.indexOf(what, from, Qt::CaseInsensitive);
    const char16_t lower = first >= u'A' && first <= u'Z' ? char16_t(first + 32) : first;
    const char16_t upper = first >= u'a' && first <= u'z' ? char16_t(first - 32) : first;
    const char16_t *const data = reinterpret_cast<const char16_t *>(text.constData());
    const QStringView needle(what);
    for (qsizetype i = std::max<qsizetype>(from, 0), last = text.size() - what.size(); i <= last;
         ++i) {
        const char16_t c = data[i];
        // (A few other characters fold to an ASCII letter, as the Kelvin sign to "k".)
        if (c == lower || c == upper || (c >= 0x80 && QChar::toCaseFolded(c) == lower)) {
            if (QStringView(text).mid(i, what.size()).compare(needle, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

qsizetype indexOf(const QString &text, const QString &what, qsizetype from, Qt::CaseSensitivity cs)
{
    return cs == Qt::CaseSensitive ? text.indexOf(what, from) : indexOfIgnoringCase(text, what, from);
}
}

bool IsWholeWord(const QString &text, long pos, long len)
{
    const bool leftOk = pos <= 0 || !isWordChar(text.at(pos - 1));
    const long after = pos + len;
    const bool rightOk = after >= text.size() || !isWordChar(text.at(after));
    return leftOk && rightOk;
}

long FindInText(const QString &text, const QString &what, long start, long end, bool matchCase,
                bool wholeWord, bool backward)
{
    if (what.isEmpty())
        return -1;
    start = qMax(0L, start);
    end = qMin(long(text.size()), end);
    if (start >= end)
        return -1;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (backward) {
        const long last = end - long(what.size());
        if (last < start)
            return -1;
        for (qsizetype i = text.lastIndexOf(what, last, cs); i >= start;
             i = i > 0 ? text.lastIndexOf(what, i - 1, cs) : -1) {
            if (!wholeWord || IsWholeWord(text, long(i), long(what.size())))
                return long(i);
        }
        return -1;
    }
    for (qsizetype i = indexOf(text, what, start, cs); i >= 0 && i + what.size() <= end;
         i = indexOf(text, what, i + 1, cs)) {
        if (!wholeWord || IsWholeWord(text, long(i), long(what.size())))
            return long(i);
    }
    return -1;
}

} // namespace platform
