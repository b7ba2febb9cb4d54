#include "platform/syscursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace modVariables {

int SetSystemCursor(int id)
{
    // Whether the override cursor on top of Qt's stack is the one set here.
    static bool ownsOverride = false;
    static int current = IDC_ARROW;
    if (id == 0)
        return 0;
    const int previous = current;
    if (id == IDC_WAIT) {
        if (!ownsOverride) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            ownsOverride = true;
        }
    } else if (ownsOverride) {
        QGuiApplication::restoreOverrideCursor();
        ownsOverride = false;
    }
    current = id;
    return previous;
}

} // namespace modVariables
