#include "platform/heldkeys.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

#ifdef TQX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {
const char *const kGuarded = "tqxIgnoresHeldKeys";

// The X key codes held down now; empty where the window system is not X11.
QSet<quint32> keysDownNow()
{
    QSet<quint32> down;
#ifdef TQX_HAVE_XCB
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return down;
    xcb_query_keymap_reply_t *reply = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!reply)
        return down;
    for (quint32 code = 8; code < 256; ++code)
        if (reply->keys[code / 8] & (1u << (code % 8)))
            down.insert(code);
    free(reply);
#endif
    return down;
}

class HeldKeyFilter : public QObject
{
public:
    explicit HeldKeyFilter(QWidget *dialog) : QObject(dialog), m_dialog(dialog)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched == m_dialog) {
            // Whatever is held down as the dialog appears was meant for
            // another window.
            m_heldAtShow = keysDownNow();
            m_released.clear();
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const quint32 code = key->nativeScanCode();
        // Events made without a window system carry no key code: the key then.
        const quint64 id = code != 0 ? code : (quint64(1) << 32) | quint32(key->key());
        // Every key event passes its window first, whichever widget then gets
        // it, so the release of a repeating pair is seen here too.
        if (type == QEvent::KeyRelease) {
            m_released.insert(id, key->timestamp());
            return false;
        }
        if (!inDialog(watched))
            return false;
        // X11 reports a repeat as a release and a press of the same instant,
        // and the flag of the event does not always say so (events made
        // without a time, 0, are never taken for a pair).
        const auto released = m_released.constFind(id);
        const bool repeat = key->isAutoRepeat()
                            || (key->timestamp() != 0 && released != m_released.cend()
                                && *released == key->timestamp());
        if (m_heldAtShow.contains(code)) {
            // Still the hold from before: no release yet, or only a repeat's.
            if (repeat || released == m_released.cend())
                return drop(event);
            m_heldAtShow.remove(code);
        }
        if (!repeat) {
            if (type == QEvent::KeyPress)
                m_pressedHere.insert(key->key());
            return false;
        }
        return m_pressedHere.contains(key->key()) ? false : drop(event);
    }

private:
    bool inDialog(QObject *watched) const
    {
        return m_dialog && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_dialog;
    }

    // Taken by the dialog and dropped, so that no shortcut acts on it either.
    static bool drop(QEvent *event)
    {
        event->accept();
        return true;
    }

    QPointer<QWidget> m_dialog;
    QSet<quint32> m_heldAtShow;          // X key codes down when the dialog appeared
    QHash<quint64, quint64> m_released;  // key -> time of its last release
    QSet<int> m_pressedHere;             // keys whose first press the dialog received
};
} // namespace

void IgnoreHeldKeys(QWidget *dialog)
{
    if (!dialog || !qApp || dialog->property(kGuarded).toBool())
        return;
    dialog->setProperty(kGuarded, true);
    new HeldKeyFilter(dialog);
}

} // namespace platform
