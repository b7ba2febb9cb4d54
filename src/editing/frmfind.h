#pragma once
// frmFind: finds text in, and replaces text of, the active document. It is
// modeless, works on whichever document is active when a button is pressed,
// and keeps the last four find and replace texts ("Search Strings",
// "Replace Strings", values "0" to "3", newest first). The search itself is
// modSearch; this dialog gathers the flags and applies the result.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "editing/dialogbase.h"
#include "editing/search.h"

class PopupMenu;

class frmFind : public DialogBase
{
    Q_OBJECT
public:
    explicit frmFind(QWidget *parent = nullptr);
    // Destroyed with the main window at the end of the program: the history
    // and the position are kept as an unload keeps them.
    ~frmFind() override;

    // The Edit menu's Find and Replace commands: open (or raise) the dialog
    // in the Find or the Replace layout.
    static frmFind *OpenFind();
    static frmFind *OpenReplace();

    // Sets the layout: the replace row and Replace All shown or not, the
    // lower controls moved down by offset twips, and the caption.
    void FindReplaceChange(bool showReplace, int offset, const QString &caption);

    // Search modes of FindInDocument.
    enum Mode { FindNext = 0, ReplaceOne = 1, ReplaceEvery = 2 };

    QLabel *Label1;
    QComboBox *Combo1;
    QLabel *Label2;
    QComboBox *Combo2;
    QGroupBox *Frame1;
    QRadioButton *optDirectionUp;
    QRadioButton *optDirectionDown;
    QRadioButton *optDirectionAll;
    QCheckBox *chkWholeWordOnly;
    QCheckBox *chkMatchCase;
    QCheckBox *chkStartFromBeginning;
    QList<QPushButton *> cmdFindReplace;   // 0 Find Next, 1 Replace, 2 Replace All
    QPushButton *Command2;                 // Cancel
    QPushButton *Command4;                 // Help
    PopupMenu *cD = nullptr;               // the edit menu of the two combo boxes

    bool NewSearch() const { return m_newSearch; }

public slots:
    void cmdFindReplace_Click(int index);
    void Combo1_Change();
    void Combo1_Click();
    void Combo2_Change();
    void Command2_Click();
    void Command4_Click();
    void cD_Click(int item);

protected:
    void OnUnload() override;
    void ComboEditMenu(QComboBox *combo) override;

private:
    void BuildEditPopup();
    void ShowEditPopup(QComboBox *combo);
    void DoEditCommand(int item, QWidget *control);
    long FindInDocument(const QString &findText, const QString &replaceText, long start, long end,
                        int options, int mode, bool backward);
    void AddToHistory(QComboBox *combo);
    void SaveHistory();
    void updateButtons();

    bool m_newSearch = false;
    QPointer<QComboBox> m_popupCombo;
};
