#pragma once
// Protection: which characters of the control's text refuse user edits, and
// the character formats the control reports and gives.
//
// Protection is part of a character's look (see LineLooks), so it follows
// every change of the text, undo and redo and a held text as looks do; this
// part reads it, one way for a held text and for the document, by the lines
// of the store's index. Text inserted never inherits it. Beside it: the
// format of a character as the control shows it (its look from the looks
// layer), and the look set on an empty selection, which the next text put
// there takes.
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFormat>

#include "platform/linelooks.h"
#include "platform/textstore.h"

namespace platform {

class Protection
{
public:
    // The custom character property a protected character's format reports.
    static constexpr int Property = QTextFormat::UserProperty + 1;

    Protection(TextStore &store, LineLooks &looks);

    // ---- protection (document positions; of a held text, those it will have) ----
    // True when any character in [a, b) is protected. A line's break is
    // protected with its last character (when another line follows).
    bool rangeProtected(int a, int b) const;
    // The protection a cursor selecting the character at p reads.
    bool protectedAt(int p) const;
    // Whether a user edit that removes [a, b) and, when inserting, puts text
    // at a, may proceed.
    bool editAllowed(int a, int b, bool inserting) const;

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
    // Whether line's break is protected: its last character is, and another
    // line follows.
    bool breakProtected(long line) const;
    // The protection a cursor at document position q reads: of the character
    // before it, at a line's start of the first one of the line.
    bool cursorProtected(int q) const;

    TextStore &m_store;
    LineLooks &m_looks;
    long m_pendingPos = -1;        // where a look set on an empty selection applies
    QTextCharFormat m_pendingFormat;
};

} // namespace platform
