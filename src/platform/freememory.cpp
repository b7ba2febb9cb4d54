#include "platform/freememory.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {
std::function<void()> g_observer;
} // namespace

void ReturnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    if (g_observer)
        g_observer();
}

void ReturnFreeMemoryAfter(QObject *object)
{
    if (!object)
        return;
    // destroyed() comes before the children are deleted: the trim waits for
    // the event loop, when the whole tree is gone.
    QObject::connect(object, &QObject::destroyed, [] {
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), &ReturnFreeMemory);
    });
}

void SetFreeMemoryObserver(std::function<void()> observer) { g_observer = std::move(observer); }

} // namespace platform
