// The mod wizard: lines in Insert, Edit Line and package mode (the package
// wizard is a stand-in dialog holding the mods boxes), validation per mode,
// what an Insert keeps, and PackFieldIndex after every way of closing.
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <optional>

#include "editing/dialogbase.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/frmmodwizard.h"

namespace {
// Holds a [Mods] section with groups Armor and Weapons, and a [Skills] section with Combat. Insert
// results are written as replacements of a group line, such as "<Armor>\r\n" followed by the new
// line.
const QString Doc = QStringLiteral("Version=2\r\n\r\n[Mods]\r\n<Armor>\r\nLight, -10%\r\n<Weapons>\r\n"
                                   "Sharp, +1\r\n\r\n[Skills]\r\n<Combat>\r\n");

// Stands in for the package wizard: its two mods boxes.
class PackStandIn : public QDialog
{
public:
    // The object name and the box names AddMods_0 and AddMods_1 are what the package tests rely
    // on. PackFieldHold picks the box by index: with a hold of 1 only box[1] changes and box[0]
    // keeps "other".
    PackStandIn()
    {
        setObjectName(QStringLiteral("frmPackWizard"));
        for (int i = 0; i < 2; ++i) {
            box[i] = new RichTextBox(this);
            box[i]->setObjectName(QStringLiteral("AddMods_%1").arg(i));
        }
    }
    RichTextBox *box[2];
};

// When up is false, RoundDown is checked, and no round tag is written: the first insert row
// expects just "Heavy, +20%". RoundUp adds round(Up).
void fill(frmModWizard *w, const QString &name, const QString &value, const QString &upto = QString(),
          bool up = false, const QString &gives = QString())
{
    w->ModName->setText(name);
    w->ModValue->setText(value);
    w->ItemUpto->setText(upto);
    (up ? w->RoundUp : w->RoundDown)->setChecked(true);
    w->ItemGives->setText(gives);
}
} // namespace

class TestModWizard : public testsupport::ItemWizardTest
{
    Q_OBJECT
    QPointer<PackStandIn> pack;
    // Counts calls of StartRefocusTimer, which init replaces with this counter.
    // packFieldIndexAfterClose expects one call after closing in Insert or Edit Line mode and none
    // in package mode.
    int refocus = 0;

    QPointer<frmModWizard> open()
    {
        return testsupport::OpenForm<frmModWizard>("frmModWizard", pack);
    }

public:
    TestModWizard() : ItemWizardTest(Doc) {}

private slots:
    void init()
    {
        ItemWizardTest::init();
        WizardTarget = nullptr;   // this wizard does not use it
        pack = new PackStandIn();
        // Whenever the form named frmPackWizard is asked for, this factory returns the current
        // pack dialog.
        modFunctions::FormFactories.insert("frmPackWizard", [this](QWidget *) { return pack.data(); });
        refocus = 0;
        modFunctions::StartRefocusTimer.Install([this] { ++refocus; });
    }
    // The hooks are removed before pack is deleted, so no factory is left returning a deleted
    // dialog. Deleting through the QPointer does nothing if pack is already gone.
    void cleanup()
    {
        modFunctions::FormFactories.remove("frmPackWizard");
        modFunctions::StartRefocusTimer.Uninstall();
        testsupport::StandInForMainWindow();
        ItemWizardTest::cleanup();
        delete pack;
    }

    // Unlike the item frame, a mod line is never broken, however long its upto or gives text. The
    // tags are written in the order upto, round, gives. With no [Mods] section, the section and
    // the group are appended after two CRLFs.
    void insert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("upto");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("gives");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name and value under the group")
            << Doc << "Armor" << "" << false << ""
            << QString(Doc).replace("<Armor>\r\n", "<Armor>\r\nHeavy, +20%\r\n");
        QTest::newRow("upto, round(Up), gives in that order")
            << Doc << "Weapons" << "3" << true << "+1 SK:Axe"
            << QString(Doc).replace("<Weapons>\r\n", "<Weapons>\r\nHeavy, +20%, upto(3), round(Up), gives(+1 SK:Axe)\r\n");
        QTest::newRow("never broken, however long")
            << Doc << "Armor" << "@MAX(3, %level) and a very long limit text" << true
            << "+1 SK:Some Long Skill Name, +2 SK:Another"
            << QString(Doc).replace("<Armor>\r\n", "<Armor>\r\nHeavy, +20%, upto(@MAX(3, %level) and a very long "
                                                   "limit text), round(Up), gives(+1 SK:Some Long Skill Name, "
                                                   "+2 SK:Another)\r\n");
        QTest::newRow("section and group created")
            << QStringLiteral("Version=2\r\n") << "Magic" << "" << false << ""
            << QStringLiteral("Version=2\r\n\r\n\r\n[Mods]\r\n<Magic>\r\nHeavy, +20%\r\n");
    }
    void insert()
    {
        QFETCH(QString, text);
        QFETCH(QString, group);
        QFETCH(QString, upto);
        QFETCH(bool, up);
        QFETCH(QString, gives);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        doc->setText(text);
        QPointer<frmModWizard> w = open();
        QCOMPARE(int(w->Mode()), int(WizardMode::Insert));
        // Frame1, which holds the group combo, is shown in Insert mode. In package mode it is
        // hidden and the combo has no entries.
        QVERIFY(!w->Frame1->isHidden());
        fill(w, "Heavy", "+20%", upto, up, gives);
        w->ModGroup->setEditText(group);
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc->Text(), expected);
        // Open for the next mod of the group.
        QVERIFY(w && !w->IsUnloaded());
        QVERIFY(!WizardBusy);
        // Insert clears all four text fields, resets rounding to Down and keeps the group for the
        // next mod.
        for (RichTextBox *f : {w->ModName, w->ModValue, w->ItemUpto, w->ItemGives})
            QVERIFY(f->Text().isEmpty());
        QVERIFY(w->RoundDown->isChecked());
        QCOMPARE(w->ModGroup->currentText(), group);
        w->Unload();
    }

    // An empty box gets the line as it is. A box with text gets " .AND. " and the line after its
    // existing text, even though the caret was set at the start with SetSel(0, 0).
    void package_data()
    {
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty box: the line") << "" << "Heavy, +20%, round(Up)";
        QTest::newRow("filled box: joined at its end")
            << "Light, -10%" << "Light, -10% .AND. Heavy, +20%, round(Up)";
    }
    void package()
    {
        // Through the package wizard's "Mod Wizard..." entry.
        QFETCH(QString, boxText);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        pack->box[1]->setText(boxText);
        pack->box[1]->SetSel(0, 0);
        pack->box[0]->setText(QStringLiteral("other"));
        QPointer<frmModWizard> seen;
        // The timer callback fires only once CarryOutPackModsChoice(2) has opened the wizard and
        // events are processed. The callback fills the wizard and clicks Done!, and the checks
        // that follow run after the choice returns.
        QTimer::singleShot(0, this, [&seen] {
            seen = qobject_cast<frmModWizard *>(modFunctions::FindForm("frmModWizard"));
            QVERIFY(seen);
            QCOMPARE(int(seen->Mode()), int(WizardMode::Package));
            QVERIFY(seen->Frame1->isHidden());
            QCOMPARE(seen->ModGroup->count(), 0);
            fill(seen, "Heavy", "+20%", QString(), true);   // no group asked for
            seen->cmdOK->click();
        });
        {
            // Holds PackFieldIndex at 1 only for this block, the way box 1's Syntax Aid does while
            // its menu runs.
            const PackFieldHold waiting(1);   // as Syntax Aid of box 1 holds it
            modCommonMenus::CarryOutPackModsChoice(2);
        }
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(pack->box[1]->Text(), expected);
        QCOMPARE(pack->box[0]->Text(), QStringLiteral("other"));
        QCOMPARE(doc->Text(), Doc);
        QVERIFY(!seen || seen->IsUnloaded());
        // When it ends, the index is back to -1, so later wizards do not write into a box. The
        // document is unchanged, and focus is not sent back to it.
        QCOMPARE(PackFieldIndex, -1);
        QCOMPARE(refocus, 0);   // the package wizard gets the focus, not the document
    }

    // packField -1 means no hold, so the mode is Insert, or Edit Line when editLine is set. Any
    // other value holds that box index, making the mode Package. Every way of closing is covered:
    // Done!, Cancel and the window's close box.
    void packFieldIndexAfterClose_data()
    {
        QTest::addColumn<int>("packField");   // -1: Insert mode
        QTest::addColumn<bool>("editLine");
        QTest::addColumn<QString>("close");   // done, cancel, closebox
        QTest::newRow("package, Done!") << 0 << false << "done";
        QTest::newRow("package, Cancel") << 0 << false << "cancel";
        QTest::newRow("package, close box") << 1 << false << "closebox";
        QTest::newRow("Edit Line, Done!") << -1 << true << "done";
        QTest::newRow("Insert, Cancel") << -1 << false << "cancel";
    }
    void packFieldIndexAfterClose()
    {
        QFETCH(int, packField);
        QFETCH(bool, editLine);
        QFETCH(QString, close);
        testsupport::HoldLoadItemMode(editLine);
        // Edit Line needs a selection to replace. An empty one at the start is enough for this
        // test.
        if (editLine)
            doc->SetSel(0, 0);
        QPointer<frmModWizard> w;
        {
            // A box waits while the package wizard's Syntax Aid menu runs.
            std::optional<PackFieldHold> waiting;
            if (packField != -1)
                waiting.emplace(packField);
            w = open();
            fill(w, "A", "1");
            if (close == QLatin1String("done"))
                w->cmdOK->click();
            else if (close == QLatin1String("cancel"))
                w->cmdCancel->click();
            else
                w->close();
            QVERIFY(!w || w->IsUnloaded());
        }
        // Whatever the way of closing, PackFieldIndex ends at -1.
        QCOMPARE(PackFieldIndex, -1);
        QCOMPARE(refocus, packField == -1 ? 1 : 0);
        testsupport::FlushDeletes();
        // A later Insert > Mod writes into the document, not into a box.
        const QString before = doc->Text();
        const QString boxes[2] = {pack->box[0]->Text(), pack->box[1]->Text()};
        testsupport::HoldLoadItemMode(false);
        w = open();
        QCOMPARE(int(w->Mode()), int(WizardMode::Insert));
        fill(w, "Later", "2");
        w->ModGroup->setEditText(QStringLiteral("Armor"));
        w->cmdOK->click();
        QCOMPARE(doc->Text(), QString(before).replace("<Armor>\r\n", "<Armor>\r\nLater, 2\r\n"));
        QCOMPARE(pack->box[0]->Text(), boxes[0]);
        QCOMPARE(pack->box[1]->Text(), boxes[1]);
        w->Unload();
    }

    // The group is checked first only in Insert mode. Edit Line and package mode skip it, so their
    // first failure is the name, then the value. The package row fills the value with "1" so that
    // only the name is missing.
    void validation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Insert: group first") << int(WizardMode::Insert) << "" << "" << "" << "ModGroup";
        QTest::newRow("Insert: then name") << int(WizardMode::Insert) << "Armor" << "" << "" << "ModName";
        QTest::newRow("Insert: then value") << int(WizardMode::Insert) << "Armor" << "N" << "" << "ModValue";
        QTest::newRow("Edit Line: name, no group") << int(WizardMode::EditLine) << "" << "" << "" << "ModName";
        QTest::newRow("Edit Line: value") << int(WizardMode::EditLine) << "" << "N" << "" << "ModValue";
        QTest::newRow("package: name, no group") << int(WizardMode::Package) << "" << "" << "1" << "ModName";
        QTest::newRow("package: value") << int(WizardMode::Package) << "" << "N" << "" << "ModValue";
    }
    void validation()
    {
        QFETCH(int, mode);
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        testsupport::HoldLoadItemMode(mode == int(WizardMode::EditLine));
        std::optional<PackFieldHold> waiting;
        if (mode == int(WizardMode::Package))
            waiting.emplace(0);
        // The selection gives Edit Line mode a line to replace. box[0]'s text "kept" shows that a
        // failed package Done! writes nothing into the held box.
        testsupport::SelectText(doc, QStringLiteral("Sharp, +1"));
        pack->box[0]->setText(QStringLiteral("kept"));
        QPointer<frmModWizard> w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        fill(w, name, value, QStringLiteral("5"));
        w->ModGroup->setEditText(group);
        w->cmdOK->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid Entry!"));
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbExclamation | platform::vbOKOnly));
        QVERIFY(testsupport::HasFocus(w, focus));
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(pack->box[0]->Text(), QStringLiteral("kept"));
        QCOMPARE(w->ItemUpto->Text(), QStringLiteral("5"));
        QVERIFY(!w->IsUnloaded());
        w->Unload();
    }

    // The focus chain is walked from ModName. Each expected name is recorded once, in the order
    // met, so other widgets in the chain are skipped. The 200-step cap ends the walk if some names
    // never appear.
    void fieldsAndLayout()
    {
        QPointer<frmModWizard> w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Mod Wizard"));
        QVERIFY(w->RoundDown->isChecked());
        // Tab order from the name to the group.
        const QStringList expectedOrder = {"ModName", "ModValue", "ItemUpto", "Command4", "RoundUp",
                                           "RoundDown", "ItemGives", "Command5", "Command1",
                                           "Command2", "Command3", "ModGroup"};
        QStringList order;
        QWidget *f = w->ModName;
        for (int steps = 0; steps < 200 && order.size() < expectedOrder.size(); ++steps) {
            if (expectedOrder.contains(f->objectName()) && !order.contains(f->objectName()))
                order << f->objectName();
            f = f->nextInFocusChain();
        }
        QCOMPARE(order, expectedOrder);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // "(" is closed in the name, upto and gives fields, not in the value.
        QTest::keyClicks(w->ModName, QStringLiteral("A("));
        QCOMPARE(w->ModName->Text(), QStringLiteral("A()"));
        QTest::keyClicks(w->ModValue, QStringLiteral("@MAX("));
        QCOMPARE(w->ModValue->Text(), QStringLiteral("@MAX("));
        QTest::keyClicks(w->ItemGives, QStringLiteral("("));
        QCOMPARE(w->ItemGives->Text(), QStringLiteral("()"));
        w->Unload();
    }
};

QTEST_MAIN(TestModWizard)
#include "tst_modwizard.moc"
