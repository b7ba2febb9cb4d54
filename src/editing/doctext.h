#pragma once
// Helpers that read and change a document's text: sections and categories,
// where a composed entry goes, the physical lines of one logical entry, the
// closing parenthesis, combo drop widths and scrolling. Positions are the
// control's CR LF positions. Without an explicit control they act on the
// active document (ActiveRichEditHwnd).
#include <QString>

class QComboBox;
class QWidget;
class RichTextBox;

namespace modFunctions {

// Finds the section header (any letter case) and selects it; when missing,
// appends two line breaks and the header at the end and selects the new
// header. Returns the position found, or -1 when the header was added.
long EnsureDocumentSection(const QString &header, RichTextBox *box = nullptr);

// Leaves the caret where a composed entry of the category goes, creating the
// section and the category when needed; the entry is then inserted at the
// caret. categoryControl is the wizard's category combo box (or another
// control), index its chosen entry.
void InsertItemIntoDocument(const QString &header, const QString &category,
                            QWidget *categoryControl, int index, RichTextBox *box = nullptr);

// Adds the category names of the section to the list. False when the section
// is missing or when no "<" follows the section's last category anywhere in
// the text; true otherwise.
bool FillSubSectionList(const QString &header, QComboBox *list, RichTextBox *box = nullptr);

// A wizard's category list, filled once: the categories of the section in
// document (when there is one), sorted as the combo's own insertions sort
// (MatchComboEntry: upper-case order, equal entries in the order they came),
// nothing chosen, the drop-down as wide as form's font needs. (Repeating a
// fill that reports no "<" after the last category would add every entry
// again, and could never end.)
void FillCategoryList(const QString &header, QComboBox *list, RichTextBox *document,
                      QWidget *form);
// Leaves the caret of box where an entry of the category chosen in the
// wizard's category combo goes (InsertItemIntoDocument with "<" text ">").
void InsertUnderCategory(const QString &header, QComboBox *category, RichTextBox *box);
// Whether document takes a wizard's entry now: not while it is read-only or
// its own syntax check runs (the entry would change the text under the
// check). When it does not, a message says so over owner; the wizard keeps
// its fields.
bool DocumentTakesEntry(RichTextBox *document, QWidget *owner = nullptr);

// The logical line at line (-1: the caret's line): physical lines continued
// by a trailing "|", "," or "_" are joined with " _" CR LF. The top call
// (line -1) selects the entry and its final line break in the control.
QString GetLogicalLine(RichTextBox *box, long &line, long &adjust);
// Whether a physical line runs on into the next one: it ends in "|", "," or
// "_" (blanks aside), is not a comment and holds no "//".
bool LineContinues(const QString &lineText);

void MoveCaretToLineEnd(RichTextBox *box = nullptr);
// Enables or disables the document commands of the main window's toolbars:
// Default buttons 2 to 11, Wizards buttons 0 to 12 and 15 (New, Open, the
// merger and Exit stay as they are).
void EnableToolbarButtons(bool enable);
// Inserts ")" after the caret when "MatchParenthesis" is on. The control is
// a RichTextBox, a QLineEdit or an editable QComboBox. From then on a ")"
// typed into the control right before that ")" steps over it (see below).
// Nothing is added where a RichTextBox refuses typed text (protected text).
void AutoCloseParenthesis(QWidget *control);
// When the caret stands right before a ")" that AutoCloseParenthesis added,
// moves past it and returns true: the typed ")" is then not inserted.
bool StepOverClosingParenthesis(QWidget *control);
// Wires the "(" and ")" keys of a QLineEdit or an editable QComboBox (the
// widget the user types into) to AutoCloseParenthesis and
// StepOverClosingParenthesis. Documents and wizard fields (RichTextBox) call
// both from their KeyPress handler instead.
void AttachParenthesisMatching(QWidget *control);
void SetComboDropWidth(QComboBox *combo, QWidget *form);
int GetAverageCharWidth(QWidget *form);
void ScrollToFoundText(RichTextBox *box, const QString &text, const QString &search);
void ScrollToLine(RichTextBox *box, long line);

long GetLineStart(RichTextBox *box, long line);
long GetCaretLine(RichTextBox *box);
long GetLineLength(RichTextBox *box, long position);
QString GetLineText(RichTextBox *box, long line);

// True when position i of text stands at a line start: after CR LF, or after
// CR LF and one blank.
bool AtLineStart(const QString &text, qsizetype i);

} // namespace modFunctions
