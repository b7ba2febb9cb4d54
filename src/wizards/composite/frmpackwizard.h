#pragma once
// frmPackWizard: composes one package entry, a heading "{name=description}"
// and a body of package lines, and places it under its category of
// "[Packages]" in the active document.
//
// Contract
// - Six pages: Add, Create, Message, EMessage and Set Race each compose one
//   kind of line in a full-line box and append it to the body (FullPackage)
//   on the View Package page; the body is free text the user may also edit.
//   A line is appended only when its page's checks pass.
// - The mode is fixed at load: opened while LoadItemMode is set (Edit Line),
//   Done! writes the entry over the range Edit Line kept in its own document
//   (modFunctions::EditLineRange) and closes; otherwise Done! inserts
//   it through InsertItemIntoDocument and stays open for the next package.
//   The body arrives in the document coloured as in the preview.
// - Create New and Edit Current open the item wizard of the Create page's
//   type in package mode (CallingWizard "frmPackWizard", WizardTarget the
//   Created Item box); Syntax Aid holds PackFieldIndex only while its menu
//   (and the mod wizard it may open) runs.
// - Closing unloads the item and mod wizards it opened.
#include <QList>
#include <QPushButton>
#include <functional>

#include "editing/dialogbase.h"
#include "wizards/composite/packagelines.h"
#include "wizards/composite/wizardchecks.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class RichTextBox;
class vbTabControl;

class frmPackWizard : public DialogBase
{
    Q_OBJECT
public:
    frmPackWizard();

    bool EditMode() const { return m_editMode; }
    PackageLines::AddType ChosenAddType() const;
    PackageLines::CreateType ChosenCreateType() const;

    // Heading and buttons.
    QGroupBox *Frame1;
    QLabel *Label1, *Label2, *Label3;
    RichTextBox *PackName, *PackDescription;
    QComboBox *PackCat;
    QPushButton *Command3, *Command2, *Command4;
    vbTabControl *vbTabControl1;
    QFrame *Picture1[6];
    // Add page.
    QGroupBox *Frame16, *Frame10, *Frame15, *Frame14, *Frame13, *Frame7;
    QComboBox *AddItemType;
    RichTextBox *ItemName, *AddLevel, *FullItemLine;
    QRadioButton *AtrST, *AtrDX, *AtrIQ, *AtrHT;
    QCheckBox *Check1;
    QPushButton *Command7, *Command9;
    // Modifiers of the Add (0) and Create (1) pages, with their Syntax Aid buttons.
    RichTextBox *AddMods[2];
    QPushButton *Command5[2];
    // Create page.
    QGroupBox *Frame6, *Frame5, *Frame3, *Frame19, *Frame4;
    QComboBox *CreateItemType;
    RichTextBox *CreateLevel, *RichTextBox1, *FullCreateItem;
    QCheckBox *Check2;
    QPushButton *Command1, *Command6, *Command8, *Command10;
    // Message page.
    QGroupBox *Frame2, *Frame11;
    RichTextBox *Message, *FullMessageLine;
    QPushButton *Command12, *Command13;
    // EMessage page.
    QGroupBox *Frame18, *Frame17, *Frame12;
    RichTextBox *DialogCaption, *EMessage, *FullEMessage;
    QPushButton *Command16, *Command15, *Command14;
    // Set Race page.
    QGroupBox *Frame8, *Frame9;
    RichTextBox *RaceName, *FullRaceLine;
    QPushButton *Command11;
    // View Package page.
    RichTextBox *FullPackage;

public slots:
    void vbTabControl1_TabClick(int tab);
    void Command3_Click();                 // Done!
    void Command2_Click();                 // Cancel
    void Command4_Click();                 // Help
    void Command5_Click(int index);        // Syntax Aid
    void AddItemType_Click();
    void CreateItemType_Click();
    bool Command7_Click();                 // Preview Item (Add); false when a check failed
    void Command9_Click();                 // Add to Package (Add)
    bool Command8_Click();                 // Preview Item (Create)
    void Command10_Click();                // Add to Package (Create)
    void Command6_Click();                 // Create New
    void Command1_Click();                 // Edit Current
    void Command12_Click();                // Preview (Message)
    void Command13_Click();                // Add to Package (Message)
    bool Command16_Click();                // builds the EMESSAGE= line
    void Command15_Click();                // Preview (EMessage)
    void Command14_Click();                // Add to Package (EMessage)
    void Command11_Click();                // Add to Package (Set Race)

protected:
    void OnUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A page's checks; the first failure shows its message and stops.
    using Check = WizardCheck;
    bool runChecks(const QList<Check> &checks);

    void buildHeading();
    void buildAddPage(QWidget *page);
    void buildCreatePage(QWidget *page);
    void buildMessagePage(QWidget *page);
    void buildEMessagePage(QWidget *page);
    void buildRacePage(QWidget *page);

    RichTextBox *addField(QWidget *parent, const char *name, bool closeParenthesis);
    QPushButton *addButton(QWidget *parent, const char *name, const char *caption);
    // Colours a preview box under section (empty: CurrentSection as it is);
    // colour false only resets its format.
    void colourBox(RichTextBox *box, const QString &section, bool colour);
    // The append step: line (through BreakLine when asked) at the end of the body.
    void appendToPackage(const QString &line, bool breakLine);
    // The EMESSAGE= line of the page's fields.
    QString eMessageLine() const;
    // Opens the item wizard of the Create page's type in package mode;
    // withLine: filled from the Created Item box.
    void openItemWizard(bool withLine);

    bool m_editMode = false;
};
