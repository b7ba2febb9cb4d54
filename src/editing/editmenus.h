#pragma once
// Tag menus and edit context menus of the dialogs: showing a stored menu of
// PopupMenus at the mouse cursor for a box and carrying out the choice.
//
// Tag menus insert a prefix, an operator or a keyword into a wizard's box,
// asking for a name or an amount where one is needed (through frmInput); or
// they open the @Function wizard. The edit menus ("SingleItemRTFPopup",
// "MailToRTFPopup", "MultiItemRTFPopup") share one numbering:
// 1 Undo, 3 Cut, 4 Copy, 5 Paste, 6 Delete, 7 Edit Line (multi-line boxes
// only), 8 Select All, 10 Help, 11 Mail to.
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/hook.h"
#include "editing/modcommonmenus.h"     // PopupMenus

class QWidget;

namespace modCommonMenus {

// Shows the named tag menu for the target box and carries out the choice.
// The @Function wizard's own menu ("Functions") passes nested and its level.
void ShowTagMenu(const QString &menuName, QWidget *target, QWidget *ownerForm, bool nested,
                 int level);
// Carries out a tag-menu choice (item number and its key). Returns true when
// the menu object's current set is then to be emptied.
bool CarryOutTagChoice(const QString &menuName, int item, const QString &key, QWidget *target,
                       QWidget *ownerForm, bool nested, int level);

// Asks for one line through frmInput; "" for Cancel or the close box. An
// empty caption keeps the prompt's own caption.
QString PromptForText(const QString &prompt, QWidget *owner, const QString &caption);

// Item states of an edit menu for a control.
struct EditMenuStates
{
    bool undo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool del = true;
};
EditMenuStates EditMenuStatesFor(QWidget *control);
// Carries out edit-menu item number item on the control.
void DoEditMenuCommand(QWidget *control, int item);
void ShowEditContextMenu(const QString &menuName, QWidget *control);

// The package wizard's "PackMods" menu for the mod box number PackFieldIndex.
void ShowPackModsMenu();
void CarryOutPackModsChoice(int item);

// The line loaders of the composite wizards, installed by them: Edit Line of
// "MultiItemRTFPopup" calls the one of the box's dialog.
inline Hook<void()> PackageLineLoader{"PackageLineLoader"};
inline Hook<void(long &position, long &offset)> BonusLineLoader{"BonusLineLoader"};
inline Hook<void(long &position, long &offset)> GroupLineLoader{"GroupLineLoader"};

} // namespace modCommonMenus
