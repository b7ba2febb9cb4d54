#pragma once
// frmSkillWizard: composes one skill line (name, type code, then the filled
// tags default, gives, mods, needs, notes, page, stat, upto, cat) and places
// it under its class in "[Skills]".
//
// The default is required exactly while the caption of Frame3 reads "Skill
// Default (Required)", which the chosen type sets: MA/A, MA/H and MA/VH need
// one, every other code and no code do not. The base stat is offered from
// the stat names but taken as typed.
#include <QGroupBox>

#include "wizards/items/itemwizardbase.h"

class frmSkillWizard : public ItemWizardBase
{
    Q_OBJECT
public:
    frmSkillWizard();

    // Whether a skill of the type code needs a default.
    static bool TypeNeedsDefault(const QString &typeCode);

    RichTextBox *rtbItemName, *rtbItemDefault, *rtbItemGives, *rtbItemMods, *rtbItemNeeds,
        *rtbItemNotes, *rtbItemPage, *rtbItemUpto, *rtbItemCat;
    QComboBox *cmbItemType, *cmbItemStat, *cmbItemClass;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8, *Frame9,
        *Frame10, *Frame11, *Frame12;
    QPushButton *cmdDefault, *cmdGivesWizard, *cmdNeeds, *cmdUpto;

public slots:
    void cmbItemType_Click();
    void cmdDefault_Click();
    void cmdGivesWizard_Click();
    void cmdNeeds_Click();
    void cmdUpto_Click();

protected:
    void OnLoad() override;
    QList<Requirement> Requirements() const override;
    QString ComposeLine() const override;
    void ClearAfterInsert() override;
};
