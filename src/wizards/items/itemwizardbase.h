#pragma once
// ItemWizardBase: the frame every item wizard (ad, skill, spell, stat, mod)
// is built on.
//
// Contract
// - The mode is fixed when the form loads (its constructor) and kept in one
//   enum: Package when CallingWizard is "frmPackWizard", else Edit Line when
//   LoadItemMode is set, else Insert. Nothing reads those globals afterwards.
//   A wizard with other rules (the mod wizard) passes its own mode.
// - Fields are one-line RichTextBoxes: every text change runs the engine's
//   field check for the field's tag, a typed "(" gets its ")".
// - Category combos are filled once from the active document's section,
//   sorted as the combo's own insertions sort (upper-case order), and start
//   with nothing chosen.
// - Done!: the validation table runs in order (the first failure shows its
//   message, focuses its control and ends the click, nothing written); then
//   the target is prepared by mode (package: the item box emptied; Insert:
//   the caret placed under section and category; Edit Line: the selected old
//   entry stays selected), the line is composed, broken by BreakLine unless
//   in package mode, and written over the target's selection. Insert mode
//   clears the fields for the next entry; the other modes close the wizard.
// - A vanished target (WizardTarget gone) gets nothing; the fields stay.
#include <QList>
#include <QPushButton>
#include <QString>
#include <functional>

#include "editing/dialogbase.h"

class QComboBox;
class RichTextBox;

enum class WizardMode { Insert, EditLine, Package };

// The mode an item wizard opened with these globals runs in.
WizardMode ItemWizardModeFor(bool loadItemMode, const QString &callingWizard);

class ItemWizardBase : public DialogBase
{
    Q_OBJECT
public:
    WizardMode Mode() const { return m_mode; }

    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    // One row of the validation table: a required text control (RequireText:
    // empty fails, its message shown, the control focused), or a rule that
    // fails when missing() holds, showing message (exclamation icon) and
    // focusing focus when one is given.
    struct Requirement
    {
        QWidget *required = nullptr;
        std::function<bool()> missing;
        QString message;
        QWidget *focus = nullptr;
    };
    // A category combo and the section header whose categories it lists.
    struct Category
    {
        QComboBox *combo = nullptr;
        QString header;
    };

    // The mode from LoadItemMode and CallingWizard, read now.
    static WizardMode ModeFromGlobals();
    // The dialog steps of an item wizard in that mode (combo edit menus are
    // not hooked in package mode).
    static Steps StepsFor(WizardMode mode);

    ItemWizardBase(const QString &formName, WizardMode mode, Steps steps, long defaultTop,
                   long defaultLeft, long helpContextId);

    // Building blocks for the derived constructor.
    // A field whose text changes are checked as the contents of tag
    // ("gives("); closeParenthesis: a typed "(" gets its ")".
    RichTextBox *AddField(QWidget *parent, const char *name, const QString &tag,
                          bool closeParenthesis = true);
    // An editable category combo listing the categories of header.
    QComboBox *AddCategoryCombo(QWidget *parent, const char *name, const QString &header);
    // cmdOK ("&Done!", default), cmdCancel ("&Cancel", Esc), cmdHelp ("&Help"),
    // under the object names given.
    void AddCommandButtons(QWidget *parent, const char *okName = "cmdOK",
                           const char *cancelName = "cmdCancel", const char *helpName = "cmdHelp");
    // A required-text row: an empty control's text fails.
    static Requirement Required(QWidget *control, const QString &message);
    // Opens the gives wizard modally over this wizard, its result going into
    // destination (GivesDestination).
    void OpenGivesWizard(RichTextBox *destination);

    // Ends the derived constructor: the shared load steps, then, unless in
    // package mode, the category lists filled and the document brought to
    // the section.
    void LoadWizard();

    // ---- what each wizard fills in ------------------------------------------
    // Load step before the lists are filled (hiding frames by mode).
    virtual void OnLoad() {}
    // Load's last step: scrolls the document so that the first category's
    // section header is the first visible line.
    virtual void BringDocumentToSection(RichTextBox *document);
    // The validation table of Done!, in order.
    virtual QList<Requirement> Requirements() const = 0;
    // The category the line goes under (Insert mode); default: the first.
    virtual Category ChosenCategory() const;
    // The composed line.
    virtual QString ComposeLine() const = 0;
    // Insert mode after a line went in: the fields cleared for the next one.
    virtual void ClearAfterInsert() = 0;

    // ---- steps of Done! a wizard may replace ------------------------------------
    // The control whose selection receives the line; default WizardTarget.
    virtual RichTextBox *DeliveryTarget() const;
    // Package: the item box emptied. Insert: the caret placed
    // (PlaceInDocument), WizardBusy held by the caller. Edit Line: nothing.
    virtual void PrepareTarget(RichTextBox *target);
    // Insert mode: InsertItemIntoDocument under the chosen category.
    virtual void PlaceInDocument(RichTextBox *target);
    // Whether the line goes through BreakLine; default: not in package mode.
    virtual bool BreaksLine() const { return m_mode != WizardMode::Package; }

private:
    bool validate();

    WizardMode m_mode;
    QList<Category> m_categories;
};
