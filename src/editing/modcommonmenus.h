#pragma once
// Menus built at run time and their states.
//
// Contract
// - The main menu cM (a member of the main window) holds six top menus keyed
//   "mnuFileTOP" ... "mnuHelpTOP"; every item carries its command key. The
//   File and Window menus are rebuilt from the recent-files list and the open
//   documents each time a menu drops.
// - PopupMenus holds the thirteen stored context, tag and toolbar menus,
//   built once; callers Restore a set by name and read the chosen index/key.
// - Item text is the caption, then a tab and the shortcut text when there is
//   one. The shortcut text is only shown; the main window binds the keys.
// - The recent-file and document entries carry their whole path as help text
//   (the status tip), since a long one is shortened where the menu shows.
// - The procedures without a menu argument act on the main window's cM (and
//   do nothing while there is no main window); the overloads taking a menu
//   are the same procedures on a given object.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "editing/mainframe.h"
#include "platform/popupmenu.h"
#include "platform/vbimagelist.h"

class vbImageList;

// The stored context and tag menus, built once by the main window's load.
inline QPointer<PopupMenu> PopupMenus;

namespace modCommonMenus {

// One document entry of the Window menu.
struct WindowEntry
{
    QString caption;
    long handle = 0;       // the item data: identifies the document window
    bool active = false;
};

// What the menu states are computed from.
struct MenuStateInput
{
    bool document = false;     // a document is open (more than the main window loaded)
    long selStart = 0;
    long selLength = 0;
    long caretLine = 0;        // line of selStart, 0 = the version line
    bool modified = false;
    QString clipboard;
    QString caption;           // the active document's caption
};

void CreateBaseMenu();
void BuildPopupMenus();
void BuildFileMenu();
void BuildWindowMenu();
void ClearMainMenus();
void RestoreMainMenus();
void UpdateMainMenuStates();
void UpdateMainPopupStates();

void CreateBaseMenu(PopupMenu &menu, vbImageList *images);
void BuildPopupMenus(PopupMenu &menu, vbImageList *images);
// The recent files, entry 1 first: each item shows its caption and has the
// whole path as its help text.
void BuildFileMenu(PopupMenu &menu, const QList<MainFrame::RecentFile> &recent);
// The document entries show their captions with each "&" as it stands and
// have the whole caption as their help text.
void BuildWindowMenu(PopupMenu &menu, const QList<WindowEntry> &documents, bool checkerShown);
void ClearMainMenus(PopupMenu &menu);
void RestoreMainMenus(PopupMenu &menu);
void UpdateMainMenuStates(PopupMenu &menu, const MenuStateInput &in);
void UpdateMainPopupStates(PopupMenu &menu, const MenuStateInput &in);

// "Save", "Save " & caption for a new document ("TQX..."), else "Save " &
// the caption's file title.
QString SaveCaption(bool document, const QString &caption);

// Whether Undo is offered: a document is open and changed since it was
// opened or saved. Edit > Undo, the document's context menu and the
// toolbar's Undo button all show this one answer.
bool UndoEnabled(bool document, bool modified);

// The state input of the main window's active document (document false when none).
MenuStateInput ActiveDocumentState();

// The six top-menu keys in menu-bar order.
const QStringList &TopMenuKeys();

} // namespace modCommonMenus
