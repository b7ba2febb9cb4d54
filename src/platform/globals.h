#pragma once
// The application's global state, shared by the frame, the editing services,
// the wizards and the tools. Control references are QPointers: a destroyed
// control reads as null.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/heldflag.h"

class RichTextBox;

namespace detail {
inline HeldFlag BusyFlag;
}
// Held while documents are opened or created and while a modal command runs.
inline bool Busy() { return detail::BusyFlag; }
struct BusyGuard : HeldFlag::Hold
{
    BusyGuard() : Hold(detail::BusyFlag) {}
};

// Set while a wizard, Edit Line or find and replace changes the active
// document; held through WizardBusyHold.
inline HeldFlag WizardBusy;
struct WizardBusyHold : HeldFlag::Hold
{
    WizardBusyHold() : Hold(WizardBusy) {}
};
// True while Edit Line runs; held through LoadItemModeHold.
inline HeldFlag LoadItemMode;
struct LoadItemModeHold : HeldFlag::Hold
{
    LoadItemModeHold() : Hold(LoadItemMode) {}
};
// The wizard that opened an item wizard ("frmPackWizard"), empty otherwise.
// Held through CallingWizardHold by the package wizard while the item wizard
// it opened runs.
inline HeldValue<QString> CallingWizard{QString()};
struct CallingWizardHold : HeldValue<QString>::Hold
{
    explicit CallingWizardHold(const QString &caller) : Hold(CallingWizard, caller) {}
};
// The control whose selection receives a composed line.
inline QPointer<RichTextBox> WizardTarget;
// The field that receives the result of the gives(...) wizard.
inline QPointer<RichTextBox> GivesDestination;
// The package-wizard field waiting for a modifier line; -1 when none. Held
// through PackFieldHold while Syntax Aid's menu (and the mod wizard it may
// open) runs.
inline HeldValue<int> PackFieldIndex{-1};
struct PackFieldHold : HeldValue<int>::Hold
{
    explicit PackFieldHold(int index) : Hold(PackFieldIndex, index) {}
};
// Start and length of the document range Edit Line hands to a wizard.
inline long EditRangeStart = 0;
inline long EditRangeEnd = 0;
// Mirrors the active document's path; nothing saves through it to another document.
inline QString CurrentFileName;
// Counts every open, new or named; new documents are captioned "TQX" and this number.
inline int DocumentCount = 0;
// 98, 95 or 0; always 0 here.
inline int WindowsVersion = 0;
// Version text: major "." minor as "00" "." revision as "0000".
inline QString AppVersion;
inline bool MainWindowActive = false;
inline bool StartupDone = false;
// Set while a document window's activation runs; held through SuppressRefocusHold.
inline HeldFlag SuppressRefocus;
struct SuppressRefocusHold : HeldFlag::Hold
{
    SuppressRefocusHold() : Hold(SuppressRefocus) {}
};

// The active document's rich-edit control (RichTextBox1 of the active
// frmTQXEditor); null when no document is open.
inline QPointer<RichTextBox> ActiveRichEditHwnd;

// The main window (frmMDITQXEditor) and the splash window, once they exist.
inline QPointer<QMainWindow> MainWindow;
inline QPointer<QWidget> SplashWindow;
