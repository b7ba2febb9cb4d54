#pragma once
// frmBonusWizard: composes one bonus entry of "[Bonus]": a header naming a
// trait, a comparison and a score (the category line), and item lines, each a
// bonus or penalty amount for an item. Items are built on the Item page,
// added to the body (FullBonus) on the Preview page, and Done! writes the body
// under its header (BodyWizardBase). Opened by Edit Line, the header part is
// hidden and only the body is edited.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "wizards/composite/bodylines.h"
#include "wizards/composite/bodywizardbase.h"

class frmBonusWizard : public BodyWizardBase
{
    Q_OBJECT
public:
    explicit frmBonusWizard(QWidget *owner = nullptr);

    BonusLines::Sign ChosenSign() const;
    // Chooses the sign's option (None: neither).
    void SetSign(BonusLines::Sign sign);

    // Header.
    QGroupBox *Frame4, *Frame1;
    QComboBox *FullBonusLine;
    QPushButton *Command6;
    QComboBox *BonusItemType, *Evaluation;
    RichTextBox *BonusItemName, *Score;
    QLabel *Label3, *Label4, *Label5, *Label6;
    // Item page.
    QGroupBox *Frame2, *Frame5, *Frame3;
    QComboBox *ItemType;
    RichTextBox *ItemName, *BonusAmount, *FullItemLine;
    QLabel *Label1, *Label2, *Label7;
    QRadioButton *Bonus, *Penalty;
    QPushButton *Command1, *Command2;
    // Preview page.
    RichTextBox *FullBonus;

public slots:
    void Command6_Click();   // Preview (header)
    bool Command1_Click();   // Preview Item; false when a check failed
    void Command2_Click();   // Add to Group
    void BonusAmount_Change();
    void FullBonus_KeyUp(int &keyCode, int shift);

protected:
    QList<Check> DoneChecks() const override;
    RichTextBox *Body() const override { return FullBonus; }
    void ClearAfterInsert() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
