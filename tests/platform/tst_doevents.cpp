// Events let run inside a command (platform::DoEvents): nothing is deleted
// there, no input starts another command there, and what waited is carried
// out, in order, once control is back in the event loop.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/deletehold.h"
#include "platform/doevents.h"
#include "testsupport.h"

namespace {
// Runs step inside DoEvents (from a timer that falls due there, as input or
// a timer does in the program), then returns with DoEvents.
void inDoEvents(const std::function<void()> &step)
{
    bool ran = false;
    QTimer::singleShot(0, qApp, [&] {
        ran = true;
        step();
    });
    // A timer of 0 ms falls due at the next pass of the event loop.
    for (int i = 0; i < 100 && !ran; ++i)
        platform::DoEvents();
    QVERIFY(ran);
}

struct Window
{
    QWidget top;
    QLineEdit *field = new QLineEdit(&top);
    QPushButton *button = new QPushButton(QStringLiteral("Go"), &top);
    QAction *action = new QAction(&top);
    QStringList log;

    Window()
    {
        auto *l = new QVBoxLayout(&top);
        l->addWidget(field);
        l->addWidget(button);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        top.addAction(action);
        QObject::connect(button, &QPushButton::clicked, [this] { log << "click " + field->text(); });
        QObject::connect(action, &QAction::triggered, [this] { log << "shortcut " + field->text(); });
        top.show();
        top.activateWindow();
        field->setFocus();
    }
};
} // namespace

class TestDoEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void cleanup() { testsupport::FlushDeletes(); }

    // A window closed (deleteLater) by a handler that runs while events run
    // lives until control is back in the loop: the command that let events
    // run may still use it.
    void nothingIsDeletedWhileEventsRun()
    {
        QPointer<QWidget> w = new QWidget;
        QPointer<QObject> child = new QObject(w);
        inDoEvents([&] { w->deleteLater(); });
        QVERIFY(w);
        platform::DoEvents();   // a later pause of the same command
        QVERIFY(w && child);
        testsupport::FlushDeletes();
        QVERIFY(!w);
        QVERIFY(!child);
    }

    // A deletion held off while events ran, of an object that also has other
    // events posted to it, is still carried out (Qt drops a second
    // deleteLater() of such an object).
    void heldDeletionWithOtherEventsPending()
    {
        QPointer<QObject> o = new QObject;
        inDoEvents([&] {
            o->deleteLater();
            QCoreApplication::postEvent(o, new QEvent(QEvent::User));
        });
        QVERIFY(o);
        platform::DeleteWhenBack(o);   // asked twice: deleted once
        QCoreApplication::sendPostedEvents();
        testsupport::FlushDeletes();
        QVERIFY(!o);
    }

    // Keys, a shortcut and a click that reach the window while events run do
    // nothing there; once the command has returned they run in the order
    // they came.
    void inputWaitsAndRunsInOrder()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        inDoEvents([&] {
            QTest::keyClicks(w.field, QStringLiteral("ab"));
            QTest::keyClick(w.field, Qt::Key_G, Qt::ControlModifier);
            QTest::mouseClick(w.button, Qt::LeftButton);
            QTest::keyClick(w.field, Qt::Key_C);
        });
        QCOMPARE(w.field->text(), QString());
        QVERIFY(w.log.isEmpty());
        platform::DoEvents();   // another pause: still nothing
        QCOMPARE(w.field->text(), QString());
        QCoreApplication::processEvents();
        QCOMPARE(w.field->text(), QStringLiteral("abc"));
        QCOMPARE(w.log, QStringList({"shortcut ab", "click ab"}));
    }

    // Input held while a command runs, and input that comes while the
    // commands it runs let events run, stay in one order.
    void inputHeldByAHeldCommandKeepsItsOrder()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        bool nested = false;
        QObject::connect(w.button, &QPushButton::clicked, [&] {
            if (nested)
                return;
            nested = true;
            inDoEvents([&] { QTest::keyClick(w.field, Qt::Key_Z); });
        });
        inDoEvents([&] {
            QTest::mouseClick(w.button, Qt::LeftButton);
            QTest::keyClick(w.field, Qt::Key_Y);
        });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(w.field->text(), QStringLiteral("yz"));
    }

    // The window a command shows for itself takes its input at once.
    void commandWindowTakesItsInput()
    {
        Window w;
        QWidget own;
        auto *lock = new QPushButton(QStringLiteral("Unlock"), &own);
        int clicks = 0;
        QObject::connect(lock, &QPushButton::clicked, [&] { ++clicks; });
        own.show();
        const platform::CommandWindow command(&own);
        inDoEvents([&] {
            QTest::mouseClick(lock, Qt::LeftButton);
            QTest::mouseClick(w.button, Qt::LeftButton);
        });
        QCOMPARE(clicks, 1);
        QVERIFY(w.log.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(w.log, QStringList{"click "});
    }

    // A modal dialog that opens while events run (from a timer) takes its own
    // input in its own loop, and Escape closes it; the rest still waits.
    void modalOpenedMeanwhileTakesItsInput()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        bool stuck = false;
        int result = -1;
        inDoEvents([&] {
            QTest::keyClick(w.field, Qt::Key_A);
            QDialog box(&w.top);
            QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
            QTimer::singleShot(3000, &box, [&] {   // it never got its key
                stuck = true;
                box.accept();
            });
            result = box.exec();
        });
        QVERIFY(!stuck);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(w.field->text(), QString());
        QCoreApplication::processEvents();
        QCOMPARE(w.field->text(), QStringLiteral("a"));
    }

    // A click held for a window that a modal dialog blocks by the time it
    // would run is dropped, as the window system drops it.
    void heldClickOnABlockedWindowIsDropped()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        inDoEvents([&] { QTest::mouseClick(w.button, Qt::LeftButton); });
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QCoreApplication::processEvents();
        QVERIFY(w.log.isEmpty());
    }
};

QTEST_MAIN(TestDoEvents)
#include "tst_doevents.moc"
