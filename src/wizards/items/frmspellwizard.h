#pragma once
// frmSpellWizard: composes one spell line (name, then the filled tags type,
// duration, castingcost, needs, notes, page, time, upto, cat) and places it
// under its college in "[Spells]".
//
// Each tag field stands between two labels whose captions are the tag word
// and ")"; the line is composed from the same words (SpellLineTags()). The level
// limit (upto) needs VYN 2.2: with "VYN Version" 0 (2.12, also when the
// setting is missing) its controls are greyed, except in package mode.
#include <QGroupBox>
#include <QLabel>

#include "wizards/items/itemwizardbase.h"

class frmSpellWizard : public ItemWizardBase
{
    Q_OBJECT
public:
    frmSpellWizard();

    // The labels beside a tag's field: the tag word and ")".
    struct TagLabels
    {
        const char *field;
        const char *leftLabel;
        const char *rightLabel;
    };
    static const QList<TagLabels> &Labels();
    // Whether the level limit is available with this "VYN Version" setting.
    static bool HostHasUpto(const QString &vynVersion);

    RichTextBox *SpellName, *SpellDuration, *CastingCost, *SpellPrereq, *SpellNotes, *SpellPage,
        *SpellTime, *ItemUpto, *ItemCat;
    QComboBox *SpellType, *SpellCollege;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8, *Frame9,
        *Frame10, *Frame11;
    QLabel *Label18, *Label19;
    QPushButton *Command2, *Command7;

public slots:
    void Command2_Click();
    void Command7_Click();

protected:
    void OnLoad() override;
    QList<Requirement> Requirements() const override;
    QString ComposeLine() const override;
    void ClearAfterInsert() override;
};
