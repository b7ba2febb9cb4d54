#pragma once
// An application-wide event filter installed once: the first call makes it
// (a child of the application, so it goes with it) and installs it; later
// calls, and calls before the application exists, do nothing.
#include <QCoreApplication>
#include <QPointer>

namespace platform {

template<class Filter>
void InstallApplicationFilterOnce()
{
    static QPointer<Filter> filter;
    QCoreApplication *app = QCoreApplication::instance();
    if (filter || !app)
        return;
    filter = new Filter(app);
    app->installEventFilter(filter);
}

} // namespace platform
