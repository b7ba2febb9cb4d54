#pragma once
// frmAdWizard: composes one advantage, disadvantage, power or quirk line.
// The kind option chooses the section, its category list and which fields
// apply (a quirk's cost is "-1"; its cost, gives, mods and upto are greyed
// but keep their text, which still goes into the line).
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "wizards/items/itemwizardbase.h"

class frmAdWizard : public ItemWizardBase
{
    Q_OBJECT
public:
    enum Kind { NoKind = -1, Advantage, Disadvantage, Power, Quirk };

    frmAdWizard();

    // The chosen kind, from the option buttons.
    Kind ChosenKind() const;
    // The section header of a kind ("[Ads]").
    static QString SectionHeader(Kind kind);

    RichTextBox *rtbItemName, *rtbItemCost, *rtbItemGives, *rtbItemMods, *rtbItemNeeds,
        *rtbItemNotes, *rtbItemPage, *rtbItemUpto, *rtbItemCat;
    QRadioButton *optAdType, *optDisadType, *optPoType, *optQuirkType;
    QComboBox *cmbAdCat, *cmbDisadCat, *cmbPoCat, *cmbQuirkCat;
    QGroupBox *Frame3, *Frame10;
    QPushButton *cmdGivesWizard, *cmdNeeds, *cmdUpto;

public slots:
    void cmdGivesWizard_Click();
    void cmdNeeds_Click();
    void cmdUpto_Click();

protected:
    void OnLoad() override;
    void BringDocumentToSection(RichTextBox *document) override;
    QList<Requirement> Requirements() const override;
    Category ChosenCategory() const override;
    QString ComposeLine() const override;
    void ClearAfterInsert() override;

private:
    void kindChosen(Kind kind);
    QComboBox *comboOf(Kind kind) const;
    QRadioButton *optionOf(Kind kind) const;
};
