#include "platform/doevents.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/deletehold.h"

namespace platform {

namespace {

// Input held while DoEvents ran, with what it was sent to.
struct HeldInput
{
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

int g_depth = 0;
// The modal window and the pop-up open when the outermost DoEvents began.
QPointer<QWidget> g_modalAtStart, g_popupAtStart;
bool g_pointerPass = false;   // taking the window system's input for a CommandWindow
std::vector<QPointer<QWidget>> g_commandWindows;
QList<QPointer<QObject>> g_deletions;
std::vector<HeldInput> g_inputs;
std::function<void()> g_observer;

void deleteWhatWaited();
void deliverHeldInput();

// Carries out, from its own deferred deletion, the deletions that waited for
// control to be back in the loop: Qt delivers a deferred deletion only to a
// loop at or above the level that asked for it, which is exactly that point.
class Carrier : public QObject
{
public:
    ~Carrier() override
    {
        if (s_live == this) {
            s_live = nullptr;
            deleteWhatWaited();
        }
    }
    static void ensure()
    {
        if (s_live)
            return;
        s_live = new Carrier;
        s_live->deleteLater();
    }
    static bool isLive(const QObject *o) { return o && o == s_live; }
    // A carrier whose deletion fell due inside DoEvents is spent: a new one
    // is posted when DoEvents returns.
    static void spend() { s_live = nullptr; }

private:
    static inline Carrier *s_live = nullptr;
};

// Delivers the held input from an event of its own, posted once DoEvents has
// returned: the next loop that takes input (the main loop, or a modal one the
// command opened) takes it then, as it takes the window system's.
class Replayer : public QObject
{
public:
    static const inline QEvent::Type Replay = QEvent::Type(QEvent::registerEventType());

    static Replayer &instance()
    {
        // Kept until the program ends, as the gate is.
        static Replayer *const r = new Replayer;
        return *r;
    }
    void ensure()
    {
        if (m_posted)
            return;
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(Replay));
    }
    // Its event fell due inside DoEvents: posted again when DoEvents returns.
    void spend() { m_posted = false; }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != Replay)
            return QObject::event(e);
        m_posted = false;
        deliverHeldInput();
        return true;
    }

private:
    bool m_posted = false;
};

bool isDroppedInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

bool isPointerInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
           || type == QEvent::MouseButtonDblClick || type == QEvent::Wheel || type == QEvent::ContextMenu;
}

QWidget *topWidgetOf(QObject *o)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->window();
    if (auto *win = qobject_cast<QWindow *>(o)) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget *t : tops)
            if (t->windowHandle() == win)
                return t;
    }
    return nullptr;
}

bool forCommandWindow(QObject *o)
{
    const QWidget *top = topWidgetOf(o);
    return top && std::any_of(g_commandWindows.cbegin(), g_commandWindows.cend(),
                              [top](const QPointer<QWidget> &w) { return w && w->window() == top; });
}

// Whether o belongs to a modal window or pop-up opened while DoEvents ran (by
// a timer, say): its own loop takes its input, or it would wait for good.
bool forWindowOpenedMeanwhile(QObject *o)
{
    const QWidget *top = topWidgetOf(o);
    if (!top)
        return false;
    const QWidget *popup = QApplication::activePopupWidget();
    const QWidget *modal = QApplication::activeModalWidget();
    return (popup && popup != g_popupAtStart && top == popup) || (modal && modal != g_modalAtStart && top == modal);
}

// The window's own area, not its frame: the window manager takes clicks on
// the frame, and on X the frame's size Qt reads while a window manager is
// still framing a new window (a 1x1 frame) stays until the window next moves.
bool pointerOnCommandWindow()
{
    for (const QPointer<QWidget> &w : g_commandWindows)
        if (w && w->isVisible() && w->window()->geometry().contains(QCursor::pos(w->screen())))
            return true;
    return false;
}

// Whether a modal window other than the one o belongs to blocks o's window now.
bool blockedByModal(QObject *o)
{
    const QWidget *modal = QApplication::activeModalWidget();
    const QWidget *top = topWidgetOf(o);
    if (!modal || !top || top == modal)
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    // A window-modal one blocks the windows it belongs to.
    for (const QWidget *p = modal->parentWidget(); p; p = p->parentWidget())
        if (p->window() == top)
            return true;
    return false;
}

// The application filter while DoEvents runs.
class Gate : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == Replayer::Replay && watched == &Replayer::instance()) {
            Replayer::instance().spend();
            return true;
        }
        if (type == QEvent::DeferredDelete) {
            if (Carrier::isLive(watched))
                Carrier::spend();
            DeleteWhenBack(watched);   // the gate is installed only while DoEvents runs
            return true;
        }
        // The window manager's close of a window (the window system's event,
        // before Qt hands it to the widget) waits as input does.
        const bool close = type == QEvent::Close && event->spontaneous() && watched->isWindowType();
        const bool held = close || IsCommandInput(type);
        if (!held && !isDroppedInput(type))
            return false;
        if (forCommandWindow(watched) || forWindowOpenedMeanwhile(watched))
            return false;
        // A click or the wheel taken from the window system while the pointer
        // was on a command window is for another window: refused.
        if (held && !(g_pointerPass && isPointerInput(type)))
            g_inputs.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        if (close)
            event->ignore();
        return true;
    }
};

Gate &gate()
{
    // Kept until the program ends (DoEvents may run while statics go).
    static Gate *const g = new Gate;
    return *g;
}

void deliver(HeldInput &held)
{
    QObject *receiver = held.receiver.data();
    QEvent *event = held.event.get();
    if (!receiver)
        return;
    const QEvent::Type type = event->type();
    if (type == QEvent::Shortcut) {
        // An action disabled meanwhile would not have matched.
        if (auto *w = qobject_cast<QWidget *>(receiver); w && !w->isEnabled())
            return;
    } else if (blockedByModal(receiver)) {
        // As the window system delivers it now: keys and text to the modal
        // window's focus, clicks nowhere.
        if (isPointerInput(type) || type == QEvent::Close)
            return;
        receiver = QApplication::focusWidget();
        if (!receiver)
            return;
    }
    QCoreApplication::sendEvent(receiver, event);
}

void deleteWhatWaited()
{
    const QList<QPointer<QObject>> deletions = std::exchange(g_deletions, {});
    for (const QPointer<QObject> &o : deletions)
        if (o && !DeferredDeleteHold::TakeDeletion(o))
            delete o.data();
}

void deliverHeldInput()
{
    // One at a time, in order. Input held while a command this input runs
    // lets events run joins the end of the queue; a modal loop the command
    // opens takes the rest, as it would the window system's.
    while (!g_inputs.empty()) {
        HeldInput held = std::move(g_inputs.front());
        g_inputs.erase(g_inputs.begin());
        if (!g_inputs.empty())
            Replayer::instance().ensure();
        deliver(held);
    }
}

void wakeUp()
{
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

} // namespace

void DoEvents()
{
    if (g_depth++ == 0) {
        g_modalAtStart = QApplication::activeModalWidget();
        g_popupAtStart = QApplication::activePopupWidget();
        qApp->installEventFilter(&gate());
    }
    if (g_observer)
        g_observer();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The window system's input that waited is taken by the next pass of an
    // event loop only once it is woken (the X platform wakes only for new
    // events): woken here, for the pointer pass and for the loop that runs
    // when the command has returned.
    if (pointerOnCommandWindow()) {
        const bool outer = std::exchange(g_pointerPass, true);
        wakeUp();
        QCoreApplication::processEvents();
        g_pointerPass = outer;
    }
    wakeUp();
    if (--g_depth == 0) {
        qApp->removeEventFilter(&gate());
        if (!g_deletions.isEmpty())
            Carrier::ensure();
        if (!g_inputs.empty())
            Replayer::instance().ensure();
    }
}

bool InDoEvents() { return g_depth > 0; }

bool IsCommandInput(int type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::Shortcut
           || type == QEvent::InputMethod || isPointerInput(QEvent::Type(type));
}


CommandWindow::CommandWindow(QWidget *window) : m_window(window)
{
    g_commandWindows.push_back(window);
}

CommandWindow::~CommandWindow()
{
    const auto it = std::find(g_commandWindows.begin(), g_commandWindows.end(), m_window);
    if (it != g_commandWindows.end())
        g_commandWindows.erase(it);
    // Windows deleted meanwhile leave null entries: drop them.
    std::erase_if(g_commandWindows, [](const QPointer<QWidget> &w) { return w.isNull(); });
}

void DeleteWhenBack(QObject *object)
{
    if (!object)
        return;
    if (!g_deletions.contains(object))
        g_deletions << object;
    if (g_depth == 0)
        Carrier::ensure();
}

void SetDoEventsObserver(std::function<void()> observer) { g_observer = std::move(observer); }

} // namespace platform
