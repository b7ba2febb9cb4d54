#pragma once
// frmAuthorWizard: gathers the fields of a data file's author block and
// appends the block (AuthorBlock::Compose) at the end of the active document.
//
// It offers the stored author profiles in AuthorName; each entry carries its
// profile number, so the addresses shown, "Last Author" and the pre-selection
// name the same profile whatever was inserted into the list. A name typed
// there that is not a profile is stored as a new profile when the wizard
// closes (Done!, Cancel or the close box).
//
// The document keeps its file while the wizard is open. Only Done! with a
// file name given names the document anew: its folder, that name and ".tqx"
// (a new document: the name its Save As proposes); an existing other file of
// that name is taken only when the user agrees, and a name no file may have
// is refused with a message. A name not taken keeps the wizard open on it,
// with nothing written.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "editing/dialogbase.h"
#include "wizards/composite/authorblock.h"

class RichTextBox;
class vbTabControl;
class frmTQXEditor;

class frmAuthorWizard : public DialogBase
{
    Q_OBJECT
public:
    explicit frmAuthorWizard(QWidget *parent = nullptr);

    // "Data File Info"
    QGroupBox *Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    RichTextBox *FileName, *Created, *Modified, *VYNVersion;
    // "Data File Contents"
    QGroupBox *Frame3;
    QLabel *Label14;
    QCheckBox *Ads, *Skills, *Spells, *Powers, *RacePacks, *OtherPacks, *Other;
    RichTextBox *OtherName;
    // "Contact Info"
    QGroupBox *Frame2;
    QLabel *Label16, *Label17, *Label18, *Label19;
    QComboBox *AuthorName;
    std::array<RichTextBox *, 3> Email{};
    // "Copyright Info"
    QGroupBox *Frame4;
    vbTabControl *vbTabControl1;
    std::array<QWidget *, 3> Picture1{};
    RichTextBox *BookName1, *BookName2, *CopyrightYears;
    RichTextBox *VellumfoldNumber1, *VellumfoldNumber2, *VellumfoldURL;
    RichTextBox *RulesName1, *RulesName2, *RulesWriter, *OriginalRules, *RulesURL;
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12, *Label13;
    QLabel *Label20, *Label22, *Label23, *Label27;
    QLabel *Label24, *Label25, *Label26, *Label28, *Label29, *Label30, *Label31, *Label32;
    // Buttons
    QPushButton *Done, *Cancel, *HelpMe;

    // The chosen copyright page: 0 book, 1 magazine article, 2 internet rules.
    int CopyrightTab = 0;

    // The fields as the block takes them.
    AuthorBlock::Fields CurrentFields() const;

public slots:
    void Done_Click();
    void Cancel_Click();
    void HelpMe_Click();
    void vbTabControl1_TabClick(int tab);
    void Other_Click();
    void AuthorName_Click();

protected:
    void OnUnload() override;

private:
    void Form_Load();
    void buildLayout();
    void mirror(RichTextBox *from, RichTextBox *to);
    // The profile number of the shown author: its entry's number, or -1 for
    // a typed name that is no profile yet.
    int shownProfile() const;
    // Names the document after FileName (Done!); false when the name was
    // refused or the user would not take the existing file of that name.
    bool renameDocument(frmTQXEditor *doc);

    // The profile whose addresses were filled in last (-1: none).
    int m_shownProfile = -1;
};

// Puts the factory of frmAuthorWizard into modFunctions::FormFactories.
void RegisterAuthorWizard();
