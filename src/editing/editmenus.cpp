#include "editing/editmenus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTabWidget>
#include <optional>

#include "editing/editcontrol.h"
#include "editing/frminput.h"
#include "editing/modfunctions.h"
#include "platform/menupoint.h"
#include "platform/globals.h"
#include "platform/vbimagelist.h"
#include "platform/popupmenu.h"
#include "platform/richtextbox.h"
#include "platform/vbtabcontrol.h"
#include "platform/doevents.h"

using namespace modFunctions;

namespace modCommonMenus {

namespace {

// What each tag menu's item numbers do: a name prompt, the item's key as it
// stands, an amount prompt (the key after the amount) or the @Function
// wizard. The numbers between the ranges are separators and sub-menu parents,
// which cannot be chosen.
struct TagMenuRow
{
    const char *name;
    int nameFirst, nameLast;
    int keyFirst, keyLast;
    int amountFirst, amountLast;
    int functionsItem;
    const char *namePrompt;
    const char *functionsOwner;   // the form that owns the @Function wizard; null: the caller's
    bool asItStands;              // every choice inserted without a separating comma
};

const TagMenuRow TagMenus[] = {
    {"Default", 1, 9, 0, -1, 0, -1, 10, "Type the name of the item to which skill defaults:",
     "frmSkillWizard", false},
    {"Gives", 1, 12, 13, 26, 0, -1, 27, "Type the name of the item that will receive the bonus:",
     "frmGivesWizard", false},
    {"Gives2", 1, 7, 8, 9, 0, -1, 10,
     "Type the name of the item on which the bonus will be based:", "frmGivesWizard", false},
    {"Gives3", 1, 7, 8, 10, 0, -1, 11, "Type the name of the limiting item:", "frmGivesWizard",
     false},
    {"Needs", 1, 10, 11, 21, 22, 25, 26, "Type the name of the needed item:", nullptr, false},
    {"Upto", 1, 6, 7, 11, 0, -1, 12, "Type the name of the limiting item:", nullptr, true},
    {"Functions", 1, 8, 0, -1, 0, -1, 9, "Type the name of the item:", nullptr, false},
};
const char *AmountPrompt = "Type the ammount of needed items:";

const TagMenuRow *tagMenu(const QString &name)
{
    for (const TagMenuRow &row : TagMenus)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

bool inRange(int item, int first, int last) { return item >= first && item <= last; }

// Placing steps shared by the menus: owner, position in its client area,
// the stored set made current. Returns the chosen item (0: none).
int showStored(PopupMenu *menu, const QString &name, QWidget *owner,
               const std::function<void()> &setStates = {})
{
    const QPoint screen = platform::ContextMenuPoint();
    menu->setHWndOwner(owner);
    QWidget *w = menu->hWndOwner();
    const QPoint p = w ? w->mapFromGlobal(screen) : screen;
    menu->Restore(name);
    if (setStates)
        setStates();
    platform::DoEvents();
    return menu->ShowPopupMenu(PixelsToTwipsX(p.x()), PixelsToTwipsY(p.y()), 0, 0, 0, 0, -1);
}

// The button a menu about to show belongs to: the button of within's
// window that holds the keyboard, which the click that asks for the menu
// gave it (Tab to it and Space or Return, or the mouse); none otherwise.
QWidget *clickedButton(const QWidget *within)
{
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (!button || !within || button->window() != within->window() || !button->isVisible())
        return nullptr;
    return button;
}

// A button's menu (a wizard's Syntax Aid) shows below the button, as a
// button's own menu does: at the pointer it appeared far from the dialog
// when the keyboard clicked the button. Without a clicked button, where a
// context menu shows.
int showBelowItsButton(PopupMenu *menu, const QString &name, QWidget *owner)
{
    std::optional<platform::KeyboardMenu> below;
    if (const QWidget *button = clickedButton(owner))
        below.emplace(platform::ButtonMenuPoint(button));
    return showStored(menu, name, owner);
}

// The element of a control array (objectName "Name_<index>") of a form.
QWidget *arrayControl(QWidget *form, const QString &name, int index)
{
    return form ? form->findChild<QWidget *>(name + QLatin1Char('_') + QString::number(index))
                : nullptr;
}

// Moves the caret of the box back to the start of its line.
long caretToLineStart(RichTextBox *box)
{
    const long pos = box->LineIndex(box->LineFromChar(box->SelStart()));
    box->SetSel(pos, pos);
    return pos;
}

void selectFirstTab(QWidget *form)
{
    QWidget *tabs = form->findChild<QWidget *>(QStringLiteral("vbTabControl1"));
    if (auto *t = qobject_cast<QTabWidget *>(tabs))
        t->setCurrentIndex(0);
    else if (auto *v = qobject_cast<vbTabControl *>(tabs))
        v->setSelectedTab(1);
}

void editLine(QWidget *control)
{
    QWidget *form = control ? control->window() : nullptr;
    const QString name = FormName(form);
    if (name.compare(QLatin1String("frmBonusWizard"), Qt::CaseInsensitive) == 0) {
        if (auto *box = form->findChild<RichTextBox *>(QStringLiteral("FullBonus"))) {
            long position = caretToLineStart(box);
            long offset = 0;
            BonusLineLoader(position, offset);
        }
    } else if (name.compare(QLatin1String("frmGroupWizard"), Qt::CaseInsensitive) == 0) {
        if (auto *box = form->findChild<RichTextBox *>(QStringLiteral("FullGroup"))) {
            long position = caretToLineStart(box);
            long offset = 0;
            GroupLineLoader(position, offset);
            selectFirstTab(form);
        }
    } else if (name.compare(QLatin1String("frmPackWizard"), Qt::CaseInsensitive) == 0) {
        PackageLineLoader();
    }
}

long helpIdOf(const QWidget *w)
{
    return w ? w->property("WhatsThisHelpID").toLongLong() : 0;
}

} // namespace

bool CarryOutTagChoice(const QString &menuName, int item, const QString &key, QWidget *target,
                       QWidget *ownerForm, bool nested, int level)
{
    const TagMenuRow *row = tagMenu(menuName);
    if (!row)
        return true;
    if (item == row->functionsItem) {
        QWidget *owner = ownerForm;
        if (row->functionsOwner)
            if (QWidget *f = FindForm(QString::fromLatin1(row->functionsOwner)))
                owner = f;
        const bool own = menuName == QLatin1String("Functions");
        OpenFunctionsWizard(owner, target, own && nested, own ? level : 0);
        return false;
    }
    QWidget *promptOwner = target ? target->window() : ownerForm;
    if (row->functionsOwner && menuName == QLatin1String("Default"))
        if (QWidget *f = FindForm(QString::fromLatin1(row->functionsOwner)))
            promptOwner = f;

    QString text;
    bool asItStands = row->asItStands;
    if (inRange(item, row->nameFirst, row->nameLast)) {
        const QString answer = PromptForText(QString::fromLatin1(row->namePrompt), promptOwner, QString());
        if (answer.isEmpty())
            return false;
        text = key + answer;
    } else if (inRange(item, row->amountFirst, row->amountLast)) {
        const QString answer = PromptForText(QString::fromLatin1(AmountPrompt), promptOwner, QString());
        if (answer.isEmpty())
            return false;
        text = answer + QLatin1Char(' ') + key;
    } else if (inRange(item, row->keyFirst, row->keyLast)) {
        text = key;
        asItStands = true;
    } else {
        return true;
    }
    InsertListEntry(target, text, asItStands);
    return true;
}

void ShowTagMenu(const QString &menuName, QWidget *target, QWidget *ownerForm, bool nested,
                 int level)
{
    if (!PopupMenus)
        return;
    const int item = showBelowItsButton(PopupMenus, menuName, target);
    if (item == 0)
        return;
    if (CarryOutTagChoice(menuName, item, PopupMenus->ItemKey(item), target, ownerForm, nested,
                          level))
        PopupMenus->Clear();
}

QString PromptForText(const QString &prompt, QWidget *owner, const QString &caption)
{
    frmInput *dlg = DefaultInstance<frmInput>::Get();
    dlg->ShowDialog(prompt, owner, caption);
    const QString answer = dlg->DialogResult();
    dlg->TerminateDialog();
    return answer;
}

EditMenuStates EditMenuStatesFor(QWidget *control)
{
    const EditControl edit(control);
    EditMenuStates s;
    const bool hasSelection = edit.selLength() != 0;
    s.cut = hasSelection;
    s.copy = hasSelection;
    s.del = true;
    s.paste = !QApplication::clipboard()->text().isEmpty();
    s.undo = edit.canUndo();
    return s;
}

void DoEditMenuCommand(QWidget *control, int item)
{
    EditControl edit(control);
    EditCommand command;
    if (EditCommandForItem(item, command)) {
        // Delete without a selection takes the character after the caret.
        if (command == EditCommand::Delete && edit.selLength() == 0)
            edit.setSel(edit.selStart(), 1);
        edit.run(command);
        return;
    }
    switch (item) {
    case 7: editLine(control); break;
    case 8: edit.selectAll(); break;
    case 10: {
        long id = helpIdOf(control);
        if (id == 0 && control)
            id = helpIdOf(control->parentWidget());
        ShowHelpPopup(id);
        break;
    }
    case 11: OpenWithShell(QStringLiteral("MailTo:") + edit.text()); break;
    default: break;
    }
}

void ShowEditContextMenu(const QString &menuName, QWidget *control)
{
    if (!PopupMenus || !control)
        return;
    const int item = showStored(PopupMenus, menuName, control, [control] {
        const EditMenuStates s = EditMenuStatesFor(control);
        PopupMenus->setEnabled(3, s.cut);
        PopupMenus->setEnabled(4, s.copy);
        PopupMenus->setEnabled(6, s.del);
        PopupMenus->setEnabled(5, s.paste);
        PopupMenus->setEnabled(1, s.undo);
    });
    if (item != 0)
        DoEditMenuCommand(control, item);
    if (PopupMenus)
        PopupMenus->Clear();
}

void CarryOutPackModsChoice(int item)
{
    QWidget *pack = FindForm(QStringLiteral("frmPackWizard"));
    if (item == 1) {
        EditControl box(arrayControl(pack, QStringLiteral("AddMods"), PackFieldIndex));
        const long end = long(box.text().size());
        box.setSel(end, 0);
        box.replaceSel(QStringLiteral(" .AND. "));
    } else if (item == 2) {
        QPointer<QDialog> wizard = CreateForm(QStringLiteral("frmModWizard"), pack);
        if (wizard) {
            wizard->setWindowModality(Qt::ApplicationModal);
            wizard->exec();
            if (wizard)
                wizard->deleteLater();
        }
    }
}

void ShowPackModsMenu()
{
    if (!PopupMenus)
        return;
    QWidget *pack = FindForm(QStringLiteral("frmPackWizard"));
    const int item = showBelowItsButton(PopupMenus, QStringLiteral("PackMods"), pack);
    if (item == 0)
        return;
    CarryOutPackModsChoice(item);
    if (PopupMenus)
        PopupMenus->Clear();
}

} // namespace modCommonMenus
