#pragma once
// frmGroupWizard: composes one group entry of "[Groups]": the category line
// naming the group, then one member line per item (type prefix and name).
// Members are built on the Item page and added to the body (FullGroup) on the
// Preview page, which is coloured when it gets the focus; Done! writes the
// body under the group (BodyWizardBase). Opened by Edit Line, the name frame
// is hidden and only the body is edited.
#include <QGroupBox>
#include <QLabel>

#include "wizards/composite/bodywizardbase.h"

class frmGroupWizard : public BodyWizardBase
{
    Q_OBJECT
public:
    explicit frmGroupWizard(QWidget *owner = nullptr);

    QGroupBox *Frame1, *Frame2;
    QComboBox *GroupName;
    QComboBox *ItemType;
    RichTextBox *ItemName;
    QLabel *Label1, *Label2;
    QPushButton *Command2;
    RichTextBox *FullGroup;

public slots:
    void Command2_Click();   // Add to Group
    void FullGroup_GotFocus();
    void FullGroup_KeyUp(int &keyCode, int shift);

protected:
    QList<Check> DoneChecks() const override;
    RichTextBox *Body() const override { return FullGroup; }
    void ClearAfterInsert() override;
    // The body is written with its colours, also when it never had the focus.
    void PrepareBody() override { FullGroup_GotFocus(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The body changed since it was last coloured.
    bool m_bodyChanged = true;
};
