#include "platform/accessibility.h"

#include <QAccessible>
#include <QByteArray>
#include <QFile>

#include <sys/stat.h>

namespace platform {

namespace {
const char *const kAddress = "DBUS_SESSION_BUS_ADDRESS";
}

bool SessionBusNamed()
{
    if (!qEnvironmentVariableIsEmpty(kAddress))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat st{};
    return ::stat((runtime + "/bus").constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void StartAccessibility()
{
    if (SessionBusNamed()) {
        QAccessible::isActive();
        return;
    }
    // "disabled:" is no address the D-Bus library can connect to: it fails
    // at once, where no address at all would make it launch a bus.
    const bool wasSet = qEnvironmentVariableIsSet(kAddress);
    const QByteArray was = qgetenv(kAddress);
    qputenv(kAddress, "disabled:");
    QAccessible::isActive();
    if (wasSet)
        qputenv(kAddress, was);
    else
        qunsetenv(kAddress);
}

} // namespace platform
