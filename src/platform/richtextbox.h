#pragma once
// RichTextBox: the editor's rich-edit control, over QPlainTextEdit.
//
// Contract
// - Positions are 0-based offsets into the text as callers see it, in which a
//   line break counts two characters (CR LF). A CR offset maps to the end of its
//   line, an LF offset to the start of the next line. Text read through the
//   control has "\r\n" between lines; text written into it may use CR LF, LF or
//   lone CR. One line is one QTextBlock; nothing wraps.
// - Looks (colour, bold, italic) are the control's display layer, not part of
//   the text: the control keeps per line the style runs it was given and draws
//   the lines on screen in them.
//   Text typed or inserted takes the look set on the empty selection, else
//   the look of the text before it (of the first character at a line start);
//   text outside every run has the whole-text look. Undo and redo bring back
//   the looks of the lines each step changed (an undo step carries their
//   style runs); copy and save are plain text.
// - Protection is a property of a character's look (it follows the text,
//   undo and redo as looks do; text inserted never inherits it, a rewrite of
//   the same length keeps it; CharFormatAt reports it as
//   Protection::Property). Protected text is refused to every
//   user edit, all through the user's edge (UserEdge): every key binding the
//   edit honours, the input method, paste, cut, delete and drop, and the
//   commands that write as the user (UserReplaceSel, UserReplaceRange,
//   UserDelete); a drag of it is a copy, wherever it is dropped;
//   programmatic edits (Text, SelText, ReplaceSel) still work. Alt with a character types nothing (a menu
//   key); AltGr types.
// - Batches: BatchGuard opens one edit block for a whole colouring pass (undo
//   recording off, unless an UndoStep is open). Inside a batch, or while the
//   selection is hidden, selection changes are kept logically and shown when
//   the batch ends, so no per-token relayout or scroll happens. SetRedraw is
//   repaint only and idempotent.
// - Undo steps: UndoStep makes everything done while it lives (text, looks,
//   batches, passes) one undo step of the document. It is the way for a caller
//   to join edits and their looks. Looks given inside any edit block, the
//   control's own or one a caller opened on the document, are kept when the
//   block closes.
// - Notifications: Change (text changes only, never format-only changes) and
//   SelChange are raised only while their bits are in the event mask.
// - The modified flag of a document is the application's, not QTextDocument's.
#include <QColor>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <vector>

#include "platform/controlhost.h"
#include "platform/editblocks.h"
#include "platform/formats.h"
#include "platform/linelooks.h"
#include "platform/looksdisplay.h"
#include "platform/protection.h"
#include "platform/textedits.h"
#include "platform/textstore.h"
#include "platform/textview.h"
#include "platform/useredge.h"

namespace platform {
struct KeyEdit;
}

class RichTextBox : public platform::PlainTextView,
                    private platform::ControlHost,
                    private platform::LineLooks::UndoItems,
                    private platform::UserView
{
    Q_OBJECT
public:
    // Event mask bits, as the notification mask carries them.
    static constexpr long ENM_CHANGE = 0x1;
    static constexpr long ENM_SELCHANGE = 0x80000;

    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    // Whole text, lines joined by CR LF. Setting it replaces everything
    // (undoable only as one step; protection does not apply).
    QString Text() const;
    void setText(const QString &text);
    long TextLength() const;           // in CR LF positions

    // Text that a colouring pass colours next (a file being opened): the
    // control holds it instead of putting it into the document, and the
    // document receives it once, as the pass leaves it, when the pass's batch
    // ends, so the pass's letter-case rewrites cost no edits of the document.
    // Until then reads, the selection, looks, protection and the pass's own
    // edits work on the held text; anything else (typing, the clipboard,
    // undo, a search, a caller's undo step) puts the text into the document
    // first. A held text is not painted.
    // (A text handed over with std::move is turned into the held one in place.)
    void HoldText(QString text);
    void ReleaseText();                // puts a held text into the document now
    bool TextHeld() const { return m_store.held(); }
    // Where `what` (no line break in it) first stands in the text from CR LF
    // position `from` on, in any letter case, or -1; read line by line, never
    // copying the whole text.
    long FindInLines(const QString &what, long from = 0) const;

    // Selection (CR LF positions). SetSel(0, -1) selects everything.
    long SelStart() const;
    long SelLength() const;
    void setSelStart(long start);      // collapses the selection there
    void setSelLength(long length);
    void SetSel(long start, long end);
    void GetSel(long &start, long &end) const;
    QString SelText() const;
    void setSelText(const QString &text);        // replaces the selection, undoable
    // Without canUndo the change is not recorded (inside an UndoStep it joins the step).
    void ReplaceSel(const QString &text, bool canUndo);
    // The selection replaced by text as the user's edit (a menu command
    // that writes at the caret): refused, changing nothing, where typing the
    // text would be. Returns whether it went in.
    bool UserReplaceSel(const QString &text);
    // [start, end) replaced by text as the user's edit, with the same check
    // (the accessible editable-text interface's insert, delete and replace).
    bool UserReplaceRange(long start, long end, const QString &text);
    // Edit > Delete: the selection, or with none the character after the
    // caret (a line break whole), removed as the user's edit.
    bool UserDelete();
    // Whether the user may change the text at all now: not while the control
    // is read-only, nor while its document's own check runs.
    bool UserWritable() const;
    // While one lives, the document's own check runs on the control: every
    // change the user would make is refused. Nested ones are counted.
    class CheckRun
    {
    public:
        explicit CheckRun(RichTextBox *box);
        ~CheckRun();
        CheckRun(const CheckRun &) = delete;
        CheckRun &operator=(const CheckRun &) = delete;
    private:
        QPointer<RichTextBox> m_box;
    };

    // Text ranges and lines.
    QString GetTextRange(long start, long end) const;
    long GetLineCount() const;
    long LineIndex(long line) const;             // -1: caret line; out of range: -1
    long LineLength(long charPos) const;         // length of the line holding charPos; -1: caret line
    long LineFromChar(long charPos) const;       // -1: caret line
    long GetLineFromChar(long charPos) const { return LineFromChar(charPos); }
    QString GetLine(long line) const;            // without its line break
    // The same, for passes reading every line: inside a batch from one copy
    // of the text, with the batch's rewrites.
    QString LineText(long line) const;
    long GetFirstVisibleLine() const;
    void LineScroll(long lines);
    void ScrollCaret();

    // Search forward for text from start up to end (-1: end of text); returns
    // the position or -1. Sets the selection on the match like the control does.
    enum FindOptions { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };
    long Find(const QString &what, long start = 0, long end = -1, int options = 0);
    // The same without selecting; backward finds the last occurrence.
    // (Searches the document: a held text goes there first.)
    long Search(const QString &what, long start, long end, int options, bool backward = false);
    // Replaces every occurrence of what inside [start, end) with `with`, left
    // to right without overlaps, as one edit (inside an UndoStep it joins the
    // step); the new text takes the look before it. Returns the count.
    long ReplaceAll(const QString &what, const QString &with, long start, long end, int options);

    // Character format of a range. Face and size stay.
    void SetRangeFormat(long start, long end, const QColor &color, bool bold, bool italic,
                        bool isProtected);
    // The same with the colour as an RGB value (what the colouring passes use).
    void SetRangeLook(long start, long end, QRgb rgb, bool bold, bool italic, bool isProtected);
    QColor SelColor() const;
    void setSelColor(const QColor &color);
    bool SelBold() const;
    void setSelBold(bool bold);
    bool SelItalic() const;
    void setSelItalic(bool italic);
    // How the character at pos is shown: its look, its protection, and the
    // document's face and size.
    QTextCharFormat CharFormatAt(long pos) const;
    bool IsProtectedAt(long pos) const;
    bool RangeHasProtected(long start, long end) const;
    // Whether protection lets the user remove [start, end) and, when
    // inserting, put text at start. The user's edge asks it of every way the
    // user changes the text, and refuses besides while the control is
    // read-only or its document's check runs (UserWritable).
    bool EditAllowed(long start, long end, bool inserting) const
    {
        return m_formats.editAllowed(start, end, inserting);
    }
    // The same for the selection as it stands.
    bool SelectionEditAllowed(bool inserting) const;

    // Default format (for new text, which is never protected) and whole-text
    // format; both leave the protection of the text as it is.
    void SetDefaultFormat(const QString &face, int twips, const QColor &color, bool bold,
                          bool italic);
    void SetAllFormat(const QString &face, int twips, const QColor &color, bool bold, bool italic);
    // The whole text set to exactly this look, protection cleared, in one
    // format call (no per-fragment merge): the reset before a document pass.
    void ResetAllFormat(const QString &face, int twips, const QColor &color, bool bold,
                        bool italic);
    static QFont MakeFont(const QString &face, int twips);

    // Batch of one colouring pass: one edit block, undo off (turning it off
    // empties the undo stacks); inside an UndoStep undo stays on and the
    // batch's changes join the step. Nested guards are counted; only the
    // outermost acts.
    class BatchGuard
    {
    public:
        explicit BatchGuard(RichTextBox *box);
        ~BatchGuard();
        BatchGuard(const BatchGuard &) = delete;
        BatchGuard &operator=(const BatchGuard &) = delete;
        // Closes and reopens the batch so that what was done so far shows.
        void Flush();
    private:
        QPointer<RichTextBox> m_box;
    };
    bool InBatch() const { return m_store.inBatch(); }

    // One undo step of the document: the edits made while it lives, with their
    // looks, batches and passes run inside it, undo together, and the history
    // before it stays. Nested steps are counted; only the outermost acts. A
    // step in which nothing changed adds none.
    class UndoStep
    {
    public:
        explicit UndoStep(RichTextBox *box);
        // A step that continues the closed step `continuing` (OpenUndoStep()
        // while that one was open) when it is still the document's last
        // change: work a step asked for and that ran after it undoes with it.
        // Otherwise a step of its own.
        UndoStep(RichTextBox *box, int continuing);
        ~UndoStep();
        UndoStep(const UndoStep &) = delete;
        UndoStep &operator=(const UndoStep &) = delete;
    private:
        QPointer<RichTextBox> m_box;
    };
    // The number of the outermost undo step open now; 0 when none is open.
    int OpenUndoStep() const { return m_blocks.openStep(); }
    int RelayoutCount() const { return m_relayouts; }   // for tests: layout passes run

    // Redraw off/on (repaint only; idempotent) and selection visibility.
    void SetRedraw(bool on);
    bool Redraw() const;
    void HideSelection(bool hide);
    bool SelectionHidden() const { return m_selHidden; }

    // Notification mask; returns the previous mask.
    long SetEventMask(long mask);
    long EventMask() const { return m_eventMask; }

    // Undo.
    void EmptyUndoBuffer();
    void Undo();
    bool CanUndo() const;

    // Clipboard and clear; each refuses protected text.
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    bool CanPaste() const;

    // One-line field mode: no scroll bars, fixed height, Return reaches the
    // dialog, paste drops line breaks.
    void SetSingleLine(bool single);

    // Position mapping between CR LF offsets and the document's own positions.
    int ToDocPos(long crlfPos) const;
    long FromDocPos(int docPos) const;

    // Converts any line breaks to the document's separator ("\n").
    static QString NormalizeBreaks(const QString &text);

signals:
    void Change();
    void SelChange();
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int shift);
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    // Moves [start, end) to `to` (CR LF positions; a place inside the range
    // is its start), as a drag within the control does when dropped: one
    // undo step of a removal and an insertion, each made as the control
    // makes its edits, so that the lines between keep their looks and the
    // moved text takes the look before its new place. The caret ends after it.
    void moveText(long start, long end, long to);

private:
    void applySelection();               // shows the logical selection
    // Lays out a line again when its layout no longer covers its text.
    void layOutAsItIs(const QTextBlock &block);
    // A key that types text (or breaks the line), once its change is known.
    void typeKey(QKeyEvent *e, const platform::KeyEdit &edit);
    bool deferred() const { return m_store.inBatch() || m_selHidden || m_store.held(); }
    // Batches, with what only the widget does when the outermost one opens
    // or closes.
    void beginBatch();
    void endBatch();
    void onContentsChange(int pos, int removed, int added);
    void onDocChanged();
    void onCursorMoved();
    void emitSelChange(long start, long end);
    void flushChange();
    void setFieldHeight();
    // Drags the selection, as a move where the user may remove it, else as a copy.
    void dragSelection();

    void displayChanged() { m_display.displayChanged(); }

    // ---- what the user's edge asks of the widget ----
    QTextCursor userCursor() const override { return textCursor(); }
    bool userReadOnly() const override { return isReadOnly(); }
    void userNeedsDocument() override { needDocument(); }

    // ---- what the layers ask of the widget ----
    void selection(long &start, long &end) const override { GetSel(start, end); }
    void keepSelection(long start, long end) override
    {
        m_selStart = start;
        m_selEnd = end;
    }
    bool selectionDeferred() const override { return deferred(); }
    void showSelection() override { applySelection(); }
    void setViewCursor(const QTextCursor &cursor) override { setTextCursor(cursor); }
    void oweChange() override { m_changeOwed = true; }
    void raiseChange() override { flushChange(); }
    void looksChanged() override { displayChanged(); }
    void needDocument() override
    {
        ReleaseText();
        m_store.flushRewrites();
    }
    void setViewFont(const QFont &font) override { setFont(font); }
    QColor viewTextColor() const override { return palette().color(QPalette::Text); }
    void setViewTextColor(const QColor &color) override;
    // The document's undo items, which the looks' history is kept by; none
    // while a text is held.
    int undoItems() const override;
    void fitField() override
    {
        if (m_edits.singleLine())
            setFieldHeight();
    }

    // The looks: one record per line (the length its runs lie on, its runs),
    // following the store's lines, and the looks' undo history.
    platform::LineLooks m_looks;
    // The text, its line index, the CR LF mapping and the control's own writes.
    platform::TextStore m_store;
    // Protection, character formats and the look set on an empty selection.
    platform::Protection m_prot;
    // The edits: whole text, selection, Replace All, a batch's rewrites, a
    // held text.
    platform::TextEdits m_edits;
    // The looks shown: the lines on screen, their layout formats, repaints.
    platform::LooksDisplay m_display;
    // Batches and undo steps.
    platform::EditBlocks m_blocks;
    // Every change a person makes: the selection on screen, the check, the
    // refusal while read-only or under the document's own check.
    platform::UserEdge m_edge;
    // Character formats: of ranges (painted into the looks), of the
    // selection, of the whole text.
    platform::Formats m_formats;
    QTimer m_gapTimer;                    // the lines make room at the caret once idle

    long m_selStart = 0;                 // the logical selection (CR LF positions)
    long m_selEnd = 0;
    bool m_changeOwed = false;           // a Change notification is owed
    bool m_selHidden = false;
    long m_eventMask = 0;
    // While a drag within the control is dropped: the text it moves.
    struct { long start = -1, end = -1; } m_dropMove;
    // A left press on the selection, from which the control drags it, and
    // whether that drag has been made (see mouseMoveEvent).
    enum class Press { None, OnSelection, Dragged } m_press = Press::None;
    QPoint m_pressAt;
    // The last double click with the left button: when and where.
    QElapsedTimer m_doubleClicked;
    QPoint m_doubleClickAt;
    long m_notifiedStart = -1;           // last selection reported by SelChange
    long m_notifiedEnd = -1;
    int m_relayouts = 0;

public:
    // Caret and selection moves over a character set ("\r\n" for line
    // breaks: a line break is a member when the set holds CR or LF). Forward
    // scans start at the selection's end, backward ones at its start.
    // UpTo collapses the selection at the first place where the next character
    // (forward) or the previous one (backward) is a member of the set (with
    // negate: is not a member); none found: the end or the start of the text.
    void UpTo(const QString &characterSet, bool forward = true, bool negate = false);
    // Span extends the selection over the characters that are members of the
    // set (with negate: that are not), forward from its end or backward from
    // its start; the other end stays.
    void Span(const QString &characterSet, bool forward = true, bool negate = false);
};

using RichTextBoxPtr = QPointer<RichTextBox>;
