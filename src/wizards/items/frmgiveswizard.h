#pragma once
// frmGivesWizard: composes one bonus expression for a gives(...) field and
// appends it, piece by piece, to the field in GivesDestination. It never
// touches a document; it always opens in its initial state.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "editing/dialogbase.h"

class RichTextBox;

// What the dialog's boxes and fields hold.
struct GivesFields
{
    bool perLevel = true;      // Check1: sign and bare value; else "=" and a quoted value
    bool penalty = false;      // Option2
    bool maximum = false;      // Check2: " upto " and the maximum
    bool useTo = false;        // Check3: " to " instead of one blank
    bool points = false;       // Option4: "pts" after the value
    QString value, target, maximumText;
};

// The joiner captions of the dialog's labels.
extern const char *const GivesToCaption;     // " to "
extern const char *const GivesUptoCaption;   // " upto "

// The pieces appended to the destination, in order; the first is ", " when
// the destination already holds text. Texts are taken as typed.
QStringList ComposeGivesPieces(const GivesFields &fields, bool destinationEmpty);

class frmGivesWizard : public DialogBase
{
    Q_OBJECT
public:
    explicit frmGivesWizard(QWidget *parent = nullptr);

    GivesFields Fields() const;

    QGroupBox *Frame1, *Frame2;
    QCheckBox *Check1, *Check2, *Check3;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QLabel *Label1, *Label2, *Label3;
    RichTextBox *GivesValue, *GivesTarget, *MaximumGives;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Check2_Click();
    void Check3_Click();

protected:
    void OnUnload() override;
};
