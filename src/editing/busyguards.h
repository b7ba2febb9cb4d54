#pragma once
// Guards for a step of a wizard or dialog that changes the active document:
// WizardBusy held for the step and given back as it was (Edit Line may hold
// it for the whole time its wizard is open), and the wait cursor shown for
// the step, the arrow after it.
#include "platform/globals.h"
#include "platform/syscursor.h"

namespace modFunctions {

struct WizardBusyHold
{
    bool old = WizardBusy;
    WizardBusyHold() { WizardBusy = true; }
    ~WizardBusyHold() { WizardBusy = old; }
    WizardBusyHold(const WizardBusyHold &) = delete;
    WizardBusyHold &operator=(const WizardBusyHold &) = delete;
};

struct WaitCursor
{
    WaitCursor() { modVariables::SetSystemCursor(modVariables::IDC_WAIT); }
    ~WaitCursor() { modVariables::SetSystemCursor(modVariables::IDC_ARROW); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace modFunctions
