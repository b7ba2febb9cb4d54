#include "platform/textedits.h"
#include "platform/documentsearch.h"

#include <QTextBlock>
#include <QTextDocument>

namespace platform {

void TextEdits::setText(const QString &text)
{
    m_store.dropHeld();   // a held text is replaced as a whole, never put into the document
    Depth op(m_st.ops);
    m_store.forgetCopies();
    m_store.rewrite().line = -1;   // the whole text is replaced: pending rewrites go too
    const bool wasDeferred = m_hooks.deferred();
    if (m_st.stepDepth > 0)
        m_st.stepText = true;
    m_st.heldOwn = true;
    // The document reads CR LF, LF and lone CR as line breaks itself, as
    // NormalizeBreaks does: no copy of a long text is needed first.
    m_doc->setPlainText(text);
    m_store.forgetPositions();
    rebuildLines();   // new text: no runs, the whole-text look
    m_prot.forget();
    m_st.selStart = m_st.selEnd = 0;
    if (!wasDeferred)
        m_hooks.caretToStart();
    if (m_st.batchDepth > 0)
        m_st.textChangePending = true;
    op.end();
    m_hooks.notify();
}

void TextEdits::replaceSel(long s, long e, const QString &text, bool canUndo)
{
    if (m_st.batchDepth > 0 && !canUndo && queueRewrite(s, e, text))
        return;
    if (m_store.held() && !canUndo && heldReplace(s, e, text))
        return;
    flushRewrites();   // (a held text goes into the document)
    QString t = TextStore::NormalizeBreaks(text);
    if (m_st.singleLine)
        t.remove(QLatin1Char('\n'));
    Depth op(m_st.ops);
    QTextDocument *doc = m_doc;
    // Turning recording off empties the undo stacks: inside an undo step the
    // change joins the step instead.
    const bool silence = !canUndo && doc->isUndoRedoEnabled() && m_st.stepDepth == 0;
    if (silence)
        doc->setUndoRedoEnabled(false);
    const int a = m_store.ToDocPos(s), b = m_store.ToDocPos(e);
    // The new text takes the look of the text before it, or the look set on
    // the empty selection just before; it is never protected by inheritance
    // (it gets no character format at all).
    const bool pending = m_prot.pendingAt(s);
    const int look = pending ? m_prot.pendingLook(s) : -1;
    m_prot.clearPending();
    QTextCursor own;
    QTextCursor &c = m_st.batchDepth > 0 ? m_st.batchCursor : (own = QTextCursor(doc));
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    // (The document reports a change only when there is one.)
    const bool changes = a != b || !t.isEmpty();
    m_st.heldOwn = m_st.heldOwn || changes;
    m_st.stepText = m_st.stepText || (changes && m_st.stepDepth > 0);
    c.insertText(t, QTextCharFormat());
    m_store.forgetWalkText();
    if (b - a != t.size())
        m_store.forgetLength();
    if (silence)
        doc->setUndoRedoEnabled(true);
    // A rewrite of the same length moves no position: the caches stay.
    if (b - a != t.size() || t.contains(QLatin1Char('\n')))
        m_store.forgetPositions();
    applyTextChange(a, b - a, int(t.size()), look, pending);
    const long caret = m_store.FromDocPos(c.position());
    m_st.selStart = m_st.selEnd = caret;
    if (m_st.batchDepth > 0)
        m_st.textChangePending = true;
    if (!m_hooks.deferred())
        m_hooks.showSelection();
    op.end();
    m_hooks.notify();
}

// A pass rewrites words in their canonical letter case, often several in one
// line. Inside a batch, a rewrite that keeps the length and stays in one line
// is gathered with the others of its line and made as one edit of the
// document when the pass moves to another line, or anything reads or edits
// the text: a change of the document costs the same for one word as for the
// whole line.
bool TextEdits::queueRewrite(long s, long e, const QString &text)
{
    if (e - s != text.size() || text.isEmpty() || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')) || m_prot.pendingPos() == s || m_st.singleLine)
        return false;
    long line;
    int col;
    if (!m_store.mapPos(s, line, col) || col + text.size() > m_looks.lines()[size_t(line)].length)
        return false;
    if (m_store.held()) {
        // A held text takes the rewrite as it stands: no edit is made later.
        m_store.heldOverwrite(line, col, text);
        m_prot.dropPendingPos();
        m_st.selStart = m_st.selEnd = e;
        m_st.textChangePending = true;
        return true;
    }
    if (line != m_store.rewrite().line) {
        flushRewrites();
        // mapPos found the line: its document position is its CR LF offset
        // less one character for each line break before it.
        m_store.rewrite().text = m_store.walkText(line).toString();
        if (m_store.rewrite().text.size() != m_looks.lines()[size_t(line)].length)
            return false;
        m_store.rewrite().line = line;
        m_store.rewrite().pos = int(m_store.walkStart() - line);
        m_store.rewrite().from = col;
        m_store.rewrite().to = col + int(text.size());
    } else {
        m_store.rewrite().from = std::min(m_store.rewrite().from, col);
        m_store.rewrite().to = std::max(m_store.rewrite().to, col + int(text.size()));
    }
    m_store.rewrite().text.replace(col, text.size(), text);
    m_prot.dropPendingPos();
    m_st.selStart = m_st.selEnd = e;
    m_st.textChangePending = true;
    return true;
}

void TextEdits::flushRewrites() const
{
    if (m_store.held())
        m_hooks.release();
    if (m_store.rewrite().line < 0)
        return;
    // (The shared state is the widget's: a read that flushes changes it.)
    const long line = m_store.rewrite().line;
    m_store.rewrite().line = -1;
    QTextCursor &c = m_st.batchCursor;
    if (c.isNull())
        return;
    const Depth op(m_st.ops);
    // The whole line in one piece is the cheapest edit (no fragment is split),
    // unless protected text may be in it: that keeps its own characters.
    const int len = int(m_store.rewrite().text.size());
    const bool whole = !m_prot.mayMeet(m_store.rewrite().pos, m_store.rewrite().pos + len);
    const int from = whole ? 0 : m_store.rewrite().from, to = whole ? len : m_store.rewrite().to;
    c.setPosition(m_store.rewrite().pos + from);
    c.setPosition(m_store.rewrite().pos + to, QTextCursor::KeepAnchor);
    m_st.heldOwn = true;
    if (m_st.stepDepth > 0)
        m_st.stepText = true;
    c.insertText(m_store.rewrite().text.mid(from, to - from), QTextCharFormat());
    m_store.setWalkText(line, m_store.rewrite().text);
}

long TextEdits::replaceAll(const QString &what, const QString &with, long start, long end,
                           bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return 0;
    if (m_store.held())
        m_hooks.release();
    flushRewrites();
    const long total = m_store.TextLength();
    if (end < 0 || end > total)
        end = total;
    const std::vector<DocumentMatch> found = FindAllInDocument(
        m_doc, what, std::max(start, 0L), end, matchCase, wholeWord);
    if (found.empty())
        return 0;
    QString t = TextStore::NormalizeBreaks(with);
    if (m_st.singleLine)
        t.remove(QLatin1Char('\n'));
    Depth op(m_st.ops);
    m_store.forgetCopies();
    const int length = int(what.size());
    // From the last match to the first, so that the earlier places stay where
    // the search found them; one edit block makes them one change.
    QTextCursor c(m_doc);
    c.beginEditBlock();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        c.setPosition(it->docPos);
        c.setPosition(it->docPos + length, QTextCursor::KeepAnchor);
        c.insertText(t, QTextCharFormat());
        applyTextChange(it->docPos, length, int(t.size()), -1, false);
    }
    m_st.heldOwn = true;
    if (m_st.stepDepth > 0)
        m_st.stepText = true;
    c.endEditBlock();
    m_store.forgetPositions();
    m_st.textChangePending = true;
    m_st.selStart = m_st.selEnd = std::min(m_st.selStart, m_store.TextLength());
    if (!m_hooks.deferred())
        m_hooks.showSelection();
    op.end();
    m_hooks.notify();
    return long(found.size());
}

// Replaces CR LF range [s, e) of a held text (not undoable: nothing has been
// put into the document yet). Looks or protection after the change would
// have to move with it, and a look set for the new text must be given: the
// document takes those (false).
bool TextEdits::heldReplace(long s, long e, const QString &text)
{
    if (m_prot.pendingAt(s))
        return false;
    long caret;
    if (!m_store.heldReplace(s, e, text, caret))
        return false;
    m_prot.clearPending();
    m_st.selStart = m_st.selEnd = caret;
    m_st.textChangePending = true;
    m_hooks.repaint();
    m_hooks.notify();
    return true;
}

void TextEdits::rebuildLines()
{
    std::vector<int> lengths;
    lengths.reserve(size_t(m_doc->blockCount()));
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
        lengths.push_back(b.length() - 1);
    m_looks.reset(lengths);
    m_looks.setLinesLength(m_doc->characterCount() - 1);
    m_store.forgetWalk();
    m_store.forgetCopies();
    m_hooks.repaint();
}

// Keeps the runs in step with a change of the text: document range
// [pos, pos + removed) became [pos, pos + added). Runs before and after the
// change stay where the text is; the new text takes `look` when given, else
// the look of the character before it (of the first character at a line
// start). A change that keeps the length of a single line keeps every look
// where it was: a rewrite in another letter case, or a format-only change.
void TextEdits::applyTextChange(int pos, int removed, int added, int look, bool lookGiven)
{
    QTextDocument *doc = m_doc;
    m_store.forgetWalk();
    m_store.forgetCopies();
    const QTextBlock first = doc->findBlock(pos);
    QTextBlock lastBlock = doc->findBlock(pos + added);
    if (!lastBlock.isValid())
        lastBlock = doc->lastBlock();
    const long f = first.isValid() ? first.blockNumber() : -1, l = lastBlock.blockNumber();
    if (f < 0 || l < f) {
        rebuildLines();
        return;
    }
    // The new lengths of the lines the change spans now.
    std::vector<int> lengths;
    lengths.reserve(size_t(l - f + 1));
    QTextBlock b = first;
    for (long i = f; i <= l; ++i, b = b.next())
        lengths.push_back(b.length() - 1);
    if (!m_looks.replaceText(f, pos - first.position(), removed, added, lengths,
                             pos + added - lastBlock.position(), doc->blockCount(), look,
                             lookGiven)) {
        rebuildLines();
        return;
    }
    m_hooks.repaint();
}

// Follows a change the document reported that the control's own operations
// did not make as it happened: typing, undo and redo, or the merged change
// reported when an edit block closes (an undo step, or a block a caller
// opened on the document). The control's own edits inside a block have kept
// the runs in step already: when every line the change spans still has the
// length of its line in the document, the runs stay as they are (looks given
// inside the block included). Returns whether the lines had to change.
bool TextEdits::followChange(int pos, int removed, int added)
{
    if (m_looks.replay()) {
        if (!linesInStep(pos, pos + added))
            resyncLines(pos);
        m_looks.setDirty();
        m_hooks.repaint();
        return true;
    }
    if (linesInStep(pos, pos + added)) {
        QTextBlock b = m_doc->findBlock(pos);
        for (long at = b.position(), i = b.blockNumber(); b.isValid() && at <= pos + added;
             b = b.next(), ++i) {
            m_looks.lines()[size_t(i)].stale = true;
            at += b.length();
        }
        m_looks.setDirty();
        m_hooks.repaint();
        return false;
    }
    // The lines as they were before the change add up to the text before it:
    // the change is one the runs have not seen, and moves them.
    const long before = m_looks.linesLength() - (m_doc->characterCount() - 1) + added;
    if (before == removed)
        applyTextChange(pos, removed, added, -1, false);
    else
        resyncLines(pos);   // edits of the control's own and others', merged
    return true;
}

// Whether the lines hold as many lines as the document and, over document
// positions [from, to], each has the length of its line.
bool TextEdits::linesInStep(int from, int to) const
{
    const QTextDocument *doc = m_doc;
    if (long(m_looks.lines().size()) != doc->blockCount())
        return false;
    // (Positions and numbers are counted along: asking a block for them
    // searches the document's trees.)
    QTextBlock b = doc->findBlock(from);
    for (long pos = b.position(), i = b.blockNumber(); b.isValid() && pos <= to; b = b.next(), ++i) {
        if (m_looks.lines()[size_t(i)].length != b.length() - 1)
            return false;
        pos += b.length();
    }
    return true;
}

// The lines from the one holding pos on no longer match the document in a
// way one change explains: edits made through the document directly, in the
// same edit block as the control's own. Lines that still have their length,
// from that line forward and from the end backward, keep their runs; the
// lines between are read again and take the look before them.
void TextEdits::resyncLines(int pos)
{
    QTextDocument *doc = m_doc;
    const long docCount = doc->blockCount(), count = m_looks.count();
    QTextBlock b = doc->findBlock(pos);
    if (!b.isValid())
        b = doc->lastBlock();
    long i = b.blockNumber();
    if (i > count) {
        rebuildLines();
        return;
    }
    for (; i < count && i < docCount && m_looks.length(i) == b.length() - 1; ++i)
        b = b.next();
    long d = docCount - 1, m = count - 1;
    for (QTextBlock e = doc->lastBlock(); d >= i && m >= i && m_looks.length(m) == e.length() - 1;
         e = e.previous()) {
        --d;
        --m;
    }
    std::vector<int> lengths;
    lengths.reserve(size_t(std::max(0L, d - i + 1)));
    for (long k = i; k <= d; ++k, b = b.next())
        lengths.push_back(b.length() - 1);
    m_looks.replaceLines(i, m, lengths);
    m_looks.setLinesLength(doc->characterCount() - 1);
    m_store.forgetWalk();
    m_store.forgetCopies();
    m_hooks.repaint();
}

} // namespace platform
