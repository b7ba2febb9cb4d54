#pragma once
// Qt's bridge to screen readers, started without starting a session bus.
//
// On X11 the bridge (AT-SPI) looks for the D-Bus session bus the first time
// a widget reports a change, and the thread that asked waits for the answer.
// Where the environment names no session bus (DBUS_SESSION_BUS_ADDRESS unset
// or empty, no bus socket in $XDG_RUNTIME_DIR), the D-Bus library launches
// one ("autolaunch": it forks and runs dbus-launch, and the start-up waits
// for it), only for the bridge to find no screen reader on a bus that no one
// else uses. A fork from a program that runs threads is also unsafe: under
// the address sanitizer the child could wait for ever on a lock another
// thread held, and the start-up with it.
namespace platform {

// True when the environment names a session bus: DBUS_SESSION_BUS_ADDRESS,
// or the user's bus socket, $XDG_RUNTIME_DIR/bus.
bool SessionBusNamed();

// Starts the accessibility bridge now. Where no session bus is named, the
// D-Bus library is told meanwhile that there is none, so it launches none;
// the environment is as it was afterwards (the programs the editor starts
// get it unchanged). Call it before the program starts threads of its own,
// since it changes the environment.
void StartAccessibility();

} // namespace platform
