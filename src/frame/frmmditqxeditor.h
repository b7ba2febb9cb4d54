#pragma once
// frmMDITQXEditor: the main window. A QMdiArea holds the document windows;
// three movable bars at the top (the menu bar "A0", the Default toolbar "A1"
// and the Wizards toolbar "A2") and a status bar of three panels (modified
// state, size, line and column).
//
// Contract
// - The menu bar shows the six top menus of cM; each menu is filled from cM
//   just before it drops, after the File and Window menus are rebuilt and the
//   states updated. Every shortcut shown in the menus is bound on the window
//   and runs its command only while its item is enabled; in a document's text
//   the editing keys the document handles itself (undo, cut, copy, paste,
//   select all, delete) stay the document's.
// - Every command ends in one procedure, found by the item's key (cM_Click),
//   the toolbar position (ctbrToolbar_ButtonClick) or the document context
//   menu's item number (pMainRTFTranslateMenuClick). The dispatch and the
//   procedures are MainCommands, Edit Line is EditLineCommand, the file
//   dialog's events and edit popup are FileDialogEvents; the window owns all
//   three and its slots forward to them.
// - Placement ("TQXEditor") and the bars' layout ("Toolbar") are restored at
//   load and saved at close; closing asks about every modified document, and
//   Cancel keeps the window and the remaining documents open.
#include <QFileDialog>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include "editing/mainframe.h"
#include "frame/editlinecommand.h"
#include "frame/filedialogevents.h"
#include "frame/maincommands.h"
#include "platform/subclass.h"

class CommonDialog;
class PopupMenu;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class frmTQXEditor;
class vbImageList;
class vbReBar;
class vbStatusBar;
class vbToolbar;

class frmMDITQXEditor : public QMainWindow, public ISubclass, public MainFrame
{
    Q_OBJECT
public:
    explicit frmMDITQXEditor(QWidget *parent = nullptr);
    ~frmMDITQXEditor() override;

    QMdiArea *mdiArea = nullptr;
    vbImageList *vbalImageList1 = nullptr;
    vbImageList *vbImlNormal = nullptr;
    PopupMenu *cM = nullptr;
    PopupMenu *cD = nullptr;
    CommonDialog *CommonDialog1 = nullptr;
    vbStatusBar *vbStatusBar1 = nullptr;
    vbReBar *cReBar1 = nullptr;
    QMenuBar *ctbrMenubar = nullptr;
    QToolBar *ctbrMenuHost = nullptr;          // band "A0"
    vbToolbar *ctbrToolbar[2] = {};            // bands "A1" (Default), "A2" (Wizards)
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    // The help file named at load: the program's folder, its name and ".hlp".
    QString HelpFile;

    // Panels count from 1.
    void SetPanelText(int panel, const QString &text);
    QString PanelText(int panel) const;
    // Panel 1: icon 2 and "Modified", or the image list's last image and no text.
    void SetModifiedPanel(bool modified) override;
    int PanelIcon(int panel) const;
    void ShowCaretState() override;

    // Toolbar buttons by 0-based position (separators count); toolbar 0 is
    // the Default toolbar, 1 the Wizards toolbar.
    bool ButtonEnabled(int toolbar, int position) const;
    void SetButtonEnabled(int toolbar, int position, bool enabled) override;
    int ButtonCount(int toolbar) const;
    bool IsSeparator(int toolbar, int position) const;
    QString ButtonToolTip(int toolbar, int position) const;
    // The Default toolbar's buttons (4 Undo, 6 Cut, 7 Copy, 8 Paste, 9 Delete).
    bool DefaultButtonEnabled(int index) const { return ButtonEnabled(0, index); }
    void SetDefaultButtonEnabled(int index, bool enabled) { SetButtonEnabled(0, index, enabled); }
    // Buttons 4 to 9 at once.
    void EnableEditButtons(bool enabled);
    void ShowUndoState() override;

    // Band visibility by key "A1" / "A2".
    bool BandVisible(const QString &key) const;
    void SetBandVisible(const QString &key, bool visible);

    // "Data Files Path" when nothing usable is stored: the user's documents
    // folder, or the home folder where there is none.
    static QString DefaultDataFolder();

    frmTQXEditor *ActiveDocument() const;
    // In the order they were opened.
    QList<frmTQXEditor *> Documents() const;
    void AddDocument(frmTQXEditor *doc, bool maximized);
    // The identifier the Window menu's entries carry for a document, and back
    // (null when no open document has it).
    static long HandleOf(const frmTQXEditor *doc);
    frmTQXEditor *DocumentForHandle(long handle) const;

    // What the editing services see of the window (MainFrame).
    PopupMenu *MainMenu() const override { return cM; }
    vbImageList *MenuImages() const override { return vbalImageList1; }
    QList<RecentFile> RecentFiles() const override;
    QList<Document> DocumentList() const override;

    // Brings the window back from the task bar and to the front.
    void RestoreAndRaise();

    // The three dispatchers and the before-drop refresh (MainCommands).
    void cM_Click(int itemNumber) { m_commands.cM_Click(itemNumber); }
    void ctbrToolbar_ButtonClick(int toolbar, int position)
    {
        m_commands.ctbrToolbar_ButtonClick(toolbar, position);
    }
    void pMainRTFTranslateMenuClick(int itemNumber) { m_commands.pMainRTFTranslateMenuClick(itemNumber); }
    void ctbrMenubar_InitMenu() { m_commands.ctbrMenubar_InitMenu(); }
    // Right button released over a bar: the Toolbars menu.
    void ctbrToolbar_MouseUp(int index, int button) { m_commands.ctbrToolbar_MouseUp(index, button); }

    using CommandObserver = MainCommands::CommandObserver;
    static void SetCommandObserver(CommandObserver observer)
    {
        MainCommands::SetCommandObserver(std::move(observer));
    }

    // The shortcut keys bound from the menus' shortcut texts, by command key.
    QStringList ShortcutKeys() const;
    // Runs the shortcut of a command key as the key press does: only while
    // its menu item is enabled. True when the command ran.
    bool RunShortcut(const QString &key);

    // The file dialog's events and its name field's edit popup (FileDialogEvents).
    void CommonDialog1_InitDialog(QFileDialog *dialog) { m_fileDialog.CommonDialog1_InitDialog(dialog); }
    void CommonDialog1_FileChange() { m_fileDialog.CommonDialog1_FileChange(); }
    void CommonDialog1_FolderChange() { m_fileDialog.CommonDialog1_FolderChange(); }
    void CommonDialog1_DialogOK(bool &cancel) { m_fileDialog.CommonDialog1_DialogOK(cancel); }
    void CommonDialog1_DialogClose() { m_fileDialog.CommonDialog1_DialogClose(); }
    void cD_Click(int itemNumber) { m_fileDialog.cD_Click(itemNumber); }
    // The right button released over the name field shows the edit popup.
    long WindowProc(QWidget *hWnd, int uMsg, long, long) override
    {
        if (uMsg == WM_RBUTTONUP)
            ShowEditPopup(hWnd);
        return 0;
    }
    void ShowEditPopup(QWidget *field) { m_fileDialog.ShowEditPopup(field); }

public slots:
    // Command procedures reached through the window (MainCommands; Edit Line
    // is EditLineCommand's). Paste and Select All are the ones other windows use.
    void mnuFOpen_Click() { m_commands.mnuFOpen_Click(); }
    void mnuFClose_Click() { m_commands.mnuFClose_Click(); }
    void mnuECopy_Click() { m_commands.mnuECopy_Click(); }
    void mnuEPaste_Click() { m_commands.mnuEPaste_Click(); }
    void mnuEEditLine_Click() { m_editLine.Run(); }
    void mnuESelectAll_Click() { m_commands.mnuESelectAll_Click(); }
    void mnuEFind_Click() { m_commands.mnuEFind_Click(); }
    void mnuEReplace_Click() { m_commands.mnuEReplace_Click(); }
    void mnuIAuthor_Click() { m_commands.mnuIAuthor_Click(); }
    void mnuTMerger_Click() { m_commands.mnuTMerger_Click(); }
    void mnuWNext_Click() { m_commands.mnuWNext_Click(); }
    void mnuHContents_Click() { m_commands.mnuHContents_Click(); }
    void mnuHSearch_Click() { m_commands.mnuHSearch_Click(); }

    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void closeEvent(QCloseEvent *e) override;       // MDIForm_QueryUnload, then MDIForm_Unload
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;       // the bars laid out before the first paint
    QMenu *createPopupMenu() override;

private:
    void MDIForm_Load();
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    void BuildEditPopup() { m_fileDialog.BuildEditPopup(); }
    void buildStatusBar();
    void buildToolbars();
    void restorePlacement();
    void restoreBands();
    void saveBands();
    void bindShortcuts();
    void fillMenuBarMenu(int topIndex);
    void onSubWindowActivated();
    QString folderOfProgram() const;

    MainCommands m_commands{*this};
    EditLineCommand m_editLine{*this};
    FileDialogEvents m_fileDialog{*this};
    QList<QMenu *> m_topMenus;
    QList<QPair<QString, QString>> m_shortcuts;   // command key, shortcut text
    bool m_unloaded = false;
    // The frame's position and the client size while last shown normal.
    QRect m_normalGeometry;
};

// The main window's single instance, created (hidden) on first use.
frmMDITQXEditor *MainForm();
// The instance when it exists, else null.
frmMDITQXEditor *ExistingMainForm();
