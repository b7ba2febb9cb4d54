#include "platform/textsearch.h"

namespace platform {

namespace {
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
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
    for (qsizetype i = text.indexOf(what, start, cs); i >= 0 && i + what.size() <= end;
         i = text.indexOf(what, i + 1, cs)) {
        if (!wholeWord || IsWholeWord(text, long(i), long(what.size())))
            return long(i);
    }
    return -1;
}

} // namespace platform
