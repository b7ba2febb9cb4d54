#pragma once
// The text search behind find and replace, apart from its dialog: where a
// search looks, in the control's CR LF positions. Ranges are half-open
// [start, end); an empty or reversed range finds nothing. A search never
// reaches into the version line.
#include <QString>

namespace modSearch {

// The rich-edit Find flags.
enum Option { WholeWord = 2, MatchCase = 4 };

enum class Direction { Up, Down, All };

// The first position a search may look at, from the length of the text's
// first line (without its break): the end of that line with its break, and
// never below 11 ("Version=2" and CR LF).
long SearchFloorOfFirstLine(long firstLineLength);

struct Range
{
    long start = 0;
    long end = 0;
};

// Where the next search looks, in a text of the given length with the given
// floor: from the floor to the end for a new search that starts from the
// beginning or runs in all directions; before the selection for Up (searched
// backwards); after the selection otherwise.
Range SearchRange(bool newSearch, bool startFromBeginning, Direction direction, long selStart,
                  long selLength, long length, long floor);

// Equality as the search sees it: exact under Match Case, else ignoring case.
bool SameText(const QString &a, const QString &b, bool matchCase);

} // namespace modSearch
