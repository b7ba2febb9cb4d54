#pragma once
// BodyWizardBase: the frame of the bonus and group wizards. Each builds the
// lines of an entry's body one at a time on its "Item" page, collects them in
// a multi-line preview box on its "Preview" page (free text the user may also
// edit), and writes the body under the entry's category at Done!.
//
// Contract
// - The mode is fixed when the form loads: Edit Line when LoadItemMode is set
//   then (Edit Line's hold ends at once, while the wizard stays open), else
//   Insert. Nothing reads LoadItemMode afterwards.
// - The category combo is filled once from the active document's section,
//   sorted as its own insertions sort, with nothing chosen; the document is
//   scrolled to the section.
// - Done!: the checks run in order; the first failure shows its message,
//   focuses its field, and nothing is written. Insert: the body goes under
//   its category of the active document (InsertItemIntoDocument) and the
//   wizard stays open for the next entry. Edit Line: the body replaces the
//   range Edit Line kept (modFunctions::EditLineRange), its final line break
//   following the range's, and the wizard closes; a refused write leaves it
//   open with its text. The body arrives with the preview's colours, the
//   whole write (section and category line included) being one undo step.
// - A page switch that hides the focused control gives the focus to the page
//   shown; a failed check shows the page of the field it focuses.
#include <QList>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>

#include "editing/dialogbase.h"
#include "wizards/composite/wizardchecks.h"

class QComboBox;
class RichTextBox;
class vbTabControl;

enum class BodyWizardMode { Insert, EditLine };

class BodyWizardBase : public DialogBase
{
    Q_OBJECT
public:
    BodyWizardMode Mode() const { return m_mode; }

    // Colours a preview box line by line under section ("[BONUS]"), keeping
    // its selection.
    static void ColourPreview(RichTextBox *box, const QString &section);

    vbTabControl *vbTabControl1 = nullptr;
    std::array<QWidget *, 2> Picture1{};
    QPushButton *Command3 = nullptr;   // Done!
    QPushButton *Command4 = nullptr;   // Cancel
    QPushButton *Command5 = nullptr;   // Help

public slots:
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void vbTabControl1_TabClick(int tab);

protected:
    // A check of Done! or of a page button.
    using Check = WizardCheck;
    // Runs the checks in order; false at the first failure (message shown,
    // the page of the field that gets the focus shown).
    bool RunChecks(const QList<Check> &checks);
    // Selects the tab whose page holds control, when that page is hidden.
    void ShowPageOf(QWidget *control);

    // section: the document section ("[Bonus]"); previewSection: the section
    // the previews are coloured under ("[BONUS]").
    BodyWizardBase(QWidget *owner, const QString &formName, long defaultTop, long defaultLeft,
                   long helpContextId, const QString &section, const QString &previewSection);

    // Building blocks for the derived constructor.
    RichTextBox *AddField(QWidget *parent, const char *name);
    QComboBox *AddCategoryCombo(QWidget *parent, const char *name);
    // The tab strip and the two pages, and Done!, Cancel and Help.
    void AddTabsAndButtons();
    // Ends the derived constructor: the shared load steps, the tabs ("Item",
    // "Preview", the Item page shown), the category list filled.
    void LoadWizard();

    QString PreviewSection() const { return m_previewSection; }

    // ---- what each wizard fills in -------------------------------------------
    virtual QList<Check> DoneChecks() const = 0;
    virtual RichTextBox *Body() const = 0;
    // Insert mode after a Done!: the fields emptied for the next entry.
    virtual void ClearAfterInsert() = 0;
    // Done!, before the body is written: the preview brought up to date.
    virtual void PrepareBody() {}

private:
    // Writes the body by mode; true when it was written.
    bool writeBody();

    BodyWizardMode m_mode;
    QString m_section;
    QString m_previewSection;
    QComboBox *m_category = nullptr;
};
