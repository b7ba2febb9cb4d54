#pragma once
// Search over a document's lines, in the control's CR LF positions (a line
// break counts two characters), without putting the whole text together:
// each line is read and searched on its own. Matches never span a line break;
// a search text holding one is looked for in the whole text instead. Whole
// words are judged as in the whole text (a line's break is no word
// character). Ranges are half-open [start, end).
#include <QString>
#include <vector>

class QTextDocument;

namespace platform {

struct DocumentMatch
{
    long pos;      // CR LF position
    int docPos;    // the document's own position
};

// The first occurrence of what inside [start, end) (the last one when
// backward), or -1.
long FindInDocument(const QTextDocument *doc, const QString &what, long start, long end,
                    bool matchCase, bool wholeWord, bool backward = false);

// Every occurrence inside [start, end), left to right, without overlaps.
std::vector<DocumentMatch> FindAllInDocument(const QTextDocument *doc, const QString &what,
                                             long start, long end, bool matchCase, bool wholeWord);

} // namespace platform
