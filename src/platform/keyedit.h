#pragma once
// KeyEdit: what a key press will do to the text of a QPlainTextEdit, found
// before the edit acts, so that a control can ask whether the change is
// allowed.
//
// The key is told apart as the edit's own key handling tells it: by the
// standard key sequences it honours, in the order it tries them, through
// QKeyEvent::matches, so every binding of the platform is covered (Ctrl+D
// and Ctrl+K on X11, Alt+Backspace elsewhere); the range a key removes is
// found with the cursor moves the edit makes. Keys that move the caret or
// select change no text.
#include <QString>

class QKeyEvent;
class QPlainTextEdit;

namespace platform {

struct KeyEdit
{
    enum Action {
        None,     // no change of the text
        Undo,     // the document's history
        Redo,
        Copy,
        Cut,      // [from, to) removed to the clipboard
        Paste,    // the clipboard's text replaces [from, to)
        Remove,   // [from, to) removed
        Type,     // text replaces [from, to)
    };
    Action action = None;
    int from = 0;   // document positions
    int to = 0;
    // What Type puts in: the key's text, "\n" for a new paragraph, or
    // QChar::LineSeparator for a line break inside the paragraph.
    QString text;
};

// What e will change in edit's text at its cursor.
KeyEdit KeyEditFor(const QKeyEvent *e, const QPlainTextEdit *edit);

// Whether e types a character with Alt held and neither Ctrl nor the group
// switch (AltGr on X11; Ctrl+Alt where AltGr arrives so): a menu key, which
// on the platform the editor comes from types nothing.
bool AltTyped(const QKeyEvent *e);

} // namespace platform
