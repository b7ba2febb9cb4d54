#pragma once
// AccessibleText: what an assistive tool (a screen reader) sees of the
// rich-edit control, and the way it edits the text.
//
// Contract
// - Offsets are the document's own positions, a line break one character,
//   as the text is read out: text() joins lines with "\n". The control's own
//   CR LF positions are reached through RichTextBox::FromDocPos/ToDocPos.
// - Reads (text, character count, caret, selection, geometry) are of what
//   the control shows: its document and its visible selection.
// - Every edit (deleteText, insertText, replaceText, and setting the value)
//   is the user's: it goes through RichTextBox::UserReplaceRange, so it is
//   refused, changing nothing, where typing would be (protected text, a
//   read-only control, the document's own check running).
// - Caret and selection set through it set the control's selection (SetSel).
// - InstallAccessibleText makes every RichTextBox answer with this
//   interface; the control installs it itself, once, when the first one is
//   made.
#include <QAccessibleWidget>

class RichTextBox;

namespace platform {

class AccessibleText : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleText(RichTextBox *box);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // The text.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Caret and selection.
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    // Geometry (screen coordinates).
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // Edits, as the user's.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    RichTextBox *box() const;
    int clamp(int offset) const;   // into [0, characterCount()]
    // [start, end) in document positions replaced as the user's edit.
    void userReplace(int start, int end, const QString &text);
};

// Installs the factory that gives each RichTextBox an AccessibleText
// (once; later calls do nothing).
void InstallAccessibleText();

} // namespace platform
