#pragma once
// MainFrame: what the editing services need of the main window, without
// knowing the window itself (it lives in a higher layer). The main window
// implements this interface; ActiveMainFrame() finds it through the
// MainWindow global, and is null when there is no main window or while it is
// being destroyed.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/globals.h"

class PopupMenu;
class RichTextBox;
class vbImageList;

class MainFrame
{
public:
    // One open document, as the menus show it.
    struct Document
    {
        QString caption;
        long handle = 0;            // identifies the document window in the Window menu
        RichTextBox *box = nullptr;
        bool modified = false;
        bool active = false;
    };

    // The main menu (cM) and the image list of its icons.
    virtual PopupMenu *MainMenu() const = 0;
    virtual vbImageList *MenuImages() const = 0;
    // One entry of the recent-files list: its menu caption and its path.
    struct RecentFile
    {
        QString caption;
        QString path;
    };

    // The recent files of the File menu, entry 1 first.
    virtual QList<RecentFile> RecentFiles() const = 0;
    // The open documents in the order they were opened.
    virtual QList<Document> DocumentList() const = 0;
    virtual void SetModifiedPanel(bool modified) = 0;
    // The caret's line and column in the status bar, and the editing
    // buttons, in step with the active document's selection (after a change
    // made while WizardBusy kept the caret handler quiet).
    virtual void ShowCaretState() = 0;
    // Toolbar buttons by 0-based position; toolbar 0 is Default, 1 Wizards.
    virtual void SetButtonEnabled(int toolbar, int position, bool enabled) = 0;
    // The Default toolbar's Undo button as Edit > Undo shows it for the
    // active document (modCommonMenus::UndoEnabled).
    virtual void ShowUndoState() = 0;

protected:
    ~MainFrame() = default;
};

// The main window's interface; null when there is none, or while it is
// being destroyed (the cast sees a half-destroyed window as a plain widget).
inline MainFrame *ActiveMainFrame() { return dynamic_cast<MainFrame *>(MainWindow.data()); }
