// Commands given to the wizards faster than they run, as the editor runs
// them (modal, from the main window's menu): the fault of a review and of
// random input on the real program. Alt+C then Return within 0.1 s, or
// Alt+D then Alt+C, closed a wizard from inside the message box its Done!
// opened, and the box's own loop deleted the wizard with the box
// ("double free or corruption"); with the name filled, Alt+C then Return
// inserted the line although Cancel came first. Random bursts of button keys
// in the wizards of Ctrl+F1, F3, F5, F7 and F8 must end with every wizard
// closed and nothing used after it was freed (the sanitizer build).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "editing/dialogbase.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/composite/registercomposite.h"
#include "wizards/items/registeritems.h"

namespace {
const QString Doc = QStringLiteral(
    "Version=2\r\n\r\n[STATS]\r\nST, basevalue(10)\r\n\r\n[Ads]\r\n<Combat>\r\nTough, 10\r\n\r\n"
    "[Spells]\r\n<Fire>\r\nBolt, 5\r\n\r\n[Skills]\r\n<Combat>\r\nSword, 2\r\n");

// Runs form as the editor's menu runs it (exec), with what(form) called
// from inside its loop once it runs.
void RunModal(DialogBase *form, std::function<void(DialogBase *)> what)
{
    QPointer<DialogBase> guard(form);
    QTimer::singleShot(0, form, [guard, what] {
        if (guard)
            what(guard);
    });
    form->exec();
}

// The access key of a button ("&Cancel": C), or 0.
Qt::Key AccessKey(const QAbstractButton *b)
{
    const QString t = b->text();
    const qsizetype at = t.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= t.size() || !t.at(at + 1).isLetterOrNumber())
        return Qt::Key(0);
    return Qt::Key(t.at(at + 1).toUpper().unicode());
}

// Keys pressed as a user pressing them quickly would: each goes to the
// window that has the keyboard (the box or dialog on top), one every 15 ms
// (so that a command Qt would carry out 100 ms after its key, an access
// key's click, falls due while later keys' boxes are up), also while a
// key's command runs a nested loop (each press is a timer of its own).
// After the burst, Escape until the wizard closes.
class KeyBurst
{
public:
    KeyBurst(QWidget *wizard, quint32 seed, int length)
        : m_wizard(wizard), m_random(seed), m_left(length)
    {
    }
    void start() { schedule(); }
    void stop() { *m_running = false; }
    bool stuck = false;
    QStringList pressed;

private:
    void schedule()
    {
        std::weak_ptr<bool> running = m_running;
        QTimer::singleShot(15, [this, running] {
            if (running.lock() && *running.lock())
                tick();
        });
    }
    QWindow *target() const
    {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
                return focus;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            return modal->windowHandle();
        return nullptr;
    }
    void tick()
    {
        if (++m_ticks > 2000) {
            // Something did not close on Escape: unwind and report it.
            stuck = true;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->hide();
            schedule();
            return;
        }
        schedule();   // first: the key's command may run a loop of its own
        QWindow *window = target();
        if (!window)
            return;
        Qt::Key key = Qt::Key_Escape;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        if (m_left > 0) {
            --m_left;
            QList<Qt::Key> access;
            if (auto *top = qobject_cast<QWidget *>(QApplication::activeModalWidget()))
                for (QAbstractButton *b : top->findChildren<QAbstractButton *>())
                    if (b->isVisible() && b->isEnabled() && AccessKey(b))
                        access << AccessKey(b);
            const int pick = int(m_random.bounded(10));
            if (pick < 6 && !access.isEmpty()) {
                key = access.at(int(m_random.bounded(int(access.size()))));
                mods = Qt::AltModifier;
            } else {
                static const Qt::Key others[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,
                                                 Qt::Key_Space, Qt::Key_A};
                key = others[m_random.bounded(5)];
            }
        }
        pressed << QKeySequence(int(mods) | int(key)).toString();
        QTest::keyClick(window, key, mods);
    }

    QPointer<QWidget> m_wizard;
    QRandomGenerator m_random;
    int m_left;
    int m_ticks = 0;
    std::shared_ptr<bool> m_running = std::make_shared<bool>(true);
};
} // namespace

class TestWizardCommands : public QObject
{
    Q_OBJECT
    RichTextBox *doc = nullptr;

    QPointer<DialogBase> open(const QString &name)
    {
        WizardTarget = doc;
        return qobject_cast<DialogBase *>(modFunctions::CreateForm(name, nullptr));
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        RegisterItemWizards();
        RegisterCompositeWizards();
        doc = new RichTextBox();
        modFunctions::HelpTopicHandler.Install([](long) {});
        // The pop-up menus of the package wizard choose nothing.
        PopupMenu::SetChooser([](const PopupMenu &, int) { return 0; });
    }
    void init() { testsupport::ResetWizardDocument(doc, Doc); }
    void cleanup()
    {
        modFunctions::StartRefocusTimer.Uninstall();
        testsupport::StandInForMainWindow();
        testsupport::FlushDeletes();
    }
    void cleanupTestCase()
    {
        PopupMenu::SetChooser({});
        modFunctions::HelpTopicHandler.Uninstall();
        delete doc;
    }

    void cancelThenReturn_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::newRow("stat wizard, no name") << "frmStatWizard" << "";
        QTest::newRow("stat wizard, a name") << "frmStatWizard" << "Luck";
        QTest::newRow("ad wizard, no name") << "frmAdWizard" << "";
    }
    void cancelThenReturn()
    {
        // Alt+C then Return, both on their way before either is handled.
        // Cancel came first: the wizard closes, Done! never runs (no box, no
        // line), and nothing is deleted under a running box.
        QFETCH(QString, form);
        QFETCH(QString, name);
        QPointer<DialogBase> w = open(form);
        QVERIFY(w);
        // A box that Return's Done! would open stays up long enough for a
        // command due later (Qt's access-key click, 100 ms) to reach it.
        testsupport::RealMsgBoxes boxes(150);
        RunModal(w, [name](DialogBase *w) {
            if (auto *combo = w->findChild<QComboBox *>("StatName"))
                combo->setEditText(name);
            const QPointer<QWindow> window = w->windowHandle();
            QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
            if (window)   // the key on its way to the window it was typed in
                QTest::keyClick(window, Qt::Key_Return);
        });
        QTest::qWait(200);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(doc->Text(), Doc);
        QVERIFY(!w || w->IsUnloaded());
        testsupport::FlushDeletes();
        QVERIFY(!w);
    }

    void doneThenCancel_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("stat wizard") << "frmStatWizard";
        QTest::newRow("ad wizard") << "frmAdWizard";
    }
    void doneThenCancel()
    {
        // Alt+D then Alt+C with the name empty: Done! runs first and shows
        // its box; Alt+C, reaching the wizard while the box is up (the box
        // not yet the active window), does nothing; pressed again once the
        // box has closed, it closes the wizard.
        QFETCH(QString, form);
        QPointer<DialogBase> w = open(form);
        QVERIFY(w);
        int cancelsInBox = 0;
        bool closedInBox = true;
        testsupport::RealMsgBoxes boxes(150, [&](QMessageBox *) {
            if (!w)
                return;
            auto *cancel = w->findChild<QAbstractButton *>("cmdCancel");
            const auto counting =
                QObject::connect(cancel, &QAbstractButton::clicked, [&] { ++cancelsInBox; });
            QApplication::setActiveWindow(w);
            QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
            QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
            QObject::disconnect(counting);
            closedInBox = !w || w->IsClosing();
        });
        bool closedAfterBox = false;
        RunModal(w, [&](DialogBase *w) {
            QPointer<DialogBase> form(w);
            QTest::keyClick(w->windowHandle(), Qt::Key_D, Qt::AltModifier);
            if (form)
                QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::AltModifier);
            closedAfterBox = form && form->IsUnloaded();
        });
        QTest::qWait(200);
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(cancelsInBox, 0);
        QVERIFY(!closedInBox);
        QVERIFY(closedAfterBox);   // by the second Alt+C, after the box
        QCOMPARE(doc->Text(), Doc);
        testsupport::FlushDeletes();
        QVERIFY(!w);
    }

    void keyBursts_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("ad wizard (Ctrl+F1)") << "frmAdWizard" << 101u;
        QTest::newRow("spell wizard (Ctrl+F3)") << "frmSpellWizard" << 303u;
        QTest::newRow("stat wizard (Ctrl+F5)") << "frmStatWizard" << 505u;
        QTest::newRow("package wizard (Ctrl+F7)") << "frmPackWizard" << 707u;
        QTest::newRow("bonus wizard (Ctrl+F8)") << "frmBonusWizard" << 808u;
    }
    void keyBursts()
    {
        // Bursts of the wizard's access keys, Return, Escape, Tab and Space,
        // 15 ms apart, to whatever window has the keyboard; then
        // Escape until the wizard has closed. Every burst ends with no window
        // of the wizard left, and the sanitizer build sees no freed memory
        // used.
        QFETCH(QString, form);
        QFETCH(quint32, seed);
        testsupport::RealMsgBoxes boxes(40);
        for (int burst = 0; burst < 8; ++burst) {
            testsupport::ResetWizardDocument(doc, Doc);
            QPointer<DialogBase> w = open(form);
            QVERIFY(w);
            KeyBurst keys(w, seed + quint32(burst), 10);
            RunModal(w, [&keys](DialogBase *) { keys.start(); });
            keys.stop();
            QVERIFY2(!keys.stuck, qPrintable(keys.pressed.join(' ')));
            QVERIFY2(!w || w->IsUnloaded(), qPrintable(keys.pressed.join(' ')));
            QVERIFY(!QApplication::activeModalWidget());
            // Access-key clicks Qt would still make (100 ms on) find nothing.
            QTest::qWait(120);
            testsupport::FlushDeletes();
            QVERIFY2(!w, qPrintable(keys.pressed.join(' ')));
        }
    }
};

QTEST_MAIN(TestWizardCommands)
#include "tst_wizardcommands.moc"
