#pragma once
// Protection: which characters of the control's document refuse user edits,
// and the character formats the control reports and gives.
//
// Protection is a character property of the document, given only between two
// cursors since the last reset, so that reads and resets far from there cost
// nothing. Text the user inserts never inherits it. Beside it: the format of
// a character as the control shows it (its look from the looks layer), and
// the look set on an empty selection, which the next text put there takes.
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFormat>

#include "platform/linelooks.h"
#include "platform/textstore.h"

class QTextDocument;

namespace platform {

class Protection
{
public:
    // The custom character property that marks protected text.
    static constexpr int Property = QTextFormat::UserProperty + 1;

    Protection(QTextDocument *doc, TextStore &store, LineLooks &looks);

    // ---- protection (document positions) ----
    // Sets or clears protection on [a, b) through c and keeps the span it was
    // given in.
    void apply(QTextCursor &c, int a, int b, bool on);
    // Clears all protection given since the last reset through c; false when
    // there was none.
    bool clearAll(QTextCursor &c);
    // The same as the control's own format writes, through the store's
    // cursor (inside a batch, the batch's).
    void give(int a, int b, bool on);
    void clearGiven();
    // The text was replaced as a whole: no protection is left.
    void forget() { m_first = m_last = QTextCursor(); }
    bool given() const { return !m_first.isNull(); }
    int spanStart() const { return m_first.position(); }
    int spanEnd() const { return m_last.position(); }
    // Whether [a, b) meets the span protection was given in.
    bool mayMeet(int a, int b) const
    {
        return given() && a < m_last.position() && b > m_first.position();
    }
    // (Of a held text, these read the protection given to it as the document
    // will have it.)
    bool rangeProtected(int a, int b) const;
    bool protectedAt(int p) const;
    // Whether a user edit that removes [a, b) and, when inserting, puts text
    // at a, may proceed.
    bool editAllowed(int a, int b, bool inserting) const;
    // The format given to text the user inserts at c: c's own, without
    // protection.
    static QTextCharFormat insertionFormat(const QTextCursor &c);
    // Makes c give that format to the text Qt's own handlers insert at it
    // (keys, input method); returns whether c changed.
    static bool unprotectInsertion(QTextCursor &c);

    // ---- formats (CR LF positions) ----
    // The look of the character at pos; at a caret, of the one before it (of
    // the first one at a line start). -1: the whole-text look.
    int lookAt(long pos, bool caret) const;
    // How the character at pos is shown: its look, its protection, and the
    // document's face and size.
    QTextCharFormat formatAt(long pos) const;
    // Merges f's colour, weight and italic into the looks of [s, e); on an
    // empty selection f waits for the next text put at s. Returns whether
    // looks were painted.
    bool mergeLooks(long s, long e, const QTextCharFormat &f);

    // The look set on an empty selection at pos, if any.
    bool pendingAt(long pos) const
    {
        return m_pendingPos == pos && !m_pendingFormat.properties().isEmpty();
    }
    long pendingPos() const { return m_pendingPos; }
    // The look new text at pos takes from the pending format, the rest from
    // the text before it.
    int pendingLook(long pos) const;
    void clearPending()
    {
        m_pendingPos = -1;
        m_pendingFormat = QTextCharFormat();
    }
    void dropPendingPos() { m_pendingPos = -1; }

private:
    bool heldCharProtected(int q) const;
    bool heldCursorProtected(int pos) const;
    bool heldRangeProtected(int a, int b) const;

    QTextDocument *m_doc;
    TextStore &m_store;
    LineLooks &m_looks;
    QTextCursor m_first, m_last;   // where protection was given (null: nowhere)
    long m_pendingPos = -1;        // where a look set on an empty selection applies
    QTextCharFormat m_pendingFormat;
};

} // namespace platform
