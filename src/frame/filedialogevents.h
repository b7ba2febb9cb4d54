#pragma once
// FileDialogEvents: the main window's edit popup (cD) and its answers to the
// events of the file dialog (CommonDialog1), owned by the window.
//
// Contract
// - BuildEditPopup stores the popup's ten items in cD as "SingleItemRTFPopup".
// - While a file dialog is open, its tool buttons show the program's images,
//   its combos and name field have flat borders, and a right click in the
//   name field shows the popup, whose items act on that field.
// - A folder change empties the name field. Dialogs owned by other windows
//   refuse names containing BASE; in the merger's "Select Data File" dialog
//   OK is disabled while a base data file is chosen. The window's own
//   dialogs never refuse a name.
// - When the dialog closes, the field's hook and the dialog's images go and
//   cD is emptied (the stored set stays).
#include <QList>
#include <QPointer>

class FlatControlHelper;
class QFileDialog;
class QWidget;
class frmMDITQXEditor;

class FileDialogEvents
{
public:
    explicit FileDialogEvents(frmMDITQXEditor &window) : m_window(window) {}
    FileDialogEvents(const FileDialogEvents &) = delete;
    FileDialogEvents &operator=(const FileDialogEvents &) = delete;

    void BuildEditPopup();
    void CommonDialog1_InitDialog(QFileDialog *dialog);
    void CommonDialog1_FileChange();
    void CommonDialog1_FolderChange();
    void CommonDialog1_DialogOK(bool &cancel);
    void CommonDialog1_DialogClose();
    // True between a dialog's InitDialog and its DialogClose.
    bool DialogOpen() const { return !m_dialog.isNull(); }

    void cD_Click(int itemNumber);
    // Shows cD for an edit field; the chosen item acts on the field.
    void ShowEditPopup(QWidget *field);
    static void DoEditCommand(int item, QWidget *window);

private:
    frmMDITQXEditor &m_window;
    QPointer<QFileDialog> m_dialog;
    QList<QPointer<FlatControlHelper>> m_flatHelpers;
};
