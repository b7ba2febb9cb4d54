#pragma once
// frmStatWizard: composes one stat line (name, then the filled tags
// basevalue, step, maxscore, minscore, up, down, symbol, then the flags
// doubleinplay(No), display(No) and the rounding) and puts it directly under
// "[Stats]", newest first: stats have no categories.
//
// The tag words are the captions of the labels beside the fields, read from
// the string table (3300-3309) that the line loader cuts stat lines with.
// Opened by the package wizard, its close leaves the focus alone.
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "wizards/items/itemwizardbase.h"

class frmStatWizard : public ItemWizardBase
{
    Q_OBJECT
public:
    frmStatWizard();

    QComboBox *StatName;
    RichTextBox *StatBaseValue, *StatStep, *StatMaxScore, *StatMinScore, *StatUpCost, *StatDownCost,
        *StatSymbol;
    QCheckBox *DoubleInPlay, *DisplayStat;
    QRadioButton *StatRoundUp, *StatRoundDown, *StatRoundNo;
    QGroupBox *Frame5;

protected:
    void BringDocumentToSection(RichTextBox *document) override;
    QList<Requirement> Requirements() const override;
    void PlaceInDocument(RichTextBox *target) override;
    QString ComposeLine() const override;
    void ClearAfterInsert() override;
};
