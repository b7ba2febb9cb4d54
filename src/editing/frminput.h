#pragma once
// frmInput: asks for one line of text under a prompt. The caller loads it,
// calls ShowDialog (which returns when the dialog hides itself), reads
// DialogResult and then calls TerminateDialog. Cancel and the close box
// leave the answer empty; only TerminateDialog unloads the dialog.
#include <QLabel>
#include <QPushButton>

#include "editing/dialogbase.h"

class RichTextBox;

class frmInput : public DialogBase
{
    Q_OBJECT
public:
    explicit frmInput(QWidget *parent = nullptr);

    void ShowDialog(const QString &Prompt, QWidget *OwnerForm, const QString &Caption);
    QString DialogResult() const;
    void TerminateDialog();

    QLabel *lblCaption;
    RichTextBox *richReturn;
    QPushButton *OKButton;
    QPushButton *CancelButton;

public slots:
    void OKButton_Click();
    void CancelButton_Click();
    void richReturn_Change();

protected:
    bool QueryUnload() override;

private:
    bool m_terminated = false;
};
