/*
 * Decides where find and replace may look: the floor that keeps searches out of the version line,
 * the range the next search covers, and text equality with or without case.
 */
#include "editing/search.h"

#include "engine/passes.h"

namespace modSearch {

long SearchFloorOfFirstLine(long firstLineLength)
{
    // The + 2 counts the line's CR LF, so a first line of 12 characters gives a floor of 14.
    return qMax(modTQXSyntaxHighlighter::VersionLineLength, firstLineLength + 2);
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
    // Clamping applies to every case: with floor 11, an Up search with selStart 5 gives [11, 5),
    // which finds nothing.
    r.start = qMax(r.start, floor);
    return r;
}

bool SameText(const QString &a, const QString &b, bool matchCase)
{
    return a.compare(b, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

} // namespace modSearch
