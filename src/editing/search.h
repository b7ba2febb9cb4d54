#pragma once
// The text search behind find and replace, apart from its dialog: plain
// functions over a document's text in the control's CR LF positions.
// Ranges are half-open [start, end); an empty or reversed range finds
// nothing. A search never reaches into the version line.
#include <QList>
#include <QString>

namespace modSearch {

// The rich-edit Find flags.
enum Option { WholeWord = 2, MatchCase = 4 };

enum class Direction { Up, Down, All };

// The first position a search may look at: the end of the first line with
// its line break, and never below 11 ("Version=2" and CR LF).
long SearchFloor(const QString &text);
// The same from the length of the text's first line (without its break).
long SearchFloorOfFirstLine(long firstLineLength);

struct Range
{
    long start = 0;
    long end = 0;
};

// Where the next search looks: from the floor to the end for a new search
// that starts from the beginning or runs in all directions; before the
// selection for Up (searched backwards, see FindText); after the selection
// otherwise.
Range SearchRange(bool newSearch, bool startFromBeginning, Direction direction, long selStart,
                  long selLength, const QString &text);
// The same from the text's length and its search floor.
Range SearchRange(bool newSearch, bool startFromBeginning, Direction direction, long selStart,
                  long selLength, long length, long floor);

// The first occurrence of what inside [start, end) (the last one when
// backward), or -1. Whole Word judges the characters around the match in the
// whole text.
long FindText(const QString &text, const QString &what, long start, long end, int options,
              bool backward = false);

// Equality as the search sees it: exact under Match Case, else ignoring case.
bool SameText(const QString &a, const QString &b, bool matchCase);

// Every occurrence inside [start, end), left to right, without overlaps.
QList<long> FindAll(const QString &text, const QString &what, long start, long end, int options);

struct ReplaceResult
{
    QString text;     // the whole text after the replacements
    int count = 0;
};
// Replaces every occurrence inside [start, end), left to right, without
// overlaps; text outside the range stays as it was.
ReplaceResult ReplaceAllInRange(const QString &text, const QString &what, const QString &with,
                                long start, long end, int options);

} // namespace modSearch
