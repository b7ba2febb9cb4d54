/*
 * Routes a widget's right-button releases to ISubclass receivers as WM_RBUTTONUP calls.
 * AttachMessage lazily gives the widget one MessageFilter, found again later by its object name,
 * and adds a route to it. The filter turns each right release, or a keyboard menu request, into
 * wParam/lParam and calls every routed receiver's WindowProc. While any route exists, the widget's
 * own context menu is swallowed.
 */
#include "platform/subclass.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QVector>
#include <QWidget>

#include "platform/menupoint.h"

namespace {

// One filter per widget, a child of it (so it goes with the widget).
class MessageFilter : public QObject
{
public:
    explicit MessageFilter(QWidget *window) : QObject(window), m_window(window)
    {
        // filterOf finds the filter by this name; if the two names differ, each attach adds
        // another filter.
        setObjectName(QStringLiteral("tqx_subclass_filter"));
        window->installEventFilter(this);
    }

    struct Route
    {
        ISubclass *client;
        int message;
    };
    QVector<Route> routes;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // With no route, every event passes through and the widget keeps its own menu.
        if (watched != m_window || !hasRoute(WM_RBUTTONUP))
            return false;
        if (event->type() == QEvent::ContextMenu) {
            // The receiver shows its own menu on the right button's release;
            // the keyboard's menu key asks for the same one, at the caret.
            auto *menu = static_cast<QContextMenuEvent *>(event);
            if (menu->reason() == QContextMenuEvent::Keyboard) {
                // Lives until the receivers have returned.
                const platform::KeyboardMenu at(menu->globalPos());
                rightButtonUp(menu->pos(), menu->modifiers());
            }
            // A mouse-made menu event is eaten: the release before it already reached the
            // receivers.
            return true;
        }
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        rightButtonUp(mouse->position().toPoint(), mouse->modifiers());
        return true;
    }

    void rightButtonUp(const QPoint &p, Qt::KeyboardModifiers modifiers)
    {
        // Example: Shift and Ctrl held give 0x2 | 0x4 | 0x8 = 0xE.
        long wParam = 0x2;
        if (modifiers & Qt::ShiftModifier)
            wParam |= 0x4;
        if (modifiers & Qt::ControlModifier)
            wParam |= 0x8;
        // Example: point (10, 20) gives 0x0014000A; a negative coordinate keeps only its low 16
        // bits.
        const long lParam = (long(p.y() & 0xFFFF) << 16) | long(p.x() & 0xFFFF);
        // A receiver may detach while it runs: work on a copy.
        const QVector<Route> now = routes;
        for (const Route &r : now)
            if (r.message == WM_RBUTTONUP)
                r.client->WindowProc(m_window, WM_RBUTTONUP, wParam, lParam);
    }

    bool hasRoute(int message) const
    {
        for (const Route &r : routes)
            if (r.message == message)
                return true;
        return false;
    }

private:
    QWidget *m_window;
};

// Looks only at direct children; with create false, a widget never attached yields null.
MessageFilter *filterOf(QWidget *window, bool create)
{
    auto *f = window->findChild<MessageFilter *>(QStringLiteral("tqx_subclass_filter"),
                                                 Qt::FindDirectChildrenOnly);
    if (!f && create)
        f = new MessageFilter(window);
    return f;
}

} // namespace

namespace Subclasser {

bool AttachMessage(ISubclass *client, QWidget *window, int message)
{
    if (!client || !window || message != WM_RBUTTONUP)
        return false;
    MessageFilter *f = filterOf(window, true);
    // A repeated attach returns true without adding a second call per release.
    for (const auto &r : f->routes)
        if (r.client == client && r.message == message)
            return true;
    f->routes.append({client, message});
    return true;
}

void DetachMessage(ISubclass *client, QWidget *window, int message)
{
    if (!window)
        return;
    MessageFilter *f = filterOf(window, false);
    if (!f)
        return;
    // The filter stays installed when its last route goes; hasRoute then lets every event through.
    f->routes.removeIf([&](const MessageFilter::Route &r) {
        return r.client == client && r.message == message;
    });
}

int AttachedCount(QWidget *window, int message)
{
    MessageFilter *f = window ? filterOf(window, false) : nullptr;
    if (!f)
        return 0;
    int n = 0;
    for (const auto &r : f->routes)
        n += r.message == message;
    return n;
}

} // namespace Subclasser
