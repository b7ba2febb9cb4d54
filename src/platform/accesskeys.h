#pragma once
// Access keys click at once; Alt with a character is a menu key.
//
// A button's access key clicks at once. Qt presses a button by its access key (Alt+C
// for "&Cancel", or a message box's letter) and clicks it 100 ms later,
// after any key typed meanwhile: Alt+C then Return ran the default button
// first, "n" then Return in a Yes/No box answered Yes. Here the button is
// clicked as its key arrives, in order with the keys that follow.
class QAbstractButton;
class QEvent;
class QObject;

namespace platform {

// Clicks button now, as its access key does: a check box or option button
// takes the focus first (as with Qt), a push button leaves it where it is.
// A disabled button does nothing.
void ClickByAccessKey(QAbstractButton *button);

// When event is the access key of receiver, a button (a Shortcut event that
// names the button's own, unambiguous shortcut), clicks it now and answers
// true: the event is taken. Any other event: false, untouched.
bool ClickOnAccessKey(QObject *receiver, QEvent *event);

// Whether the key with no Alt, Ctrl or Meta held that event (a key press)
// carries is the access key of button, the way a message box takes a
// button's letter alone ("n" for "&No").
bool IsAccessLetter(const QEvent *event, const QAbstractButton *button);

// Alt with a character that no access key took types nothing in a text
// field (a line edit, an editable combo box), as in a document (AltTyped):
// in the Replace dialog, Alt+C with no "&C" button typed "c" into Find What.
// AltGr (the group switch) still types. Installed once per application;
// later calls do nothing.
void InstallAltKeysTypeNothing();

} // namespace platform
