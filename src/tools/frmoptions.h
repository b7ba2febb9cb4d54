#pragma once
// frmOptions: the preferences dialog ("Preferences", help topic 2300). Four
// pages on a tab strip: General (this class), Program Paths, Edit Author
// Profiles and Editor Format (their own page classes), and Done!, Cancel and
// Apply.
//
// What is stored when
// - Apply stores the page shown (General, Program Paths or the author
//   profiles; the Editor Format page stores every change at once).
// - Done! stores the General and Program Paths pages, and the author
//   profiles when they were edited and not yet stored.
// - A page change stores the General and Program Paths pages when Apply is
//   enabled and Busy is clear (the dialog opened modeless); opened from the
//   Tools menu, Busy is held, so it stores nothing. Edited author profiles
//   are kept for Done!, and Apply is enabled again on their page.
// - Cancel stores nothing; what Apply, the format page and the resets stored
//   stays.
// Loading raises Busy only for its own steps; the openers hold it around the
// modal dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <array>

#include "editing/dialogbase.h"

class RichTextBox;
class vbTabControl;
class ProgramPathsPage;
class AuthorProfilesPage;
class EditorFormatPage;

class frmOptions : public DialogBase
{
    Q_OBJECT
public:
    explicit frmOptions(QWidget *owner = nullptr);
    ~frmOptions() override;

    // The dialog while it is open, else null.
    static frmOptions *Instance();
    // The open dialog, or a new one owned by owner.
    static frmOptions *Create(QWidget *owner);

    vbTabControl *vbTabControl1 = nullptr;
    std::array<QWidget *, 4> Picture1{};        // the pages, "Picture1_0".."Picture1_3"
    QPushButton *Done = nullptr;
    QPushButton *Cancelbttn = nullptr;
    QPushButton *Apply = nullptr;

    // General page.
    QGroupBox *Frame3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr,
              *Check5 = nullptr, *Check6 = nullptr;
    RichTextBox *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    QScrollBar *VScroll1 = nullptr, *VScroll2 = nullptr, *VScroll4 = nullptr, *VScroll5 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    std::array<QLabel *, 6> Label4{};           // 2 to 5 used
    QGroupBox *Frame1 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command7 = nullptr, *Command8 = nullptr, *Command4 = nullptr;

    ProgramPathsPage *PathsPage = nullptr;
    AuthorProfilesPage *AuthorsPage = nullptr;
    EditorFormatPage *FormatPage = nullptr;

    // The leading decimal number of a field's text; 0 when there is none.
    static int NumericValue(const QString &text);

public slots:
    // Shows page n (1-4) on the strip and runs the page change.
    void vbTabControl1_TabClick(int page);
    // Stores one page by its index: 0 General, 1 Program Paths, 2 author
    // profiles; 3 stores nothing.
    void SaveTabSettings(int index);

    void Done_Click();
    void Cancelbttn_Click();
    void Apply_Click();
    void Command4_Click();     // Reset All Settings
    void Command7_Click();     // Add-Ons menu entry in VYN.INI
    void Command8_Click();     // toolbar entry in VYN.INI
    void Combo1_Click();
    void Check4_Click();

    void Text1_Change();
    void Text2_Change();
    void Text4_Change();
    void Text5_Change();
    void VScroll1_Change();
    void VScroll2_Change();
    void VScroll4_Change();
    void VScroll5_Change();

protected:
    void OnUnload() override;

private:
    void buildGeneralPage(QWidget *page);
    void loadGeneralPage();
    void enableApply() { Apply->setEnabled(true); }
    void pageChanged();
    RichTextBox *numberField(QWidget *parent, const char *name, void (frmOptions::*change)());
    // Keeps digits only; false when it had to change the text (the change
    // handler then runs again for the cleaned text).
    bool keepDigits(RichTextBox *field);
    void setNumber(RichTextBox *field, int value);
    void setScroll(QScrollBar *bar, int value);
    void scrollChanged(QScrollBar *bar, RichTextBox *field, int top);
};
