#include "platform/documentsearch.h"

#include <QTextBlock>
#include <QTextDocument>

#include "platform/textsearch.h"

namespace platform {

namespace {

long crlfStart(const QTextBlock &b) { return long(b.position()) + b.blockNumber(); }

// The line holding CR LF position pos (its break's CR and LF belong to it),
// and its CR LF start.
QTextBlock lineAt(const QTextDocument *doc, long pos, long &start)
{
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (crlfStart(doc->findBlockByNumber(mid)) <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    start = b.isValid() ? crlfStart(b) : 0;
    return b;
}

bool hasBreak(const QString &what)
{
    return what.contains(QLatin1Char('\r')) || what.contains(QLatin1Char('\n'))
           || what.contains(QChar::ParagraphSeparator);
}

QString wholeText(const QTextDocument *doc)
{
    QString text = doc->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

// Walks the lines that reach into [start, end), first to last, and calls
// visit(text, crlfStart, docStart, from, to) with the part of each line in
// the range; visit returns false to stop.
template <typename Visit>
void forEachLine(const QTextDocument *doc, long start, long end, Visit visit)
{
    long s = 0;
    QTextBlock b = lineAt(doc, start, s);
    long docStart = b.isValid() ? b.position() : 0;
    for (; b.isValid() && s < end; b = b.next()) {
        const QString text = b.text();
        const long length = text.size();
        const long from = std::max(start - s, 0L), to = std::min(end - s, length);
        if (from < to && !visit(text, s, docStart, from, to))
            return;
        s += length + 2;
        docStart += length + 1;
    }
}

} // namespace

long FindInDocument(const QTextDocument *doc, const QString &what, long start, long end,
                    bool matchCase, bool wholeWord, bool backward)
{
    if (!doc || what.isEmpty())
        return -1;
    start = std::max(start, 0L);
    if (start >= end)
        return -1;
    if (hasBreak(what))
        return FindInText(wholeText(doc), what, start, end, matchCase, wholeWord, backward);
    if (!backward) {
        long found = -1;
        forEachLine(doc, start, end, [&](const QString &text, long s, long, long from, long to) {
            const long at = FindInText(text, what, from, to, matchCase, wholeWord);
            if (at >= 0)
                found = s + at;
            return found < 0;
        });
        return found;
    }
    // Backward: from the line holding the range's last character up.
    long s = 0;
    for (QTextBlock b = lineAt(doc, end - 1, s); b.isValid(); ) {
        const QString text = b.text();
        const long length = text.size();
        if (s + length <= start)
            break;
        const long from = std::max(start - s, 0L), to = std::min(end - s, length);
        if (from < to) {
            const long at = FindInText(text, what, from, to, matchCase, wholeWord, true);
            if (at >= 0)
                return s + at;
        }
        b = b.previous();
        if (b.isValid())
            s -= long(b.length()) + 1;   // its text, CR and LF
    }
    return -1;
}

std::vector<DocumentMatch> FindAllInDocument(const QTextDocument *doc, const QString &what,
                                             long start, long end, bool matchCase, bool wholeWord)
{
    std::vector<DocumentMatch> found;
    if (!doc || what.isEmpty() || std::max(start, 0L) >= end)
        return found;
    start = std::max(start, 0L);
    const long size = what.size();
    if (hasBreak(what)) {
        // The document's position of a CR LF position follows from the line
        // breaks before it, each one character fewer.
        const QString text = wholeText(doc);
        long breaks = 0, counted = 0;
        for (long at = FindInText(text, what, start, end, matchCase, wholeWord); at >= 0;
             at = FindInText(text, what, at + size, end, matchCase, wholeWord)) {
            breaks += QStringView(text).mid(counted, at - counted).count(u'\n');
            counted = at;
            found.push_back(DocumentMatch{at, int(at - breaks)});
        }
        return found;
    }
    // Every match of a range is found in one read of the document's text (one
    // separator per line break), which this call lets go of when it returns:
    // reading a long range line by line costs three searches of the
    // document's trees per line.
    auto docPos = [doc](long pos, long &line) {
        long s = 0;
        const QTextBlock b = lineAt(doc, pos, s);
        line = b.blockNumber();
        return b.isValid() ? long(b.position()) + std::min(pos - s, long(b.length())) : 0L;
    };
    long firstLine = 0, lastLine = 0;
    const long from = docPos(start, firstLine), to = docPos(end, lastLine);
    const QString raw = doc->toRawText();
    // The line breaks before the place counted last: at first, the lines
    // before the one holding from.
    const QTextBlock first = doc->findBlock(int(from));
    long counted = from, breaks = first.isValid() ? first.blockNumber() : firstLine;
    for (long at = FindInText(raw, what, from, to, matchCase, wholeWord); at >= 0;
         at = FindInText(raw, what, at + size, to, matchCase, wholeWord)) {
        breaks += QStringView(raw).mid(counted, at - counted).count(QChar::ParagraphSeparator);
        counted = at;
        found.push_back(DocumentMatch{at + breaks, int(at)});
    }
    return found;
}

} // namespace platform
