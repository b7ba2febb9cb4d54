#include "platform/winversion.h"

namespace platform {

int WindowsVersionFor(int platformId, int major, int minor)
{
    if (platformId == 1)
        return minor == 10 ? 98 : 95;
    if (platformId == 2)
        return major == 4 ? 95 : 0;
    return 0;
}

int GetWindowsVersion()
{
    // Not a Windows system: neither family's version applies.
    return WindowsVersionFor(0, 0, 0);
}

} // namespace platform
