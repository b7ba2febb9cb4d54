#pragma once
// The one text search of the program: the rich-edit control's Find and the
// find dialog's searches both judge matches here. Positions are indexes into
// the text given; the range is half-open [start, end). "Whole word" looks at
// the characters around the match in the whole text, not at the edges of the
// range: a range that starts inside a word does not make a word of its end.
#include <QString>

namespace platform {

// Whether a match at pos of length len stands as a whole word in text (its
// neighbours are no letter, digit or "_").
bool IsWholeWord(const QString &text, long pos, long len);

// The first occurrence of what inside [start, end) (the last one when
// backward), or -1.
long FindInText(const QString &text, const QString &what, long start, long end, bool matchCase,
                bool wholeWord, bool backward = false);

} // namespace platform
