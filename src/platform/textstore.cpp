#include "platform/textstore.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
long crlfStart(const QTextBlock &b) { return long(b.position()) + b.blockNumber(); }

// The lengths of `count` lines of the document from `first` on.
std::vector<int> blockLengths(QTextBlock first, long count)
{
    std::vector<int> lengths;
    lengths.reserve(size_t(std::max(0L, count)));
    for (long k = 0; k < count && first.isValid(); ++k, first = first.next())
        lengths.push_back(first.length() - 1);
    return lengths;
}

// Where `count` lines whose lengths lengthOf(line) gives stop having the
// document's lengths, from the line holding pos forward and from the end
// backward: lines [first, last] of them differ (last < first: none), and
// `lengths` are the document's lines in their place.
struct Mismatch
{
    long first;
    long last;
    std::vector<int> lengths;
};
template <typename LengthOf>
Mismatch findMismatch(const QTextDocument *doc, int pos, long count, LengthOf lengthOf)
{
    const long docCount = doc->blockCount();
    QTextBlock b = doc->findBlock(pos);
    if (!b.isValid())
        b = doc->lastBlock();
    long i = std::min(long(b.blockNumber()), count);
    if (i != b.blockNumber())
        b = doc->findBlockByNumber(int(i));
    for (; i < count && i < docCount && lengthOf(i) == b.length() - 1; ++i)
        b = b.next();
    long d = docCount - 1, m = count - 1;
    for (QTextBlock e = doc->lastBlock(); d >= i && m >= i && lengthOf(m) == e.length() - 1;
         e = e.previous()) {
        --d;
        --m;
    }
    return {i, m, blockLengths(b, d - i + 1)};
}

// The lines a change of the document spans now, the text it put in being
// [pos, pos + added): their first and last block, and the numbers of those
// (f is -1 when there is no block at pos).
struct ChangedLines
{
    QTextBlock first, last;
    long f, l;
    long count() const { return l - f + 1; }
};
ChangedLines changedLines(const QTextDocument *doc, int pos, int added)
{
    const QTextBlock first = doc->findBlock(pos);
    QTextBlock last = doc->findBlock(pos + added);
    if (!last.isValid())
        last = doc->lastBlock();
    return {first, last, first.isValid() ? first.blockNumber() : -1, last.blockNumber()};
}

// How many of the index's lines the lines a change spans now were before it
// (the lines after it are as many as they were); 0 when the index cannot
// have held them.
long linesBefore(const LineLengths &index, const QTextDocument *doc, const ChangedLines &span)
{
    if (span.f < 0 || span.l < span.f)
        return 0;
    const long old = index.count() - (doc->blockCount() - span.count());
    return old >= 1 && span.f + old <= index.count() ? old : 0;
}

// The length of the text a change replaced with `added` characters, as the
// index, which has not followed the change yet, adds it up.
long removedByIndex(const LineLengths &index, const QTextDocument *doc, int added)
{
    return index.total() - (doc->characterCount() - 1) + added;
}

} // namespace

QString TextStore::NormalizeBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QChar::ParagraphSeparator))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QChar::ParagraphSeparator) {
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}

long TextStore::FromDocPos(int docPos) const
{
    if (m_held.held())
        return long(docPos) + m_held.lineOfDocPos(docPos);
    if (m_lastBlock.isValid() && m_lastBlock.document() == m_doc && docPos >= m_lastPos
        && docPos < m_lastPos + m_lastLength)
        return long(docPos) + m_lastNumber;
    QTextBlock b = m_doc->findBlock(docPos);
    if (!b.isValid())
        b = m_doc->lastBlock();
    return long(docPos) + b.blockNumber();
}

long TextStore::lineOfDocPos(int docPos, int &lineStart) const
{
    if (m_held.held()) {
        const long line = m_held.lineOfDocPos(docPos);
        lineStart = m_held.lineDocStart(line);
        return line;
    }
    QTextBlock b = m_doc->findBlock(docPos);
    if (!b.isValid())
        b = m_doc->lastBlock();
    lineStart = b.position();
    return b.blockNumber();
}

int TextStore::ToDocPos(long p) const
{
    if (m_held.held())
        return m_held.docPos(p);
    if (p <= 0)
        return 0;
    const QTextDocument *doc = m_doc;
    auto spans = [](const QTextBlock &b, long pos) {
        const long s = crlfStart(b);
        return pos >= s && pos < s + b.length() + 1;   // text, CR and LF
    };
    // The cached block's place, without walking the document's trees again.
    if (m_lastBlock.isValid() && m_lastBlock.document() == doc) {
        const long s = long(m_lastPos) + m_lastNumber;
        if (p >= s && p < s + m_lastLength + 1) {
            const long off = p - s;
            if (off <= m_lastLength - 1)
                return m_lastPos + int(off);
            const QTextBlock n = m_lastBlock.next();
            return n.isValid() ? m_lastPos + m_lastLength : m_lastPos + m_lastLength - 1;
        }
    }
    QTextBlock b = m_lastBlock;
    if (!b.isValid() || b.document() != doc || !spans(b, p)) {
        // Passes move forward through the text: walk on from the cached block
        // for a while, adding up lengths, before searching the whole document.
        QTextBlock n;
        if (b.isValid() && b.document() == doc && p > long(m_lastPos) + m_lastNumber) {
            long s = long(m_lastPos) + m_lastNumber;
            QTextBlock w = b;
            for (int steps = 0; steps < 256 && w.isValid(); ++steps) {
                const long next = s + w.length() + 1;   // the line, CR and LF
                if (p < next) {
                    n = w;
                    break;
                }
                s = next;
                w = w.next();
            }
        }
        if (n.isValid()) {
            b = n;
        } else {
            int lo = 0, hi = doc->blockCount() - 1;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (crlfStart(doc->findBlockByNumber(mid)) <= p)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            b = doc->findBlockByNumber(lo);
        }
        m_lastBlock = b;
        m_lastPos = b.position();
        m_lastNumber = b.blockNumber();
        m_lastLength = b.length();
    }
    const long off = p - crlfStart(b);
    const int len = b.length() - 1;
    if (off <= len)
        return b.position() + int(off);
    return b.next().isValid() ? b.next().position() : b.position() + len;
}

QTextBlock TextStore::BlockForLine(long line) const
{
    return m_doc->findBlockByNumber(int(line));
}

QString TextStore::Text() const
{
    if (m_held.held())
        return m_held.text();
    QString raw = m_doc->toRawText();
    if (m_rewrite.line >= 0)   // (the same length: it stands where its line is)
        raw.replace(m_rewrite.pos, m_rewrite.text.size(), m_rewrite.text);
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return raw;
}

long TextStore::TextLength() const
{
    // Inside a pass's batch only the control edits the text, and every edit
    // that changes the length forgets the figure: the pass asks for it with
    // every token, and the document counts its characters anew on each call.
    if (m_textLength >= 0)
        return m_textLength;
    if (m_held.held())
        return m_index.total() + m_index.count() - 1;
    const QTextDocument *doc = m_doc;
    const long length = long(doc->characterCount() - 1) + (doc->blockCount() - 1);
    if (m_inBatch)
        m_textLength = length;
    return length;
}

// The block of a line the walk is on, found from the one before it when the
// walk steps forward (a pass reads its lines in order). The block is kept
// only inside a batch, where only the control edits the text.
QTextBlock TextStore::walkBlock(long line) const
{
    if (m_inBatch && m_walkBlockLine >= 0 && m_walkBlock.isValid()) {
        if (m_walkBlockLine == line)
            return m_walkBlock;
        if (m_walkBlockLine + 1 == line) {
            m_walkBlock = m_walkBlock.next();
            m_walkBlockLine = m_walkBlock.isValid() ? line : -1;
            return m_walkBlock;
        }
    }
    const QTextBlock b = m_doc->findBlockByNumber(int(line));
    if (m_inBatch) {
        m_walkBlock = b;
        m_walkBlockLine = b.isValid() ? line : -1;
    }
    return b;
}

// The text of a line the walk is on. Inside a pass's batch the text is read
// from the document once, when the pass first reads a line, and kept until
// the batch ends or an edit changes a length: the document finds one line's
// text with three searches of its trees (or a cursor's selection with more),
// which a pass reading every line and word would pay again and again; the
// document's own read of its text goes at memory speed. A rewrite, which
// keeps the lengths, is written into it. (The view lasts until the next edit
// or read: callers copy what they keep.)
QStringView TextStore::walkText(long line) const
{
    const int length = m_index.length(line);
    if (m_held.held())
        return m_held.line(line);
    if (m_inBatch && m_walkText.isNull()) {
        m_walkText = m_doc->toRawText();
        // (The lines must be in step with the document to find a line in it.)
        if (m_walkText.size() != m_index.total())
            m_walkText = QString();
        else if (m_walkText.isNull())
            m_walkText = QString(u""_s);
    }
    // A line's offset in it is its CR LF offset less the breaks before it.
    if (m_inBatch && !m_walkText.isNull() && seekLine(line))
        return QStringView(m_walkText).mid(m_mapStart - line, length);
    m_lineText = walkBlock(line).text();
    return m_lineText;
}

QString TextStore::LineText(long line) const
{
    if (line < 0 || line >= m_index.count())
        return GetLine(line);
    if (line == m_rewrite.line)
        return m_rewrite.text;
    if (m_inBatch || m_held.held())
        return walkText(line).toString();
    return GetLine(line);
}

QString TextStore::GetTextRange(long start, long end) const
{
    // A range inside one line, as the passes read words: from the line found
    // along the walk, with the rewrites not yet made.
    long line;
    int col;
    if (start >= 0 && end > start && mapPos(start, line, col)
        && end <= m_mapStart + m_index.length(line)) {
        if (line == m_rewrite.line)
            return m_rewrite.text.mid(col, end - start);
        return walkText(line).mid(col, end - start).toString();
    }
    const long total = TextLength();
    if (start < 0)
        start = 0;
    if (end < 0 || end > total)
        end = total;
    if (start >= end)
        return {};
    QString out;
    out.reserve(int(end - start));
    // Adds [from, to) of a line of `length` characters, its break included
    // (whole or its LF) when the line has one and the range reaches it.
    auto addPart = [&out](QStringView text, long from, long to, bool hasBreak) {
        const long length = text.size();
        if (to <= from)
            return;
        out += text.mid(from, std::max(0L, std::min(to, length) - from));
        if (hasBreak && to > length)
            out += QStringView(u"\r\n").mid(std::max(from, length) - length,
                                              to - std::max(from, length));
    };
    if (m_held.held()) {
        long i, s;
        if (!findLine(start, i, s))
            return {};
        for (const long count = m_index.count(); i < count && s < end; ++i) {
            const long length = m_index.length(i);
            const bool hasBreak = i + 1 < count;
            addPart(m_held.line(i), std::max(start, s) - s,
                    std::min(end, s + length + (hasBreak ? 2 : 0)) - s, hasBreak);
            s += length + 2;
        }
        return out;
    }
    QTextBlock b = m_doc->findBlock(ToDocPos(start));
    // An LF offset maps to the next block; step back so its LF is included.
    if (b.isValid() && crlfStart(b) > start)
        b = b.previous();
    // The next line's offset follows from this one's: each block's place in
    // the document is looked up once, not twice per line.
    long s = b.isValid() ? crlfStart(b) : 0;
    // (The rewrites' line is counted to, only while there is one.)
    long number = m_rewrite.line >= 0 && b.isValid() ? b.blockNumber() : -1;
    for (; b.isValid() && s < end;) {
        const QString text = number >= 0 && number == m_rewrite.line ? m_rewrite.text : b.text();
        const QTextBlock next = b.next();
        const long lineEnd = s + long(text.size()) + (next.isValid() ? 2 : 0);
        addPart(text, std::max(start, s) - s, std::min(end, lineEnd) - s, next.isValid());
        s = lineEnd;
        b = next;
        if (number >= 0)
            ++number;
    }
    return out;
}

long TextStore::GetLineCount() const
{
    return m_held.held() ? m_index.count() : m_doc->blockCount();
}

long TextStore::FindInLines(const QString &what, long from) const
{
    if (what.isEmpty() || from < 0)
        return -1;
    if (m_held.held())
        return m_held.find(what, from);
    const int start = ToDocPos(from);
    QTextBlock b = m_doc->findBlock(start);
    // (The rewrites' line is counted to, only while there is one.)
    for (long number = m_rewrite.line >= 0 ? b.blockNumber() : -1; b.isValid(); b = b.next()) {
        const QString text = number >= 0 && number == m_rewrite.line ? m_rewrite.text : b.text();
        const qsizetype at = text.indexOf(what, std::max(0, start - b.position()), Qt::CaseInsensitive);
        if (at >= 0)
            return crlfStart(b) + long(at);
        if (number >= 0)
            ++number;
    }
    return -1;
}

QString TextStore::GetLine(long line) const
{
    if (line >= 0 && line == m_rewrite.line)
        return m_rewrite.text;
    if (m_held.held())
        return line >= 0 && line < m_held.lineCount() ? m_held.line(line).toString() : QString();
    const QTextBlock b = BlockForLine(line);
    return b.isValid() ? b.text() : QString();
}

// Moves the walk's line to `line` (forward from where it is, or from the
// document when that is far or behind); false when there is no such line.
bool TextStore::seekLine(long line) const
{
    const long count = m_index.count();
    if (m_mapShape != m_index.shape())
        m_mapLine = -1;   // the lines changed since: the place is lost
    m_mapShape = m_index.shape();
    if (line < 0 || line >= count)
        return false;
    if (m_mapLine < 0 || m_mapLine >= count || line < m_mapLine || line - m_mapLine > 64) {
        if (m_held.held()) {
            m_mapStart = m_held.lineStart(line);
        } else {
            const QTextBlock b = m_doc->findBlockByNumber(int(line));
            if (!b.isValid())
                return false;
            m_mapStart = crlfStart(b);
        }
    } else {
        for (long i = m_mapLine; i < line; ++i)
            m_mapStart += m_index.length(i) + 2;
    }
    m_mapLine = line;
    return true;
}

// Line and column of a CR LF position (a break's CR and LF give the column
// past the line's end). Passes move through the text line by line, so the
// search walks from the last line found before it asks the document.
bool TextStore::mapPos(long pos, long &line, int &col) const
{
    const long count = m_index.count();
    if (count == 0 || pos < 0)
        return false;
    if (m_mapShape != m_index.shape())
        m_mapLine = -1;   // the lines changed since: the place is lost
    m_mapShape = m_index.shape();
    long i = m_mapLine, start = m_mapStart;
    bool known = i >= 0 && i < count;
    // (A pass reads continuation lines before it colours the line they
    // continue: the walk also steps back.)
    for (int steps = 0; known && pos < start; ++steps) {
        if (i == 0 || steps == 64) {
            known = false;
        } else {
            --i;
            start -= m_index.length(i) + 2;
        }
    }
    if (!known && (!findLine(pos, i, start) || i >= count))
        return false;
    for (int steps = 0; pos >= start + m_index.length(i) + 2; ++steps) {
        if (i + 1 >= count) {
            break;
        }
        if (steps == 64) {
            if (!findLine(pos, i, start) || i >= count)
                return false;
            break;
        }
        start += m_index.length(i) + 2;
        ++i;
    }
    m_mapLine = i;
    m_mapStart = start;
    line = i;
    col = int(std::min<long>(pos - start, m_index.length(i)));
    return true;
}

// The line holding CR LF position pos (a break's CR and LF belong to the line
// they end) and its offset: from the document, or from the held lines.
bool TextStore::findLine(long pos, long &line, long &start) const
{
    if (m_held.held())
        return m_held.findLine(pos, line, start);
    QTextBlock b = m_doc->findBlock(ToDocPos(pos));
    if (b.isValid() && crlfStart(b) > pos)   // an LF offset: the document's next line
        b = b.previous();
    if (!b.isValid())
        return false;
    line = b.blockNumber();
    start = crlfStart(b);
    return true;
}

long TextStore::LineFromChar(long charPos) const
{
    if (m_held.held())
        return m_held.lineOfDocPos(m_held.docPos(charPos));
    return m_doc->findBlock(ToDocPos(charPos)).blockNumber();
}

long TextStore::LineIndex(long line) const
{
    if (m_held.held())
        return line < m_held.lineCount() ? m_held.lineStart(line) : -1;
    const QTextBlock b = BlockForLine(line);
    return b.isValid() ? crlfStart(b) : -1;
}

long TextStore::LineLength(long charPos) const
{
    if (m_held.held())
        return m_index.length(m_held.lineOfDocPos(m_held.docPos(charPos)));
    const QTextBlock b = m_doc->findBlock(ToDocPos(charPos));
    return b.isValid() ? b.length() - 1 : 0;
}

// ---- a held text --------------------------------------------------------------

void TextStore::hold(QString text)
{
    std::vector<int> lengths;
    m_held.hold(std::move(text), lengths);
    m_index.reset(lengths, m_held.docLength());
    m_observer.reread(0, lengths);
    forgetWalk();
    forgetCopies();
    m_lastBlock = QTextBlock();
}

QString TextStore::takeHeld()
{
    QString text = m_held.take();
    m_lastBlock = QTextBlock();
    forgetCopies();
    return text;
}

bool TextStore::replaceHeld(long s, long e, const QString &text, long &caret)
{
    const long first = m_held.lineOfDocPos(m_held.docPos(s));
    if (m_observer.carriesFrom(first))
        return false;
    std::vector<int> lengths;
    m_held.replace(s, e, text, caret, lengths);
    m_index.replace(first, m_index.count() - first, lengths, m_held.docLength());
    m_observer.reread(first, lengths);
    forgetWalk();
    forgetCopies();
    return true;
}

// ---- character-set scans ----------------------------------------------------------

namespace {

// The place (document position) where a scan from docPos stops: forward, before
// the first character whose membership differs from `over`; backward, after it.
// A block separator stands for the line break.
int scanOverDoc(const QTextDocument *doc, int docPos, const QString &set, bool over, bool forward)
{
    const bool breakIsMember = set.contains(QLatin1Char('\r')) || set.contains(QLatin1Char('\n'));
    auto member = [&](QChar c) { return set.contains(c); };
    QTextBlock b = doc->findBlock(docPos);
    if (!b.isValid())
        b = doc->lastBlock();
    if (forward) {
        while (b.isValid()) {
            const QString t = b.text();
            for (int i = std::max(0, docPos - b.position()); i < t.size(); ++i)
                if (member(t.at(i)) != over)
                    return b.position() + i;
            if (!b.next().isValid())
                return b.position() + int(t.size());
            if (breakIsMember != over)
                return b.position() + int(t.size());
            b = b.next();
            docPos = b.position();
        }
        return docPos;
    }
    int q = std::min(docPos, b.position() + int(b.text().size()));
    QString t = b.text();
    while (q > 0) {
        if (q == b.position()) {
            // The character before a block's start is the previous line's break.
            if (breakIsMember != over)
                return q;
            b = b.previous();
            t = b.text();
            q = b.position() + int(t.size());
            continue;
        }
        if (member(t.at(q - 1 - b.position())) != over)
            return q;
        --q;
    }
    return 0;
}

} // namespace

int TextStore::scanOver(int docPos, const QString &set, bool over, bool forward) const
{
    return scanOverDoc(m_doc, docPos, set, over, forward);
}

// ---- edit blocks and the control's own writes --------------------------------

void TextStore::openBatchBlock()
{
    m_batchCursor = QTextCursor(m_doc);
    m_batchCursor.beginEditBlock();
}

void TextStore::closeBatchBlock()
{
    // The coalesced change at the end of the block is ours, and so is any
    // move of the visible cursor it reports.
    {
        const OwnFormat format(*this);
        const OwnWrite write(*this);
        m_batchCursor.endEditBlock();
    }
    m_batchCursor = QTextCursor();
}

QTextCursor &TextStore::writeCursor(QTextCursor &own)
{
    return m_inBatch && !m_batchCursor.isNull() ? m_batchCursor : (own = QTextCursor(m_doc));
}

void TextStore::flushRewrites()
{
    if (m_rewrite.line < 0)
        return;
    const long line = m_rewrite.line;
    m_rewrite.line = -1;
    QTextCursor &c = m_batchCursor;
    if (c.isNull())
        return;
    const OwnWrite write(*this);
    noteWritten(true);
    // The whole line in one piece is the cheapest edit (no fragment is
    // split). Its looks, protection included, stay: the length is the same.
    c.setPosition(m_rewrite.pos);
    c.setPosition(m_rewrite.pos + int(m_rewrite.text.size()), QTextCursor::KeepAnchor);
    c.insertText(m_rewrite.text, QTextCharFormat());
    setWalkText(line, m_rewrite.text);
}

// ---- the line index ------------------------------------------------------------

bool TextStore::lineCountInStep() const
{
    const size_t count = size_t(m_doc->blockCount());
    return size_t(m_index.count()) == count && size_t(m_observer.count()) == count;
}

void TextStore::rebuildLines()
{
    const std::vector<int> lengths = blockLengths(m_doc->begin(), m_doc->blockCount());
    m_index.reset(lengths, m_doc->characterCount() - 1);
    m_observer.reset(lengths);
    forgetWalk();
    forgetCopies();
    if (m_host)
        m_host->looksChanged();
}

// Keeps the runs in step with a change of the text: document range
// [pos, pos + removed) became [pos, pos + added). Runs before and after the
// change stay where the text is; the new text takes `look` when given, else
// the look of the character before it (of the first character at a line
// start). A change that keeps the length of a single line keeps every look
// where it was: a rewrite in another letter case, or a format-only change.
void TextStore::applyTextChange(int pos, int removed, int added, int look, bool lookGiven)
{
    forgetWalk();
    forgetCopies();
    const ChangedLines span = changedLines(m_doc, pos, added);
    const long oldSpan = linesBefore(m_index, m_doc, span);
    // A change the lines cannot have held is read again from where it
    // starts; the lines it did not touch keep their looks (protection too).
    if (oldSpan < 1) {
        resyncLines(pos);
        return;
    }
    // The new lengths of the lines the change spans now.
    const std::vector<int> lengths = blockLengths(span.first, span.count());
    if (!m_observer.replaceText(span.f, pos - span.first.position(), removed, added, lengths,
                                pos + added - span.last.position(), m_doc->blockCount(), look,
                                lookGiven)) {
        resyncLines(pos);
        return;
    }
    m_index.replace(span.f, oldSpan, lengths, m_doc->characterCount() - 1);
    if (m_host)
        m_host->looksChanged();
}

// Follows a change the document reported that the control's own operations
// did not make as it happened: typing, undo and redo, or the merged change
// reported when an edit block closes (an undo step, or a block a caller
// opened on the document). The control's own edits inside a block have kept
// the runs in step already: when every line the change spans still has the
// length of its line in the document, the runs stay as they are (looks given
// inside the block included). Returns whether the lines had to change.
bool TextStore::followChange(int pos, int removed, int added)
{
    // A change that reaches the end of the last line is reported with the
    // document's closing separator counted on both sides (an input method's
    // commit there: one character added is reported as one removed, two
    // added). What changed is the text before it.
    const int over = pos + added - (m_doc->characterCount() - 1);
    if (over > 0) {
        added = std::max(0, added - over);
        removed = std::max(0, removed - over);
    }
    if (m_observer.replay()) {
        // The looks are those of the other side of the undo; the index
        // follows the text.
        followIndex(pos, removed, added);
        if (!linesInStep(pos, pos + added))
            resyncLines(pos);
        if (m_host)
            m_host->looksChanged();
        return true;
    }
    if (linesInStep(pos, pos + added)) {
        // The lines the change spans are shown again.
        const ChangedLines span = changedLines(m_doc, pos, added);
        if (span.f >= 0)
            m_observer.linesChanged(span.f, span.l);
        else
            m_observer.linesChanged(0, -1);
        if (m_host)
            m_host->looksChanged();
        return false;
    }
    // The lines as they were before the change add up to the text before it:
    // the change is one the runs have not seen, and moves them.
    if (removedByIndex(m_index, m_doc, added) == removed)
        applyTextChange(pos, removed, added, -1, false);
    else
        resyncLines(pos);   // edits of the control's own and others', merged
    return true;
}

// Whether the lines hold as many lines as the document and, over document
// positions [from, to], each has the length of its line.
bool TextStore::linesInStep(int from, int to) const
{
    const QTextDocument *doc = m_doc;
    if (!lineCountInStep())
        return false;
    // (Positions and numbers are counted along: asking a block for them
    // searches the document's trees.)
    QTextBlock b = doc->findBlock(from);
    for (long pos = b.position(), i = b.blockNumber(); b.isValid() && pos <= to; b = b.next(), ++i) {
        if (m_index.length(i) != b.length() - 1 || m_observer.length(i) != b.length() - 1)
            return false;
        pos += b.length();
    }
    return true;
}

// The lines from the one holding pos on no longer match the document in a
// way one change explains: edits made through the document directly, in the
// same edit block as the control's own. Lines that still have their length,
// from that line forward and from the end backward, keep their runs; the
// lines between are read again and take the look before them, the first of
// them keeping the runs of its text before pos, which did not change. So
// protection stays wherever the text is as it was.
void TextStore::resyncLines(int pos)
{
    pos = std::clamp(pos, 0, m_doc->characterCount() - 1);
    const Mismatch looks =
        findMismatch(m_doc, pos, m_observer.count(), [this](long line) { return m_observer.length(line); });
    const QTextBlock at = m_doc->findBlock(pos);
    const int keep = at.isValid() && at.blockNumber() == looks.first ? pos - at.position() : 0;
    m_observer.replaceLines(looks.first, looks.last, looks.lengths, keep);
    resyncIndex(pos);
    forgetWalk();
    forgetCopies();
    if (m_host)
        m_host->looksChanged();
}

// The index follows a change of the text the document reported: document
// range [pos, pos + removed) became [pos, pos + added).
void TextStore::followIndex(int pos, int removed, int added)
{
    const ChangedLines span = changedLines(m_doc, pos, added);
    const long oldSpan = linesBefore(m_index, m_doc, span);
    if (removedByIndex(m_index, m_doc, added) != removed || oldSpan < 1) {
        resyncIndex(pos);
        return;
    }
    m_index.replace(span.f, oldSpan, blockLengths(span.first, span.count()),
                    m_doc->characterCount() - 1);
    forgetWalk();
    forgetCopies();
}


// The index from the line holding pos on read again where it no longer has
// the document's lengths (from there forward and from the end backward, the
// lines that still have their length stay).
void TextStore::resyncIndex(int pos)
{
    const Mismatch index =
        findMismatch(m_doc, pos, m_index.count(), [this](long line) { return m_index.length(line); });
    m_index.replace(index.first, std::max(0L, index.last - index.first + 1), index.lengths,
                    m_doc->characterCount() - 1);
    forgetWalk();
    forgetCopies();
}

} // namespace platform
