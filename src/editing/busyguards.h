#pragma once
// The wait cursor shown for a step of a wizard or dialog that changes the
// active document, the arrow after it. WizardBusyHold (globals.h) holds
// WizardBusy for such a step.
#include "platform/globals.h"
#include "platform/syscursor.h"

namespace modFunctions {

struct WaitCursor
{
    WaitCursor() { modVariables::SetSystemCursor(modVariables::IDC_WAIT); }
    ~WaitCursor() { modVariables::SetSystemCursor(modVariables::IDC_ARROW); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace modFunctions
