// The hold on deferred deletions (platform::DeferredDeleteHold) and the
// message box that uses it: a window closed while its box runs is deleted
// once the box's loop has returned, never under the box.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/deletehold.h"
#include "platform/msgbox.h"
#include "testsupport.h"

using platform::DeferredDeleteHold;

class TestDeleteHold : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void cleanup() { testsupport::FlushDeletes(); }

    void deletionWaitsForTheLastHold()
    {
        QPointer<QObject> o = new QObject;
        {
            const DeferredDeleteHold outer(o);
            {
                const DeferredDeleteHold inner(o);
                o->deleteLater();
                testsupport::FlushDeletes();
                QVERIFY(o);
                QVERIFY(DeferredDeleteHold::IsHeld(o));
            }
            testsupport::FlushDeletes();
            QVERIFY(o);   // the outer hold still lives
        }
        QVERIFY(!DeferredDeleteHold::IsHeld(o));
        QVERIFY(o);   // asked for again, carried out by the event loop
        testsupport::FlushDeletes();
        QVERIFY(!o);
    }

    // An object with other events posted to it when its hold ends is still
    // deleted (Qt drops a second deleteLater() of it then).
    void deletedWithOtherEventsPending()
    {
        QPointer<QObject> o = new QObject;
        {
            const DeferredDeleteHold hold(o);
            o->deleteLater();
            testsupport::FlushDeletes();
            QCoreApplication::postEvent(o, new QEvent(QEvent::User));
        }
        QVERIFY(o);
        testsupport::FlushDeletes();
        QVERIFY(!o);
    }

    void ancestorsAreHeld()
    {
        QPointer<QObject> top = new QObject;
        QPointer<QObject> middle = new QObject(top);
        QPointer<QObject> leaf = new QObject(middle);
        QPointer<QObject> sibling = new QObject(top);
        {
            const DeferredDeleteHold hold(leaf);
            QVERIFY(DeferredDeleteHold::IsHeld(top) && DeferredDeleteHold::IsHeld(middle));
            QVERIFY(!DeferredDeleteHold::IsHeld(sibling));
            sibling->deleteLater();
            top->deleteLater();
            testsupport::FlushDeletes();
            QVERIFY(!sibling);   // not an ancestor: not held
            QVERIFY(top && middle && leaf);
        }
        testsupport::FlushDeletes();
        QVERIFY(!top && !middle && !leaf);
    }

    void nothingAskedNothingDone()
    {
        QPointer<QObject> o = new QObject;
        { const DeferredDeleteHold hold(o); }
        testsupport::FlushDeletes();
        QVERIFY(o);
        QVERIFY(!DeferredDeleteHold::IsHeld(o));
        delete o;
    }

    void deletedOutrightWhileHeld()
    {
        QPointer<QObject> top = new QObject;
        auto *child = new QObject(top);
        {
            const DeferredDeleteHold hold(child);
            delete top;   // not deferred: not held off
            QVERIFY(!top);
        }
        // A new object at the freed address is not taken for the held one.
        QPointer<QObject> fresh = new QObject;
        QVERIFY(!DeferredDeleteHold::IsHeld(fresh));
        fresh->deleteLater();
        testsupport::FlushDeletes();
        QVERIFY(!fresh);
    }

    void nestedLoopDeletesOnlyAfterItReturns()
    {
        // What a box's loop does with a deletion asked for inside it: without
        // a hold it is carried out inside the loop, with one after it.
        for (const bool held : {false, true}) {
            QPointer<QWidget> owner = new QWidget;
            bool aliveWhenLoopEnded = false;
            {
                std::optional<DeferredDeleteHold> hold;
                if (held)
                    hold.emplace(owner);
                QEventLoop loop;
                QTimer::singleShot(0, owner, [&] { owner->deleteLater(); });
                QTimer::singleShot(20, &loop, &QEventLoop::quit);
                loop.exec();
                aliveWhenLoopEnded = !owner.isNull();
            }
            QCOMPARE(aliveWhenLoopEnded, held);
            testsupport::FlushDeletes();
            QVERIFY(!owner);
        }
    }

    void ownerClosedWhileItsBoxRuns()
    {
        // A real box (no answerer): its owner's deleteLater() is called from
        // inside the box's loop, as a command that reached the owner before
        // the box took the keyboard does. The box closes normally and gives
        // its answer; the owner goes once MsgBox has returned.
        platform::SetMsgBoxAnswerer({});
        QPointer<QWidget> owner = new QWidget;
        owner->show();
        QPointer<QMessageBox> seen;
        bool ownerAliveInBox = false;
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(seen);
            owner->deleteLater();
            QTimer::singleShot(30, seen, [&] {
                ownerAliveInBox = !owner.isNull() && seen;
                if (seen)
                    seen->button(QMessageBox::No)->click();
            });
        });
        const int answer = platform::MsgBox(QStringLiteral("Go on?"), platform::vbYesNo, QString(), owner);
        QCOMPARE(answer, int(platform::vbNo));
        QVERIFY(ownerAliveInBox);
        QVERIFY(owner);
        QVERIFY(!seen);   // the box is gone with MsgBox
        testsupport::FlushDeletes();
        QVERIFY(!owner);
    }

    void ownerDeletedOutrightWhileItsBoxRuns()
    {
        // Deleted at once (not deferred), the owner takes the box with it:
        // MsgBox gives the answer of a box closed without a button.
        platform::SetMsgBoxAnswerer({});
        QPointer<QWidget> owner = new QWidget;
        owner->show();
        QTimer::singleShot(0, [&] { delete owner; });
        QCOMPARE(platform::MsgBox(QStringLiteral("Go on?"), platform::vbYesNoCancel, QString(), owner),
                 int(platform::vbCancel));
        QVERIFY(!owner);
    }
};

QTEST_MAIN(TestDeleteHold)
#include "tst_deletehold.moc"
