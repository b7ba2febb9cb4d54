#include "platform/textedits.h"
#include "platform/documentsearch.h"

#include <QTextBlock>
#include <QTextDocument>

namespace platform {

QString TextEdits::insertable(const QString &text) const
{
    QString t = TextStore::NormalizeBreaks(text);
    if (m_singleLine)
        t.remove(QLatin1Char('\n'));
    return t;
}

void TextEdits::setText(const QString &text)
{
    m_store.heldText().drop();   // a held text is replaced as a whole, never put into the document
    TextStore::OwnWrite write(m_store);
    m_store.forgetCopies();
    m_store.rewrite().line = -1;   // the whole text is replaced: pending rewrites go too
    const bool wasDeferred = m_host.selectionDeferred();
    m_store.noteWritten(true);
    // The document reads CR LF, LF and lone CR as line breaks itself, as
    // NormalizeBreaks does: no copy of a long text is needed first.
    QTextDocument *doc = m_store.document();
    doc->setPlainText(text);
    m_store.forgetPositions();
    m_store.rebuildLines();   // new text: no runs, no protection, the whole-text look
    m_host.keepSelection(0, 0);
    if (!wasDeferred)
        m_host.setViewCursor(QTextCursor(doc));
    if (m_store.inBatch())
        m_host.oweChange();
    write.end();
    m_host.raiseChange();
}

void TextEdits::replaceSel(long s, long e, const QString &text, bool canUndo)
{
    if (m_store.inBatch() && !canUndo && queueRewrite(s, e, text))
        return;
    if (m_store.held() && !canUndo && heldReplace(s, e, text))
        return;
    m_host.needDocument();
    const QString t = insertable(text);
    TextStore::OwnWrite write(m_store);
    QTextDocument *doc = m_store.document();
    // Turning recording off empties the undo stacks: inside an undo step the
    // change joins the step instead.
    const bool silence = !canUndo && doc->isUndoRedoEnabled() && !m_store.inStep();
    if (silence)
        doc->setUndoRedoEnabled(false);
    const int a = m_store.ToDocPos(s), b = m_store.ToDocPos(e);
    // The new text takes the look of the text before it, or the look set on
    // the empty selection just before; it is never protected by inheritance
    // (see LineLooks::replaceText).
    const bool pending = m_prot.pendingAt(s);
    const int look = pending ? m_prot.pendingLook(s) : -1;
    m_prot.clearPending();
    QTextCursor own;
    QTextCursor &c = m_store.writeCursor(own);
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    // (The document reports a change only when there is one.)
    const bool changes = a != b || !t.isEmpty();
    m_store.noteWritten(changes);
    c.insertText(t, QTextCharFormat());
    m_store.forgetWalkText();
    if (b - a != t.size())
        m_store.forgetLength();
    if (silence)
        doc->setUndoRedoEnabled(true);
    // A rewrite of the same length moves no position: the caches stay.
    if (b - a != t.size() || t.contains(QLatin1Char('\n')))
        m_store.forgetPositions();
    m_store.applyTextChange(a, b - a, int(t.size()), look, pending);
    const long caret = m_store.FromDocPos(c.position());
    m_host.keepSelection(caret, caret);
    if (m_store.inBatch())
        m_host.oweChange();
    if (!m_host.selectionDeferred())
        m_host.showSelection();
    write.end();
    m_host.raiseChange();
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
        || text.contains(QLatin1Char('\r')) || m_prot.pendingPos() == s || m_singleLine)
        return false;
    long line;
    int col;
    if (!m_store.mapPos(s, line, col) || col + text.size() > m_store.lineLength(line))
        return false;
    if (m_store.held()) {
        // A held text takes the rewrite as it stands: no edit is made later.
        m_store.heldText().overwrite(line, col, text);
        m_prot.dropPendingPos();
        m_host.keepSelection(e, e);
        m_host.oweChange();
        return true;
    }
    TextStore::Rewrite &r = m_store.rewrite();
    if (line != r.line) {
        m_store.flushRewrites();
        // mapPos found the line: its document position is its CR LF offset
        // less one character for each line break before it.
        r.text = m_store.walkText(line).toString();
        if (r.text.size() != m_store.lineLength(line))
            return false;
        r.line = line;
        r.pos = int(m_store.walkStart() - line);
    }
    r.text.replace(col, text.size(), text);
    m_prot.dropPendingPos();
    m_host.keepSelection(e, e);
    m_host.oweChange();
    return true;
}

long TextEdits::replaceAll(const QString &what, const QString &with, long start, long end,
                           bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return 0;
    m_host.needDocument();
    long selStart, selEnd;
    m_host.selection(selStart, selEnd);
    const long total = m_store.TextLength();
    if (end < 0 || end > total)
        end = total;
    const std::vector<DocumentMatch> found = FindAllInDocument(
        m_store.document(), what, std::max(start, 0L), end, matchCase, wholeWord);
    if (found.empty())
        return 0;
    const QString t = insertable(with);
    TextStore::OwnWrite write(m_store);
    m_store.forgetCopies();
    const int length = int(what.size());
    // From the last match to the first, so that the earlier places stay where
    // the search found them; one edit block makes them one change.
    QTextCursor c(m_store.document());
    c.beginEditBlock();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        c.setPosition(it->docPos);
        c.setPosition(it->docPos + length, QTextCursor::KeepAnchor);
        c.insertText(t, QTextCharFormat());
        m_store.applyTextChange(it->docPos, length, int(t.size()), -1, false);
    }
    m_store.noteWritten(true);
    c.endEditBlock();
    m_store.forgetPositions();
    m_host.oweChange();
    const long caret = std::min(selStart, m_store.TextLength());
    m_host.keepSelection(caret, caret);
    if (!m_host.selectionDeferred())
        m_host.showSelection();
    write.end();
    m_host.raiseChange();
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
    if (!m_store.replaceHeld(s, e, text, caret))
        return false;
    m_prot.clearPending();
    m_host.keepSelection(caret, caret);
    m_host.oweChange();
    m_host.looksChanged();
    m_host.raiseChange();
    return true;
}

void TextEdits::holdText(QString text)
{
    // A field's text, or one set inside a batch or an undo step, goes in now.
    if (m_singleLine || m_store.inBatch() || m_store.inStep()) {
        setText(text);
        return;
    }
    TextStore::OwnWrite write(m_store);
    m_store.forgetCopies();
    m_store.rewrite().line = -1;
    QTextDocument *doc = m_store.document();
    doc->setPlainText(QString());   // the document waits, empty
    m_store.hold(std::move(text));
    m_store.forgetPositions();
    m_host.keepSelection(0, 0);
    m_host.setViewCursor(QTextCursor(doc));
    m_host.oweChange();
    write.end();
    m_host.looksChanged();
    m_host.raiseChange();
}

void TextEdits::releaseText()
{
    if (!m_store.held())
        return;
    const QString text = m_store.takeHeld();
    // The document receives what the control has shown all along: no change
    // of the text is reported, and the lines, with their looks (protection
    // among them), stay.
    // Nothing of it is recorded for undo (there was nothing to undo before).
    QTextDocument *doc = m_store.document();
    const bool undo = doc->isUndoRedoEnabled();
    if (undo)
        doc->setUndoRedoEnabled(false);
    {
        const TextStore::OwnWrite write(m_store);
        const TextStore::OwnFormat format(m_store);
        doc->setPlainText(text);
    }
    m_store.forgetPositions();
    m_store.forgetCopies();
    if (!m_store.lineCountInStep())
        m_store.resyncLines(0);   // (the lines that still fit keep their looks)
    if (undo)
        doc->setUndoRedoEnabled(true);
    m_looks.setDirty();
    if (!m_host.selectionDeferred()) {
        const TextStore::OwnWrite write(m_store);
        m_host.showSelection();
    }
    m_host.looksChanged();
}

} // namespace platform
