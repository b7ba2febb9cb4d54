#include "editing/search.h"

#include "engine/passes.h"
#include "platform/textsearch.h"

namespace modSearch {

long SearchFloor(const QString &text)
{
    qsizetype lineEnd = text.indexOf(QLatin1Char('\r'));
    if (lineEnd < 0)
        lineEnd = text.indexOf(QLatin1Char('\n'));
    if (lineEnd < 0)
        lineEnd = text.size();
    return SearchFloorOfFirstLine(long(lineEnd));
}

long SearchFloorOfFirstLine(long firstLineLength)
{
    return qMax(modTQXSyntaxHighlighter::VersionLineLength, firstLineLength + 2);
}

Range SearchRange(bool newSearch, bool startFromBeginning, Direction direction, long selStart,
                  long selLength, const QString &text)
{
    return SearchRange(newSearch, startFromBeginning, direction, selStart, selLength,
                       long(text.size()), SearchFloor(text));
}

Range SearchRange(bool newSearch, bool startFromBeginning, Direction direction, long selStart,
                  long selLength, long length, long floor)
{
    Range r;
    if (newSearch && (startFromBeginning || direction == Direction::All)) {
        r = {0, length};
    } else if (direction == Direction::Up) {
        r = {0, selStart};
    } else {
        r = {selStart + selLength, length};
    }
    r.start = qMax(r.start, floor);
    return r;
}


long FindText(const QString &text, const QString &what, long start, long end, int options,
              bool backward)
{
    return platform::FindInText(text, what, start, end, options & MatchCase, options & WholeWord,
                                backward);
}

bool SameText(const QString &a, const QString &b, bool matchCase)
{
    return a.compare(b, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QList<long> FindAll(const QString &text, const QString &what, long start, long end, int options)
{
    QList<long> found;
    start = qMax(0L, start);
    end = qMin(long(text.size()), end);
    if (what.isEmpty())
        return found;
    for (long pos = FindText(text, what, start, end, options); pos >= 0;
         pos = FindText(text, what, start, end, options)) {
        found.append(pos);
        start = pos + long(what.size());
    }
    return found;
}

ReplaceResult ReplaceAllInRange(const QString &text, const QString &what, const QString &with,
                                long start, long end, int options)
{
    ReplaceResult r;
    const QList<long> found = FindAll(text, what, start, end, options);
    if (found.isEmpty()) {
        r.text = text;
        return r;
    }
    r.text.reserve(text.size());
    long from = 0;
    for (long pos : found) {
        r.text += QStringView(text).mid(from, pos - from);
        r.text += with;
        from = pos + long(what.size());
    }
    r.text += QStringView(text).mid(from);
    r.count = int(found.size());
    return r;
}

} // namespace modSearch
