#pragma once
// EditLineCommand: Edit > Edit Line, owned by the main window.
//
// Contract
// - Run() finds the section above the caret of the active document, refuses
//   the version block, the author section, section headers and category
//   lines with a message, and otherwise opens the wizard that composes the
//   section's entries with the entry's text loaded into its fields.
// - When a wizard opens, the document's selection is the text its result
//   replaces; EditRangeStart / EditRangeEnd describe it (the length, not the
//   end, for groups, bonuses and packages).
// - Item wizards run modally inside Run(); the package, bonus and group
//   wizards stay open after it returns. WizardBusy and LoadItemMode are held
//   for exactly as long as Run() runs.
// - The wizards open owned by the main window.
class QDialog;
class QString;
class RichTextBox;
class frmMDITQXEditor;

class EditLineCommand
{
public:
    explicit EditLineCommand(frmMDITQXEditor &window) : m_window(window) {}
    EditLineCommand(const EditLineCommand &) = delete;
    EditLineCommand &operator=(const EditLineCommand &) = delete;

    void Run();

    // A row of the section table (editlinecommand.cpp).
    struct Section;

private:
    void openEditLineWizard(const Section &section, RichTextBox *rtb);
    QDialog *SelectItemText(const QString &wizardName, const QString &listName,
                            const QString &optionName, RichTextBox *rtb);
    void LoadItemLine(QDialog *wizard, const QString &nameField, RichTextBox *rtb,
                      const QString &secondField);
    void SelectBracketGroup(const QString &textField, QDialog *wizard, RichTextBox *rtb);
    void LoadPackageLine(QDialog *wizard, RichTextBox *rtb);

    frmMDITQXEditor &m_window;
};
