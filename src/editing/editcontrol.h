#pragma once
// One view over the text controls the dialogs use (the rich-edit box, line
// edits, editable combo boxes, plain text boxes), so that the shared helpers
// and the edit menus act on any of them the same way. Positions are the
// control's own: CR LF positions for RichTextBox, characters elsewhere.
// A null or unsupported control reads as empty and ignores every change.
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class RichTextBox;

// The edit commands of the edit menus, by their item numbers there (the main
// window's Edit menu, the dialogs' field menus and the file dialog's menu).
enum class EditCommand { Undo = 1, Cut = 3, Copy = 4, Paste = 5, Delete = 6, SelectAll = 8 };
// The command of a menu item number; false for a number that is no edit command.
bool EditCommandForItem(int item, EditCommand &command);

class EditControl
{
public:
    explicit EditControl(QWidget *control);

    bool isValid() const;

    QString text() const;
    long selStart() const;
    long selLength() const;
    void setSel(long start, long length);
    // Replaces the selection as typing would (undoable where the control has undo).
    void replaceSel(const QString &text);

    bool canUndo() const;
    void undo();
    void cut();
    void copy();
    void paste();
    void clear();            // deletes the selection
    void selectAll();
    // Carries out one of the edit commands (Delete is clear()).
    void run(EditCommand command);

private:
    QPointer<QWidget> m_control;
    RichTextBox *rich() const;
    QLineEdit *line() const;          // also a combo box's edit part
    QPlainTextEdit *plain() const;    // other than RichTextBox
};
