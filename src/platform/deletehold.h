#pragma once
// A nested event loop (a message box's, a dialog's exec, a menu's) carries
// out the deferred deletions posted inside it: a window closed from within
// the loop (its deleteLater()) would be deleted under the code that runs the
// loop, with the box on that code's stack and the handler that opened the
// box running on. While a DeferredDeleteHold lives, the deferred deletion of
// the object it holds and of each of that object's ancestors waits: their
// DeferredDelete events are swallowed (by an event filter installed only
// while they are held), and each is deleted when its last hold ends and
// control is back in the loop the hold ends in (DeleteWhenBack), once the
// code that made the hold has returned to it. A direct delete is not held
// off (the hold lets go of an object destroyed meanwhile).
#include <QList>
#include <QPointer>

class QObject;

namespace platform {

class DeferredDeleteHold
{
public:
    explicit DeferredDeleteHold(QObject *object);
    ~DeferredDeleteHold();
    DeferredDeleteHold(const DeferredDeleteHold &) = delete;
    DeferredDeleteHold &operator=(const DeferredDeleteHold &) = delete;

    // Whether the deferred deletion of object waits now.
    static bool IsHeld(const QObject *object);
    // When object is held, its deletion waits for the end of its last hold
    // (true); otherwise nothing is done (false).
    static bool TakeDeletion(QObject *object);

private:
    QList<QPointer<QObject>> m_held;
};

} // namespace platform
