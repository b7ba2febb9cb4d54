#pragma once
// frmModWizard: composes one modifier line (name, value, then upto(...),
// round(Up) and gives(...) when given) and writes it into the active
// document under its group in "[Mods]", over the entry Edit Line selected,
// or at the end of the package wizard's mods box AddMods_<PackFieldIndex>
// (after " .AND. " when the box holds text). The line is never broken.
//
// The mode is fixed at load: package while PackFieldIndex is not -1, else
// Edit Line while LoadItemMode is set, else Insert. PackFieldIndex is -1
// again once the package wizard's Syntax Aid menu that opened it is over, so
// no later mod line is sent to a package box that no longer waits for one.
// Every close gives the focus back to the package wizard (package mode) or
// the active document.
#include <QGroupBox>
#include <QRadioButton>

#include "wizards/items/itemwizardbase.h"

class frmModWizard : public ItemWizardBase
{
    Q_OBJECT
public:
    frmModWizard();

    // The mode a mod wizard opened with these globals runs in.
    static WizardMode ModeFor(int packFieldIndex, bool loadItemMode);

    QComboBox *ModGroup;
    RichTextBox *ModName, *ModValue, *ItemUpto, *ItemGives;
    QRadioButton *RoundUp, *RoundDown;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    QPushButton *Command4, *Command5;

public slots:
    void Command4_Click();
    void Command5_Click();

protected:
    void OnLoad() override;
    bool ReturnsToPackWizard() const override;
    QList<Requirement> Requirements() const override;
    QString ComposeLine() const override;
    void ClearAfterInsert() override;
    RichTextBox *DeliveryTarget() const override;
    void PrepareTarget(RichTextBox *target) override;
    bool BreaksLine() const override { return false; }

private:
    int m_packField;   // the package wizard's box the line goes to; -1 none
};
