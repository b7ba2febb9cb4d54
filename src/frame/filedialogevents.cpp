// The main window's edit popup for the file dialog's name field, and its
// answers to the file dialog's events.
#include "frame/filedialogevents.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>

#include "editing/editcontrol.h"
#include "editing/modfunctions.h"
#include "frame/frmmditqxeditor.h"
#include "platform/menupoint.h"
#include "platform/commondialog.h"
#include "platform/flatcontrolhelper.h"
#include "platform/frmhelp.h"
#include "platform/popupmenu.h"
#include "platform/subclass.h"
#include "platform/twips.h"
#include "platform/utilityobject.h"
#include "platform/vbimagelist.h"
#include "platform/doevents.h"

// Builds the edit popup once and stores it as "SingleItemRTFPopup", so each dialog and each
// right-click can Restore it. Items count from 1 with separators included: Undo 1, Cut 3, Copy 4,
// Paste 5, Delete 6, Select All 8 and Help 10. ShowEditPopup and DoEditCommand use these numbers.
void FileDialogEvents::BuildEditPopup()
{
    m_window.cD->Clear();
    m_window.cD->setImageList(m_window.vbalImageList1);
    const struct { const char *caption; int icon; const char *key; } rows[] = {
        {"&Undo\tCtrl+Z", 3, ""}, {"-", -1, ""},         {"&Cut\tCtrl+X", 4, ""},
        {"C&opy\tCtrl+C", 5, ""}, {"&Paste\tCtrl+V", 6, ""}, {"&Delete\tDel", 7, ""},
        {"-", -1, ""},            {"&Select All\tCtrl+A", -1, ""}, {"-", -1, ""},
        {"&Help\tF1", 13, "Help"},
    };
    for (const auto &r : rows)
        m_window.cD->AddItem(QString::fromLatin1(r.caption), QString(), 0, 0, r.icon, false, true,
                             QString::fromLatin1(r.key));
    m_window.cD->Store(QStringLiteral("SingleItemRTFPopup"));
}

// Runs as each file dialog opens and prepares the things CommonDialog1_DialogClose later undoes:
// the tool-button images, the flat look of three controls, the right-click hook on the name field,
// and the popup's owner.
void FileDialogEvents::CommonDialog1_InitDialog(QFileDialog *dialog)
{
    m_dialog = dialog;
    m_window.vbImlNormal->Clear();
    m_window.vbImlNormal->AddImagesFromBitmap(vbImageList::FileDialogIcons);
    // The dialog's tool buttons get the program's own images.
    const struct { const char *name; int image; } buttons[] = {
        {"backButton", 0}, {"toParentButton", 1}, {"newFolderButton", 2},
        {"listModeButton", 3}, {"detailModeButton", 4},
    };
    for (const auto &b : buttons)
        if (auto *tb = dialog->findChild<QToolButton *>(QString::fromLatin1(b.name))) {
            tb->setIcon(m_window.vbImlNormal->Icon(b.image));
            tb->setAutoRaise(true);
        }
    // The helpers from a previous dialog are deleted before new ones are made, so repeated dialogs
    // do not pile them up on the main window.
    qDeleteAll(m_flatHelpers);
    m_flatHelpers.clear();
    for (const char *name : {"fileTypeCombo", "lookInCombo", "fileNameEdit"})
        if (QWidget *w = dialog->findChild<QWidget *>(QString::fromLatin1(name))) {
            auto *helper = new FlatControlHelper(&m_window);
            helper->Attach(w);
            m_flatHelpers << helper;
        }
    // Catching the right-button release on the name field is what lets ShowEditPopup replace the
    // field's own context menu.
    if (QLineEdit *field = m_window.CommonDialog1->FileNameField())
        Subclasser::AttachMessage(&m_window, field, WM_RBUTTONUP);
    m_window.cD->setHWndOwner(dialog);
    m_window.cD->Restore(QStringLiteral("SingleItemRTFPopup"));
    platform::DoEvents();
}

// Runs on every folder change.
void FileDialogEvents::CommonDialog1_FolderChange()
{
    // The file name is emptied at every folder change.
    m_window.CommonDialog1->SetSpec(QString());
    // Only for dialogs owned by another window, a disabled OK button is switched back on when the
    // folder changes.
    if (m_window.CommonDialog1->hWndOwner() != &m_window && !m_window.CommonDialog1->OKEnabled())
        m_window.CommonDialog1->SetOKEnabled(true);
}

// Only the "Select Data File" dialog is checked. For example, "MyBase.tqx" has extension TQX and a
// title containing BASE, so OK is disabled; "Base.txt" keeps it enabled.
void FileDialogEvents::CommonDialog1_FileChange()
{
    if (m_window.CommonDialog1->DialogTitle() != QLatin1String("Select Data File"))
        return;
    // The file the dialog is on: the name field is filled only after this event.
    const QString name = UtilityObject::NormalizeChosenPath(m_window.CommonDialog1->CurrentPath());
    const QString ext = UtilityObject::GetFileExtension(name).toUpper();
    // A base data file cannot be chosen for the merge.
    const bool enable = !(ext == QLatin1String("TQX")
                          && modFunctions::GetFileTitle(name).contains(QLatin1String("BASE"), Qt::CaseInsensitive));
    // OK is set only when its state differs from the one wanted.
    if (m_window.CommonDialog1->OKEnabled() != enable)
        m_window.CommonDialog1->SetOKEnabled(enable);
}

// For example, in another window's dialog the name "oldbase.tqx" is refused whatever its
// extension, because the test is on the whole name.
void FileDialogEvents::CommonDialog1_DialogOK(bool &cancel)
{
    // Dialogs of other windows refuse names containing BASE; the main
    // window's own dialogs never do.
    if (m_window.CommonDialog1->hWndOwner() != &m_window
        && m_window.CommonDialog1->Spec().contains(QLatin1String("BASE"), Qt::CaseInsensitive))
        cancel = true;
}

// Undoes what CommonDialog1_InitDialog set up. CommonDialog1 may already be gone here, hence the
// null check before detaching.
void FileDialogEvents::CommonDialog1_DialogClose()
{
    if (QLineEdit *field = m_window.CommonDialog1 ? m_window.CommonDialog1->FileNameField() : nullptr)
        Subclasser::DetachMessage(&m_window, field, WM_RBUTTONUP);
    m_window.vbImlNormal->Clear();
    m_window.cD->setHWndOwner(nullptr);
    m_window.cD->Clear();
    m_dialog = nullptr;
}

// The right-click point is mapped into the owner's pixels and then converted to twips, the unit
// ShowPopupMenu takes.
void FileDialogEvents::ShowEditPopup(QWidget *field)
{
    QWidget *owner = m_window.cD->hWndOwner() ? m_window.cD->hWndOwner() : field->window();
    const QPoint p = owner->mapFromGlobal(platform::ContextMenuPoint());
    // Inside a combo box the edit box is the field.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        if (combo->lineEdit())
            field = combo->lineEdit();
    // Restore brings back the stored items before their states are set again for this field.
    m_window.cD->Restore(QStringLiteral("SingleItemRTFPopup"));
    m_window.cD->setEnabled(5, !QApplication::clipboard()->text().isEmpty());
    bool selected = false, undo = false;
    // Only a line edit reports a selection and undo. For any other field, Undo, Cut, Copy and
    // Delete stay disabled.
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        selected = edit->hasSelectedText();
        undo = edit->isUndoAvailable();
    }
    for (int item : {3, 4, 6})
        m_window.cD->setEnabled(item, selected);
    m_window.cD->setEnabled(1, undo);
    platform::DoEvents();
    QPointer<QWidget> target(field);
    const int chosen = m_window.cD->ShowPopupMenu(qRound(p.x() * platform::TwipsPerPixelX(&m_window)),
                                                  qRound(p.y() * platform::TwipsPerPixelY(&m_window)));
    // The chosen item is not acted on here; cD_Click carries it out.
    Q_UNUSED(chosen)   // carried out by cD_Click
}

// The command goes to the dialog's file-name field, not to the widget the popup was shown for.
// Without a dialog the field is null and nothing runs.
void FileDialogEvents::cD_Click(int itemNumber)
{
    DoEditCommand(itemNumber, m_window.CommonDialog1 ? m_window.CommonDialog1->FileNameField() : nullptr);
}

void FileDialogEvents::DoEditCommand(int item, QWidget *window)
{
    if (!window)
        return;
    EditCommand command;
    // Items with no edit command do nothing, apart from item 10, Help, which opens the help
    // finder.
    if (EditCommandForItem(item, command))
        EditControl(window).run(command);
    else if (item == 10)
        frmHelp::WinHelp(window->window(), frmHelp::HELP_FINDER);
}
