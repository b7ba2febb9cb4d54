#pragma once
// frmFunctionsWizard: composes one @Function call and appends it to the
// field FunctionCallers[level], the level being the form's "Tag" property
// (decimal text) set by OpenFunctionsWizard. Every call opens a new instance;
// an argument's "Syntax Aid" menu can open one a level deeper.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QStringList>

#include "editing/dialogbase.h"

class RichTextBox;

// One entry of the function list and the captions of its argument rows.
struct FunctionEntry
{
    const char *name;
    QList<const char *> rows;
};
// The ten entries in list order (@FAC ... @SQR).
const QList<FunctionEntry> &FunctionEntries();

// The call as written into the destination: function(a), function(a, b) or
// function(c THEN x ELSE y), after ", " when the destination holds text.
QString ComposeFunctionCall(const QString &function, const QStringList &arguments,
                            bool destinationEmpty);

class frmFunctionsWizard : public DialogBase
{
    Q_OBJECT
public:
    explicit frmFunctionsWizard(QWidget *parent = nullptr);

    // The nesting level read from "Tag".
    int Level() const;

    QGroupBox *Frame1;
    QComboBox *Combo1;
    QLabel *Label1, *Label2, *Label3;
    QList<RichTextBox *> Text;
    QList<QPushButton *> Command3;
    QPushButton *Command1, *Command2, *Command4;

public slots:
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int index);
    void Command4_Click();

protected:
    void OnUnload() override;
};
