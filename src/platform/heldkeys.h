#pragma once
// A dialog answers only keys pressed while it is there. A key held down from
// before it appeared (the Return that started the program, a key still
// repeating) reaches a new dialog as repeated presses, which would otherwise
// click its default button or cancel it the moment it is shown.
class QWidget;

namespace platform {

// From now until the dialog is destroyed, repeated presses of a key whose
// first press the dialog did not receive are dropped inside it. A repeat is
// known by the key event's own flag or, where the window system reports
// repeats as a release and a press of one instant (X11), by that pair.
void IgnoreHeldKeys(QWidget *dialog);

} // namespace platform
