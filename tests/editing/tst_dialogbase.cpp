// The shared dialog steps on a small test wizard: remembered position,
// focus return, right-click edit menus, the cancel button, button icons.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editing/dialogbase.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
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
