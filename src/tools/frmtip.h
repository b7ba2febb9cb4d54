#pragma once
// frmTip: the tip of the day ("Tip of the Day").
//
// Contract
// - The tips are the strings 2000 to 2024; tip n is string 2000 + n.
// - Opening shows the tip after the one stored under "Options" / "Current
//   Tip"; a stored text that is not a number from 0 to 255 counts as 0, so a
//   fresh installation starts with tip 1. Next and Previous wrap at 24 and 0.
// - The check box starts checked whatever is stored. Every way of closing
//   (OK, the close box, Escape) stores "Show Tips at Startup" ("1" checked,
//   "0" cleared) and "Current Tip".
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "editing/dialogbase.h"

class frmTip : public DialogBase
{
    Q_OBJECT
public:
    static constexpr int TipCount = 25;
    static constexpr int FirstTipString = 2000;

    explicit frmTip(QWidget *parent = nullptr);

    QLabel *Picture1;
    QLabel *Label1;
    QLabel *lblTipText;
    QPushButton *cmdOK;
    QPushButton *cmdNextTip;
    QPushButton *cmdPreviousTip;
    QCheckBox *chkLoadTipsAtStartup;

    // The number of the tip shown (0 to 24 once the dialog has loaded).
    quint8 CurrentTip = 0;

    // A stored tip number as a byte: 0 unless the text is a number 0 to 255.
    static quint8 TipFromSetting(const QString &stored);
    // The tip after and before tip; both wrap within 0 to 24.
    static quint8 NextTip(quint8 tip);
    static quint8 PreviousTip(quint8 tip);

    void DisplayCurrentTip();

public slots:
    void cmdOK_Click();
    void cmdNextTip_Click();
    void cmdPreviousTip_Click();

protected:
    void OnUnload() override;

private:
    void Form_Load();
};
