#pragma once
// DoEvents: the one way a command of the editor lets pending events run
// before it goes on (the document check's pauses, opening files, a form's
// first paint). While it runs:
// - nothing is deleted: a deferred deletion (deleteLater) that falls due is
//   held and carried out once control is back in the loop that runs
//   commands (the main loop, or the modal loop that asked for it), never
//   under the command that let events run;
// - no other command starts: the window system's user input (keys, mouse
//   buttons, the wheel, the window manager's close) stays queued, in order,
//   and runs once the command has returned; input that reaches a widget
//   meanwhile anyway (input-method text, events sent by code) is held and
//   delivered in order at that same point: keys, shortcuts, input-method
//   text and clicks each to what they were sent to;
// - paint, expose, resize, timers, sockets and queued calls go on.
// The one exception is the window a command shows for itself (a
// CommandWindow, the check's progress window): its own input is carried out
// at once. While the mouse pointer is on it, the window system's input is
// taken too, so that its button can be clicked; input for other windows is
// then held as above, except clicks and the wheel, which are refused as a
// modal window refuses them.
#include <functional>

class QObject;
class QWidget;

namespace platform {

void DoEvents();

// Whether DoEvents runs now (possibly nested).
bool InDoEvents();

// While one lives, DoEvents carries out the input of window and its children.
class CommandWindow
{
public:
    explicit CommandWindow(QWidget *window);
    ~CommandWindow();
    CommandWindow(const CommandWindow &) = delete;
    CommandWindow &operator=(const CommandWindow &) = delete;

private:
    QWidget *m_window;
};

// Whether an event of this type gives a command: a key, a shortcut,
// input-method text, a mouse button, the wheel, a context-menu request.
bool IsCommandInput(int type);

// Deletes object once control is back in the loop that runs commands, as
// deleteLater() does. Unlike deleteLater() it works for an object whose
// earlier deferred deletion was taken and held: Qt drops a second
// deleteLater() of one object while any other event is posted to it.
void DeleteWhenBack(QObject *object);

// Tests: called at the start of every DoEvents (empty: none).
void SetDoEventsObserver(std::function<void()> observer);

} // namespace platform
