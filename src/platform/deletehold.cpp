#include "platform/deletehold.h"

#include "platform/doevents.h"

#include <QEvent>
#include <QHash>
#include <QObject>

namespace platform {

namespace {
// The held objects with the number of holds of each and whether a deferred
// deletion came while held; the event filter of every held object.
class Holds : public QObject
{
public:
    struct Entry
    {
        int holds = 0;
        bool deletePending = false;
        QMetaObject::Connection gone;
    };
    QHash<const QObject *, Entry> entries;

    void hold(QObject *object)
    {
        Entry &e = entries[object];
        if (e.holds++ > 0)
            return;
        object->installEventFilter(this);
        // A held object deleted outright leaves no entry behind.
        e.gone = connect(object, &QObject::destroyed, this, [this, object] { entries.remove(object); });
    }

    void release(QObject *object)
    {
        const auto it = entries.find(object);
        if (it == entries.end() || --it->holds > 0)
            return;
        const bool pending = it->deletePending;
        disconnect(it->gone);
        entries.erase(it);
        object->removeEventFilter(this);
        // Not deleteLater(): Qt drops a second one of an object that has any
        // other event posted to it, and the object would live on.
        if (pending)
            DeleteWhenBack(object);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        const auto it = entries.find(watched);
        if (it == entries.end() || it->holds == 0)
            return false;
        it->deletePending = true;
        return true;
    }
};

Holds &holds()
{
    // Kept until the program ends: a hold may end while statics go.
    static Holds *const h = new Holds;
    return *h;
}
} // namespace

DeferredDeleteHold::DeferredDeleteHold(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        holds().hold(o);
        m_held.append(o);
    }
}

DeferredDeleteHold::~DeferredDeleteHold()
{
    // Innermost first, so that an ancestor's deletion is asked for last.
    for (const QPointer<QObject> &o : std::as_const(m_held))
        if (o)
            holds().release(o);
}

bool DeferredDeleteHold::IsHeld(const QObject *object)
{
    return object && holds().entries.value(object).holds > 0;
}

bool DeferredDeleteHold::TakeDeletion(QObject *object)
{
    const auto it = holds().entries.find(object);
    if (it == holds().entries.end() || it->holds == 0)
        return false;
    it->deletePending = true;
    return true;
}

} // namespace platform
