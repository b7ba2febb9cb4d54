/*
 * Wraps a guarded pointer to one widget and answers each query or edit by trying it in turn as a
 * RichTextBox, a QLineEdit (on its own or as an editable QComboBox's edit part) and a
 * QPlainTextEdit, then forwarding to the first match. Because the pointer is a QPointer, a widget
 * deleted after construction reads as null, and every method falls through to its empty default.
 * Menu item numbers reach run() only through EditCommandForItem, which accepts just the six
 * edit-command numbers.
 */
#include "editing/editcontrol.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/richtextbox.h"

EditControl::EditControl(QWidget *control) : m_control(control) {}

RichTextBox *EditControl::rich() const { return qobject_cast<RichTextBox *>(m_control.data()); }

QLineEdit *EditControl::line() const
{
    // The combo box is tested first. For a non-editable combo, lineEdit() is null, so line()
    // returns null and text() falls back to currentText().
    if (auto *combo = qobject_cast<QComboBox *>(m_control.data()))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(m_control.data());
}

QPlainTextEdit *EditControl::plain() const
{
    // A RichTextBox is turned away here, whatever its base class, so the plain-text branches never
    // handle one.
    if (rich())
        return nullptr;
    return qobject_cast<QPlainTextEdit *>(m_control.data());
}

bool EditControl::isValid() const { return rich() || line() || plain(); }

QString EditControl::text() const
{
    if (RichTextBox *r = rich())
        return r->Text();
    if (QLineEdit *l = line())
        return l->text();
    if (QPlainTextEdit *p = plain())
        return p->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(m_control.data()))
        return combo->currentText();   // a fixed list: the chosen entry
    return QString();
}

long EditControl::selStart() const
{
    if (RichTextBox *r = rich())
        return r->SelStart();
    // Without a selection, QLineEdit::selectionStart is -1, so the caret position stands in and
    // selLength reports 0.
    if (QLineEdit *l = line())
        return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
    if (QPlainTextEdit *p = plain())
        return p->textCursor().selectionStart();
    return 0;
}

long EditControl::selLength() const
{
    if (RichTextBox *r = rich())
        return r->SelLength();
    if (QLineEdit *l = line())
        return l->hasSelectedText() ? l->selectionLength() : 0;
    if (QPlainTextEdit *p = plain()) {
        const QTextCursor c = p->textCursor();
        // selectionEnd minus selectionStart is never negative, whichever way the user dragged the
        // selection.
        return c.selectionEnd() - c.selectionStart();
    }
    return 0;
}

void EditControl::setSel(long start, long length)
{
    if (RichTextBox *r = rich()) {
        // RichTextBox takes a start and an end, not a length.
        r->SetSel(start, start + length);
    } else if (QLineEdit *l = line()) {
        // Both ends are clamped into the text. On "hello", setSel(3, 10) selects 3..5 ("lo"), and
        // setSel(7, 0) leaves an empty selection at 5.
        const int n = int(l->text().size());
        const int s = int(qBound(0L, start, long(n)));
        const int e = int(qBound(long(s), start + length, long(n)));
        l->setSelection(s, e - s);
        // With a zero length, the caret is placed at s explicitly.
        if (e == s)
            l->setCursorPosition(s);
    } else if (QPlainTextEdit *p = plain()) {
        QTextCursor c = p->textCursor();
        // characterCount includes the document's closing paragraph separator, so minus one is the
        // last caret position.
        const int n = p->document()->characterCount() - 1;
        c.setPosition(int(qBound(0L, start, long(n))));
        // The anchor stays at start, so a negative length selects backwards from start. Both
        // positions are clamped to 0..n.
        c.setPosition(int(qBound(0L, start + length, long(n))), QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

void EditControl::replaceSel(const QString &text)
{
    if (RichTextBox *r = rich())
        r->setSelText(text);
    else if (QLineEdit *l = line())
        l->insert(text);
    else if (QPlainTextEdit *p = plain())
        p->insertPlainText(text);
}

bool EditControl::canUndo() const
{
    if (RichTextBox *r = rich())
        return r->CanUndo();
    if (QLineEdit *l = line())
        return l->isUndoAvailable();
    if (QPlainTextEdit *p = plain())
        return p->document()->isUndoAvailable();
    return false;
}

void EditControl::undo()
{
    if (RichTextBox *r = rich())
        r->Undo();
    else if (QLineEdit *l = line())
        l->undo();
    else if (QPlainTextEdit *p = plain())
        p->undo();
}

void EditControl::cut()
{
    if (RichTextBox *r = rich())
        r->Cut();
    else if (QLineEdit *l = line())
        l->cut();
    else if (QPlainTextEdit *p = plain())
        p->cut();
}

void EditControl::copy()
{
    if (RichTextBox *r = rich())
        r->Copy();
    else if (QLineEdit *l = line())
        l->copy();
    else if (QPlainTextEdit *p = plain())
        p->copy();
}

void EditControl::paste()
{
    if (RichTextBox *r = rich())
        r->Paste();
    else if (QLineEdit *l = line())
        l->paste();
    else if (QPlainTextEdit *p = plain())
        p->paste();
}

void EditControl::clear()
{
    if (RichTextBox *r = rich()) {
        r->Clear();
    } else if (QLineEdit *l = line()) {
        // Without a selection, QLineEdit::del would remove the character after the caret, so it
        // runs only on a selection.
        if (l->hasSelectedText())
            l->del();
    } else if (QPlainTextEdit *p = plain()) {
        // The cursor copy edits the same document, so the selection goes without setting the
        // cursor back.
        p->textCursor().removeSelectedText();
    }
}

void EditControl::selectAll()
{
    if (RichTextBox *r = rich())
        r->SetSel(0, -1);
    else if (QLineEdit *l = line())
        l->selectAll();
    else if (QPlainTextEdit *p = plain())
        p->selectAll();
}

bool EditCommandForItem(int item, EditCommand &command)
{
    // Only the enumerators 1, 3, 4, 5, 6 and 8 map. Numbers such as 2 and 7 return false and leave
    // command untouched.
    switch (item) {
    case int(EditCommand::Undo):
    case int(EditCommand::Cut):
    case int(EditCommand::Copy):
    case int(EditCommand::Paste):
    case int(EditCommand::Delete):
    case int(EditCommand::SelectAll):
        // The cast is valid because item equals one of the enumerators just listed.
        command = EditCommand(item);
        return true;
    default:
        return false;
    }
}

void EditControl::run(EditCommand command)
{
    // Delete maps to clear(), which removes only the selection.
    switch (command) {
    case EditCommand::Undo: undo(); break;
    case EditCommand::Cut: cut(); break;
    case EditCommand::Copy: copy(); break;
    case EditCommand::Paste: paste(); break;
    case EditCommand::Delete: clear(); break;
    case EditCommand::SelectAll: selectAll(); break;
    }
}
