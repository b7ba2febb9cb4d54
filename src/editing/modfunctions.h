#pragma once
// Helpers that every dialog and wizard shares: opening links, help topics,
// combo box completion and matching, the author list, the @Function wizard's
// nesting, default author profiles, file titles, inserting list entries,
// enabling fields, required fields, and remembered dialog positions (in
// twips, under the dialog's form name, values "Top" and "Left").
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/hook.h"
#include "platform/winversion.h"

class QComboBox;
class QDialog;
class QListWidget;
class QWidget;
class vbImageList;
class FlatControlHelper;

// The windows that wait for an @Function wizard's result, by nesting level
// from 0 (the outermost caller). OpenFunctionsWizard grows it; the wizard
// releases its entry when it closes (ReleaseFunctionCaller).
inline QList<QPointer<QWidget>> FunctionCallers;

namespace modFunctions {

// The main icon list (menus, toolbars, dialog buttons), loaded on first use.
vbImageList *MainImageList();

// Twips per pixel of the primary screen (1440 / logical dpi; 15 at 96 dpi).
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(long twips);
int TwipsToPixelsY(long twips);
long PixelsToTwipsX(int pixels);
long PixelsToTwipsY(int pixels);

// Dialog layouts are designed in twips for an 8-point dialog font; with a
// wider font the layout grows by this factor (never shrinks) so that no
// caption is cut.
double LayoutScale();
int LayoutPixelsX(long twips);
int LayoutPixelsY(long twips);
// Places a control at a designed position and size, given in twips.
void PlaceControl(QWidget *control, long left, long top, long width, long height);
// Sets a dialog's client area, given in twips.
void SetClientSize(QWidget *dialog, long width, long height);

// The name a form is stored and found under: its object name, else its class name.
QString FormName(const QWidget *form);
// The top-level window of that name (any visibility), or null.
QWidget *FindForm(const QString &formName);

// Attaches a new FlatControlHelper (owned by the dialog) to every text and
// list control of the dialog (rich-edit boxes except one named "txtEdit",
// combo boxes, list boxes, text boxes), in the order of the dialog's
// children, appending each to helpers.
void AttachControlHelpers(QList<FlatControlHelper *> &helpers, QWidget *dialog);

// Opens a document path, a web address or a "MailTo:" link with the desktop.
void OpenWithShell(const QString &text);

// Help: the main window installs the handlers of its help window.
inline Hook<void(long contextId)> HelpTopicHandler{"HelpTopicHandler"};
inline Hook<void(long helpId)> HelpPopupHandler{"HelpPopupHandler"};
void ShowHelpTopic(long contextId);
void ShowHelpPopup(long helpId);

// The first list entry that begins with prefix, letter case ignored; -1 when none.
int FindComboEntry(const QComboBox *combo, const QString &prefix);
// Type-ahead completion, called on key release with the key's code (as the
// rich-edit KeyUp carries it). Acts only with the caret at the end of the
// text and nothing selected; the completed remainder is left selected.
void AutoCompleteCombo(QComboBox *combo, int keyCode);
// When a typed text is not a list entry: selects the first entry it begins,
// else inserts it into the list in upper-case order and selects it.
void MatchComboEntry(QComboBox *combo);
// Wires a combo box's key releases to AutoCompleteCombo and, with
// matchOnFocusOut, its loss of focus to MatchComboEntry.
void AttachComboCompletion(QComboBox *combo, bool matchOnFocusOut = true);
// The index of the entry whose text equals the combo's text (letter case
// counts); -1 when none or without a combo.
int ChosenEntryIndex(const QComboBox *combo);
// A wizard's category combo: editable, typed names matched or inserted in
// upper-case order when the focus leaves (AttachComboCompletion), never by
// the combo itself; duplicates allowed.
QComboBox *NewCategoryCombo(QWidget *parent, const char *name);

// Author profiles live under the settings application "Authors": "Number" /
// "Value" holds their count (default 8), section "0", "1", ... one profile
// each with "Name", "E-Mail 1", "E-Mail 2", "E-Mail 3". "TQXEdit" /
// "frmAuthorWizard" keeps "Last Author" (the default profile's number, -1
// none) and "First Time" (True until the default profiles were written).
//
// Names of the stored author profiles, profile i at index i; each entry
// carries its profile number as item data (Qt::UserRole), so that it still
// names its profile after other entries were inserted in front of it.
void LoadAuthorList(QComboBox *combo);
void LoadAuthorList(QListWidget *list);
// Writes the eight default author profiles ("Number" is left alone).
void SaveDefaultAuthors();
// On the first run (while "First Time" reads True): SaveDefaultAuthors, then
// "First Time" becomes False. True when the profiles were written.
bool SaveDefaultAuthorsOnce();
// The stored count of profiles; a missing or damaged count reads 8.
int AuthorProfileCount();
void SaveAuthorProfileCount(int count);
// One value of profile n ("Name", "E-Mail 1", ...); "" when absent.
QString AuthorProfileValue(int profile, const QString &key);
// Writes profile n: its name and three addresses (absent ones stored empty).
void SaveAuthorProfile(int profile, const QString &name, const QStringList &emails);
// Writes one value of profile n.
void SaveAuthorProfileValue(int profile, const QString &key, const QString &value);
// The profile number stored as "Last Author" (-1: none or damaged).
int LastAuthor();
void SaveLastAuthor(int profile);

// "Options" / "Maximum Nested @Functions"; a stored text that is not a
// number of 0 or more counts as the default 50 (0 allows no nesting).
int MaxNestedFunctions();
// Dialogs that other subsystems build, created by form name with an owner
// ("frmFunctionsWizard", "frmModWizard"); each dialog's module installs its own.
using FormFactory = std::function<QDialog *(QWidget *owner)>;
inline QHash<QString, FormFactory> FormFactories;
// A new instance of the named form, or null when none is installed.
QDialog *CreateForm(const QString &formName, QWidget *owner);
// Fills FormFactories with every wizard and tool dialog. Defined by the layer
// above (src/forms.cpp) so that this layer names no form; start-up calls it
// before any document opens, and calling it again changes nothing.
void RegisterForms();
// Opens a new @Function wizard for caller, modally with the owner. Nested
// calls open one level deeper and stop with a message at the limit.
void OpenFunctionsWizard(QWidget *owner, QWidget *caller, bool nested, int level);
// The wizard of level closes: its entry goes, and above level 0 the list
// shrinks to the levels below it.
void ReleaseFunctionCaller(int level);

// The text after the last "\" or "/"; the whole text when there is none.
QString GetFileTitle(const QString &path);

// Replaces the control's selection by text, or by ", " and text when first
// is false and the control is not empty; then focuses the control.
void InsertListEntry(QWidget *control, const QString &text, bool first);

// Enables or disables the control; its background shows window colour when
// enabled, button face when not.
void SetControlEnabled(QWidget *control, bool enabled);

// Writes the dialog's Top and Left (twips) under its form name. (An item
// wizard's close leaves CallingWizard to the package wizard's hold, which
// ends when the wizard's modal run does.)
void SaveFormPosition(QWidget *dialog);
template<class T> void SaveFormPosition(QPointer<T> &dialog)
{
    SaveFormPosition(dialog.data());
    dialog = nullptr;
}
// Moves the dialog to its stored Top and Left, or to the defaults when none
// is stored, a stored value is not a number or the point lies on no screen.
void RestoreFormPosition(QWidget *dialog, long defaultTop, long defaultLeft);

// False, with the message (exclamation icon) and the focus on the control,
// when the control's text is empty.
bool RequireText(QWidget *control, const QString &message);

using platform::GetWindowsVersion;
using platform::WindowsVersionFor;

} // namespace modFunctions
