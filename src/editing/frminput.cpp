/*
 * Builds the one-line prompt dialog and runs its modal cycle. ShowDialog blocks in exec until OK,
 * Cancel or the close box hides the dialog, and the caller then reads richReturn's text through
 * DialogResult. Cancel and the close box clear that text first, so they give an empty answer,
 * while OK keeps it. QueryUnload refuses every unload until TerminateDialog sets m_terminated, so
 * the dialog stays loaded after it hides and only the caller ends it.
 */
#include "editing/frminput.h"

#include "editing/modfunctions.h"
#include "platform/richtextbox.h"

using namespace modFunctions;

frmInput::frmInput(QWidget *parent)
    : DialogBase(parent, QStringLiteral("frmInput"), ClearMenus | ControlHelpers)
{
    setWindowTitle(QStringLiteral("TQX Editor Beta"));
    SetClientSize(this, 5325, 1770);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);
    lblCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceControl(lblCaption, 165, 195, 3960, 1020);

    richReturn = new RichTextBox(this);
    richReturn->setObjectName(QStringLiteral("richReturn"));
    richReturn->SetSingleLine(true);
    PlaceControl(richReturn, 120, 1380, 5085, 300);

    OKButton = new QPushButton(QStringLiteral("Done!"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    PlaceControl(OKButton, 4335, 165, 900, 345);
    OKButton->setDefault(true);
    // Done stays disabled while the box is empty; richReturn_Change turns it on and off as text
    // comes and goes, so OK cannot return an empty answer.
    OKButton->setEnabled(false);

    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    PlaceControl(CancelButton, 4335, 570, 900, 345);
    SetCancelButton(CancelButton);

    SetButtonIcon(OKButton, 39);
    SetButtonIcon(CancelButton, 40);
    SetEditMenu(richReturn, QStringLiteral("SingleItemRTFPopup"));

    richReturn->SetEventMask(RichTextBox::ENM_CHANGE);
    connect(richReturn, &RichTextBox::Change, this, &frmInput::richReturn_Change);
    connect(OKButton, &QPushButton::clicked, this, &frmInput::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmInput::CancelButton_Click);
    Load();
}

void frmInput::ShowDialog(const QString &Prompt, QWidget *OwnerForm, const QString &Caption)
{
    if (!Caption.isEmpty())
        setWindowTitle(Caption);
    lblCaption->setText(Prompt);
    // Reparents only when the owner differs, and keeps the Dialog flag so the widget stays a
    // separate window instead of becoming a child control of the owner.
    if (OwnerForm && parentWidget() != OwnerForm)
        setParent(OwnerForm, windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    richReturn->setFocus();
    // exec returns once hide() runs in OK, Cancel or QueryUnload; the dialog is still loaded at
    // that point, so DialogResult can be read.
    exec();
}

QString frmInput::DialogResult() const { return richReturn->Text(); }

void frmInput::TerminateDialog()
{
    // Set before Unload so that QueryUnload lets this unload through instead of hiding the dialog
    // again.
    m_terminated = true;
    Unload();
}

void frmInput::OKButton_Click() { hide(); }

void frmInput::CancelButton_Click()
{
    hide();
    richReturn->setText(QString());
}

void frmInput::richReturn_Change() { OKButton->setEnabled(!richReturn->Text().isEmpty()); }

bool frmInput::QueryUnload()
{
    if (m_terminated)
        return true;
    // The close box acts as Cancel; the caller unloads the dialog afterwards.
    hide();
    richReturn->setText(QString());
    return false;
}
