// The shared dialog steps on a small test wizard: remembered position,
// focus return, right-click edit menus, the cancel button, button icons;
// commands: access keys click at once, a closing form takes no command, a
// form closed while its message box or a dialog over it runs is deleted
// only once that has returned.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editing/dialogbase.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/deletehold.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/vbimagelist.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace {
class TestWizard : public DialogBase
{
public:
    explicit TestWizard(const QString &name = "frmTestWizard")
        : DialogBase(nullptr, name, FullPattern, 1500, 3000)
    {
        combo = new QComboBox(this);
        combo->setEditable(true);
        field = new RichTextBox(this);
        full = new RichTextBox(this);
        SetEditMenu(full, "MultiItemRTFPopup");
        line = new QLineEdit(this);
        ok = new QPushButton("OK", this);
        cancel = new QPushButton("Cancel", this);
        SetButtonIcon(ok, 39);
        SetCancelButton(cancel);
        QObject::connect(cancel, &QPushButton::clicked, this, [this] {
            cancelled = true;
            Unload();
        });
        Load();
    }
    QComboBox *combo;
    RichTextBox *field;
    RichTextBox *full;
    QLineEdit *line;
    QPushButton *ok;
    QPushButton *cancel;
    bool cancelled = false;
};

// How often a button is clicked, counted outside its form (which may be
// deleted meanwhile).
struct Clicks
{
    explicit Clicks(QAbstractButton *button)
    {
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++count; });
    }
    int count = 0;
};

// A form with the wizards' command row: Done! asks a question in a message
// box (and may run another form over itself), Cancel closes.
class CommandForm : public DialogBase
{
public:
    explicit CommandForm(QWidget *parent = nullptr, const QString &name = "frmCommandForm")
        : DialogBase(parent, name, FullPattern)
    {
        field = new RichTextBox(this);
        field->SetSingleLine(true);
        line = new QLineEdit(this);
        combo = new QComboBox(this);
        combo->setEditable(true);
        keep = new QCheckBox("&Keep", this);
        const CommandRow row = AddCommandRow(this, "cmdOK", "cmdCancel", "cmdHelp");
        done = row.done;
        cancel = row.cancel;
        QObject::connect(done, &QPushButton::clicked, this, [this] { Done(); });
        QObject::connect(cancel, &QPushButton::clicked, this, [this] {
            ++cancels;
            Unload();
        });
        Load();
    }
    void Done()
    {
        ++dones;
        QPointer<CommandForm> self(this);
        if (askInDone)
            platform::MsgBox("Name required", platform::vbOKOnly, QString(), this);
        if (runOverInDone) {
            QPointer<CommandForm> over = new CommandForm(this, "frmOverForm");
            over->exec();
            delete over;
        }
        // What the handler finds once the box or the form over it is gone.
        aliveAfter = !self.isNull();
        if (aliveAfter)
            stillLoaded = !IsUnloaded();
    }
    // What a text field of the form holds: "field", "line" or "combo".
    QString textOf(const QString &name) const
    {
        if (name == QLatin1String("line"))
            return line->text();
        if (name == QLatin1String("combo"))
            return combo->currentText();
        return field->Text();
    }
    QWidget *fieldNamed(const QString &name) const
    {
        if (name == QLatin1String("line"))
            return line;
        if (name == QLatin1String("combo"))
            return combo;
        return field;
    }
    std::function<void()> onUnload;
    RichTextBox *field;
    QLineEdit *line;
    QComboBox *combo;
    QCheckBox *keep;
    QPushButton *done;
    QPushButton *cancel;
    bool askInDone = false;
    bool runOverInDone = false;
    int dones = 0;
    int cancels = 0;
    bool aliveAfter = false;
    bool stillLoaded = false;

protected:
    void OnUnload() override
    {
        if (onUnload)
            onUnload();
    }
};

} // namespace

class TestDialogBase : public QObject
{
    Q_OBJECT
    PopupMenu *menus = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        menus = new PopupMenu(this);
        for (const char *name : {"SingleItemRTFPopup", "MultiItemRTFPopup"}) {
            for (int i = 1; i <= 10; ++i)
                menus->AddItem(i == 7 ? QString(name) : QString("item %1").arg(i));
            menus->Store(name);
            menus->Clear();
        }
        PopupMenus = menus;
    }
    void init() { testsupport::ClearSettings(); }
    void cleanup()
    {
        PopupMenu::SetChooser({});
        testsupport::FlushDeletes();
    }

    void position_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("defaults") << "" << "" << QPoint(200, 100);
        QTest::newRow("stored") << "2100" << "3900" << QPoint(260, 140);
        QTest::newRow("not a number") << "high" << "3900" << QPoint(260, 100);
        QTest::newRow("on no screen") << "1500" << "9999999" << QPoint(200, 100);
    }
    void position()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QPoint, pos);
        if (!top.isEmpty()) {
            platform::SaveSetting("TQXEdit", "frmTestWizard", "Top", top);
            platform::SaveSetting("TQXEdit", "frmTestWizard", "Left", left);
        }
        auto *dlg = new TestWizard;
        QCOMPARE(dlg->pos(), pos);
        dlg->move(45, 30);
        dlg->Unload();
        QCOMPARE(platform::GetSetting("TQXEdit", "frmTestWizard", "Top"), QString("450"));
        QCOMPARE(platform::GetSetting("TQXEdit", "frmTestWizard", "Left"), QString("675"));
        testsupport::FlushDeletes();
        auto *again = new TestWizard;
        QCOMPARE(again->pos(), QPoint(45, 30));
        again->Unload();
    }

    void focusReturnsOnClose_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<int>("refocused");
        QTest::addColumn<QString>("callerAfter");
        QTest::newRow("to the document") << "frmTestWizard" << "" << 1 << "";
        QTest::newRow("to the package wizard") << "frmModWizard" << "frmPackWizard" << 0 << "frmPackWizard";
        QTest::newRow("item wizard back to the package wizard")
            << "frmSkillWizard" << "frmPackWizard" << 0 << "frmPackWizard";
    }
    void focusReturnsOnClose()
    {
        QFETCH(QString, form);
        QFETCH(QString, caller);
        QFETCH(int, refocused);
        QFETCH(QString, callerAfter);
        QWidget pack;
        pack.setObjectName("frmPackWizard");
        int timers = 0;
        modFunctions::StartRefocusTimer.Install([&timers] { ++timers; });
        testsupport::HoldCallingWizard(caller);   // as the wizard's opener holds it
        auto *dlg = new TestWizard(form);
        dlg->show();
        dlg->close();                        // the close box unloads
        modFunctions::StartRefocusTimer.Uninstall();
        testsupport::StandInForMainWindow();
        QVERIFY(dlg->IsUnloaded());
        QVERIFY(dlg->isHidden());
        QCOMPARE(timers, refocused);
        // The close leaves CallingWizard to the hold of whoever opened it.
        QCOMPARE(CallingWizard.value(), callerAfter);
        testsupport::HoldCallingWizard(QString());
    }

    void rightClickMenus()
    {
        auto *dlg = new TestWizard;
        dlg->show();
        QStringList shown;
        PopupMenu::SetChooser([&shown](const PopupMenu &m, int) {
            shown << m.Caption(7);
            return 0;
        });
        QTest::mouseClick(dlg->combo->lineEdit(), Qt::RightButton);
        QTest::mouseClick(dlg->field->viewport(), Qt::RightButton);
        QTest::mouseClick(dlg->full->viewport(), Qt::RightButton);
        QTest::mouseClick(dlg->line, Qt::RightButton);
        QTest::mouseClick(dlg->field->viewport(), Qt::LeftButton);
        QCOMPARE(shown, QStringList({"SingleItemRTFPopup", "SingleItemRTFPopup",
                                     "MultiItemRTFPopup", "SingleItemRTFPopup"}));
        // The keyboard's menu key asks for the same menus.
        shown.clear();
        for (QWidget *w : {static_cast<QWidget *>(dlg->combo->lineEdit()), dlg->field->viewport(),
                           dlg->full->viewport(), static_cast<QWidget *>(dlg->line)}) {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(w, &key);
        }
        QCOMPARE(shown, QStringList({"SingleItemRTFPopup", "SingleItemRTFPopup",
                                     "MultiItemRTFPopup", "SingleItemRTFPopup"}));
        dlg->Unload();
    }

    void escapeClicksCancel()
    {
        auto *dlg = new TestWizard;
        dlg->show();
        QTest::keyClick(dlg, Qt::Key_Escape);
        QVERIFY(dlg->cancelled);
        QVERIFY(dlg->IsUnloaded());
    }

    void buttonIcons()
    {
        auto *dlg = new TestWizard;
        QVERIFY(!dlg->ok->icon().isNull());
        QCOMPARE(dlg->ok->property("iconIndex").toInt(), 39);
        QVERIFY(dlg->cancel->icon().isNull());
        dlg->Unload();
    }

    void accessKeysClickAtOnce()
    {
        // Qt presses a button by its access key and clicks it 100 ms later:
        // a key typed meanwhile went first. Here the click is made as the key
        // arrives, in order with the keys after it.
        auto *f = new CommandForm;
        const Clicks dones(f->done), cancels(f->cancel);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->field->setFocus();
        QTest::keyClick(f->windowHandle(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(f->dones, 1);
        QVERIFY(f->field->hasFocus());   // a push button leaves the focus where it is
        QTest::keyClick(f->windowHandle(), Qt::Key_K, Qt::AltModifier);
        QVERIFY(f->keep->isChecked());   // a check box takes it, as with Qt
        QVERIFY(f->keep->hasFocus());
        f->field->setFocus();
        {
            // The keys after Alt+C arrive before the form's deletion is
            // carried out (held here as a nested loop would hold it).
            const platform::DeferredDeleteHold pending(f);
            QTest::keyClick(f->windowHandle(), Qt::Key_C, Qt::AltModifier);
            QCOMPARE(f->cancels, 1);
            QVERIFY(f->IsUnloaded());
            QTest::keyClick(f->windowHandle(), Qt::Key_Return);
            QTest::keyClick(f->field, Qt::Key_Return);
            QTest::qWait(150);
        }
        QCOMPARE(dones.count, 1);   // Return after Alt+C: the form was closed
        QCOMPARE(cancels.count, 1);
    }

    void altLettersTypeNothingInFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        const int alt = Qt::AltModifier;
        const int altGr = Qt::AltModifier | Qt::GroupSwitchModifier;
        for (const char *name : {"line", "combo", "field"}) {
            const auto row = [name](const char *what) -> QTestData & {
                return QTest::addRow("%s: %s", name, what) << QString::fromLatin1(name);
            };
            // Alt with a letter no control of the form uses: a menu key.
            row("Alt+q") << int('q') << alt << QString() << false;
            row("Alt+Shift+X") << int('X') << int(alt | Qt::ShiftModifier) << QString() << false;
            row("Alt+5") << int('5') << alt << QString() << false;
            // The check box's access key clicks it and types nothing.
            row("Alt+k") << int('k') << alt << QString() << true;
            // AltGr's characters type: X11 gives the group switch, with or
            // without Alt.
            row("AltGr @ with Alt") << int('@') << altGr << QStringLiteral("@") << false;
            row("AltGr @ alone") << int('@') << int(Qt::GroupSwitchModifier) << QStringLiteral("@") << false;
            row("no Alt") << int('c') << int(Qt::NoModifier) << QStringLiteral("c") << false;
        }
    }
    void altLettersTypeNothingInFields()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        auto *f = new CommandForm;
        const Clicks dones(f->done);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->fieldNamed(name)->setFocus();
        QTest::keyClick(f->windowHandle(), char(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f->textOf(name), typed);
        QCOMPARE(f->keep->isChecked(), kept);
        QCOMPARE(dones.count, 0);
        f->Unload();
    }

    void closingFormTakesNoCommand()
    {
        // From the moment its close begins (QueryUnload passed), through its
        // own closing steps and after it is hidden, a form's buttons, keys,
        // shortcuts and menus do nothing.
        int helps = 0;
        modFunctions::HelpTopicHandler.Install([&helps](long) { ++helps; });
        int menus = 0;
        PopupMenu::SetChooser([&menus](const PopupMenu &, int) {
            ++menus;
            return 0;
        });
        auto *f = new CommandForm;
        const Clicks dones(f->done), cancels(f->cancel), keeps(f->keep);
        f->SetHelpContextID(200);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTest::keyClick(f, Qt::Key_F1);
        QCOMPARE(helps, 1);
        const auto tryEverything = [f] {
            f->field->setFocus();
            QTest::keyClick(f->field, Qt::Key_Return);
            QTest::keyClick(f->windowHandle(), Qt::Key_Return);
            QTest::keyClick(f->windowHandle(), Qt::Key_D, Qt::AltModifier);
            QTest::keyClick(f->done, Qt::Key_Space);
            QTest::mouseClick(f->done, Qt::LeftButton);
            QTest::mouseClick(f->keep, Qt::LeftButton);
            QTest::keyClick(f, Qt::Key_F1);
            QTest::mouseClick(f->field->viewport(), Qt::RightButton);
            QTest::keyClick(f, Qt::Key_Escape);
        };
        bool duringClose = false;
        f->onUnload = [&] {
            duringClose = f->IsClosing();
            tryEverything();   // its own closing steps run: the form is still shown
        };
        const platform::DeferredDeleteHold pending(f);   // its deletion not yet carried out
        QTest::mouseClick(f->cancel, Qt::LeftButton);
        QVERIFY(duringClose);
        tryEverything();   // hidden, its deletion pending
        QTest::qWait(150);
        QCOMPARE(dones.count, 0);
        QCOMPARE(cancels.count, 1);
        QCOMPARE(keeps.count, 0);
        QCOMPARE(helps, 1);
        QCOMPARE(menus, 0);
        modFunctions::HelpTopicHandler.Uninstall();
    }

    void formClosedWhileItsBoxRuns()
    {
        // Done! asks in a real message box; while the box runs, the form's
        // Cancel is clicked (a click that was on its way before the box took
        // the keyboard). The form closes, but is deleted only once the box
        // has closed and the handler that opened it has returned: the box is
        // never deleted under its own loop, and the handler finds its form.
        QPointer<CommandForm> f = new CommandForm;
        f->askInDone = true;
        f->show();
        bool heldInBox = false;
        testsupport::RealMsgBoxes boxes(20, [&](QMessageBox *) {
            f->cancel->click();
            heldInBox = f && f->IsUnloaded() && platform::DeferredDeleteHold::IsHeld(f);
        });
        f->done->click();
        QCOMPARE(boxes.texts, QStringList{"Name required"});
        QVERIFY(heldInBox);
        QVERIFY(f);
        QVERIFY(f->aliveAfter);
        QVERIFY(!f->stillLoaded);
        QVERIFY(!platform::DeferredDeleteHold::IsHeld(f));
        testsupport::FlushDeletes();
        QVERIFY(!f);
    }

    void formClosedWhileAFormOverItRuns()
    {
        // The same for a form run (exec) over the form by its handler: the
        // form closed meanwhile goes only once that run has returned.
        QPointer<CommandForm> f = new CommandForm;
        f->runOverInDone = true;
        f->show();
        QPointer<QDialog> over;
        QTimer::singleShot(0, f, [&] {
            over = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(over && over != f);
            f->cancel->click();
            QTimer::singleShot(20, over, [&] { over->findChild<QPushButton *>("cmdCancel")->click(); });
        });
        f->done->click();
        QVERIFY(!over);
        QVERIFY(f);
        QVERIFY(f->aliveAfter);
        QVERIFY(!f->stillLoaded);
        testsupport::FlushDeletes();
        QVERIFY(!f);
    }

    void formUnderItsBoxTakesNoShortcut()
    {
        // While its box runs, the form is still the active window until the
        // window manager activates the box: its access keys must not match
        // (Qt refuses shortcuts of a window a modal window blocks).
        QPointer<CommandForm> f = new CommandForm;
        f->askInDone = true;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        testsupport::RealMsgBoxes boxes(0, [&](QMessageBox *) {
            QApplication::setActiveWindow(f);
            QTest::keyClick(f, Qt::Key_C, Qt::AltModifier);
            QTest::keyClick(f->windowHandle(), Qt::Key_C, Qt::AltModifier);
        });
        QTest::keyClick(f->windowHandle(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(boxes.texts.size(), 1);
        QTest::qWait(150);
        QVERIFY(f);
        QCOMPARE(f->cancels, 0);
        QVERIFY(!f->IsUnloaded());
        f->Unload();
    }

    void oneInstanceAtATime()
    {
        TestWizard *a = DefaultInstance<TestWizard>::Get();
        QCOMPARE(DefaultInstance<TestWizard>::Get(), a);
        a->Unload();
        QVERIFY(!DefaultInstance<TestWizard>::Existing());
        QVERIFY(DefaultInstance<TestWizard>::Get() != a);
        DefaultInstance<TestWizard>::Existing()->Unload();
    }
};

QTEST_MAIN(TestDialogBase)
#include "tst_dialogbase.moc"
