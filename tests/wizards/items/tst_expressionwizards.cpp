// The gives(...) and @Functions wizards: the expressions they compose, what
// they append to the field that asked, their checks, the maximum/"to"
// coupling and the nesting of @Function wizards.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/frmfunctionswizard.h"
#include "wizards/items/frmgiveswizard.h"
#include "wizards/items/registeritems.h"

namespace {
// Builds a functions wizard whose dynamic "Tag" property holds the nesting level as text. The
// tests pass 0 for a wizard opened straight from the destination and 1 for one already nested a
// level down.
frmFunctionsWizard *functionsWizard(int level)
{
    auto *w = new frmFunctionsWizard();
    w->setProperty("Tag", QString::number(level));
    return w;
}
} // namespace

// Drives the gives(...) and @Functions wizards against one single-line RichTextBox. Each wizard
// writes its result into that box.
class TestExpressionWizards : public QObject
{
    Q_OBJECT
    RichTextBox *destination = nullptr;

private slots:
    void initTestCase()
    {
        // Settings go to a temporary store and the item wizards are registered once, before any
        // test runs.
        testsupport::UseTemporarySettings();
        RegisterItemWizards();
    }
    void init()
    {
        // Every test starts from cleared settings and a fresh box. The box is both
        // GivesDestination and the only entry of FunctionCallers, so the gives wizard and a
        // level-0 @Functions wizard both write into it.
        testsupport::ClearSettings();
        destination = new RichTextBox();
        destination->SetSingleLine(true);
        GivesDestination = destination;
        FunctionCallers = {destination};
    }
    void cleanup()
    {
        // Deletes the box made in init, then flushes pending deletions before the next test.
        delete destination;
        testsupport::FlushDeletes();
    }

    void givesPieces_data()
    {
        // Column mapping: perLevel sets Check1, penalty picks Option2 over Option1, points picks
        // Option4 over Option3, maximum sets Check2 and useTo sets Check3. Every row uses value 2,
        // target DX and maximum %level.
        QTest::addColumn<bool>("perLevel");
        QTest::addColumn<bool>("penalty");
        QTest::addColumn<bool>("points");
        QTest::addColumn<bool>("useTo");
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The wizard's opening state (per level, bonus, no points, no "to", no maximum) yields +2
        // "DX". Non-empty text before it gets a ", " separator.
        QTest::newRow("initial settings")
            << true << false << false << false << false << "" << "+2 \"DX\"";
        QTest::newRow("after existing text")
            << true << false << false << false << false << "+1 \"ST\"" << "+1 \"ST\", +2 \"DX\"";
        QTest::newRow("fixed penalty") << false << true << false << false << false << ""
                                       << "=-\"2\" \"DX\"";
        QTest::newRow("fixed bonus") << false << false << false << true << false << ""
                                     << "=\"2\" to \"DX\"";
        QTest::newRow("points right after the value")
            << true << false << true << false << false << "" << "+2pts \"DX\"";
        QTest::newRow("per-level penalty with maximum")
            << true << true << false << true << true << "" << "-2 to \"DX\" upto %level";
    }
    void givesPieces()
    {
        QFETCH(bool, perLevel);
        QFETCH(bool, penalty);
        QFETCH(bool, points);
        QFETCH(bool, useTo);
        QFETCH(bool, maximum);
        QFETCH(QString, before);
        QFETCH(QString, after);
        destination->setText(before);
        // Opened through OpenForm so it writes into GivesDestination. The first two checks pin the
        // opening state that the first data row depends on.
        QPointer<frmGivesWizard> w = testsupport::OpenForm<frmGivesWizard>("frmGivesWizard");
        QVERIFY(w->Check1->isChecked() && w->Option1->isChecked() && w->Option3->isChecked());
        QVERIFY(!w->Check2->isChecked() && !w->Check3->isChecked() && w->MaximumGives->isHidden());
        w->Check1->setChecked(perLevel);
        (penalty ? w->Option2 : w->Option1)->setChecked(true);
        (points ? w->Option4 : w->Option3)->setChecked(true);
        w->Check2->setChecked(maximum);
        w->Check3->setChecked(useTo);
        w->GivesValue->setText(QStringLiteral("2"));
        w->GivesTarget->setText(QStringLiteral("DX"));
        w->MaximumGives->setText(QStringLiteral("%level"));
        // The composed pieces must equal just the appended tail. For "after existing text", before
        // is the 7 characters +1 "ST", so after.mid(7) is ", +2 "DX"". The separator is therefore
        // included when the flag before.isEmpty() is false.
        QCOMPARE(ComposeGivesPieces(w->Fields(), before.isEmpty()).join(QString()),
                 after.mid(before.size()));
        // Command2 acts as Done. It appends to the destination and closes the wizard, which leaves
        // the QPointer null or the form marked unloaded.
        w->Command2->click();
        QCOMPARE(destination->Text(), after);
        QVERIFY(!w || w->IsUnloaded());
    }

    // Checks the coupling between the maximum tick and the "to" tick. Ticking the maximum also
    // ticks "to" and shows Label3, MaximumGives and Command5. Unticking the maximum hides those
    // three but leaves "to" ticked.
    void givesCoupling()
    {
        // Built directly rather than through OpenForm, and unloaded by hand at the end, since
        // nothing is written here.
        QPointer<frmGivesWizard> w = new frmGivesWizard();
        auto maxShown = [&] {
            return !w->Label3->isHidden() && !w->MaximumGives->isHidden() && !w->Command5->isHidden();
        };
        w->Check2->setChecked(true);
        QVERIFY(maxShown() && w->Check3->isChecked());
        w->Check2->setChecked(false);
        QVERIFY(w->MaximumGives->isHidden() && w->Label3->isHidden() && w->Command5->isHidden());
        QVERIFY(w->Check3->isChecked());
        w->Check2->setChecked(true);
        w->Check3->setChecked(false);   // "to" off while the maximum is on: both go
        QVERIFY(!w->Check2->isChecked() && !w->Check3->isChecked() && !maxShown());
        w->Unload();
    }

    // Each row makes one more field valid. focus names the control that must receive focus after
    // the single "Invalid Entry!" box, and an empty focus means no box at all.
    void givesChecks_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<QString>("focus");
        // Value and maximum are both empty here, yet only one box appears and GivesValue gets
        // focus. So the checks stop at the first failure, and value is checked before target and
        // the maximum.
        QTest::newRow("value") << "" << "" << true << "GivesValue";
        QTest::newRow("target") << "2" << "" << true << "GivesTarget";
        QTest::newRow("maximum when ticked") << "2" << "DX" << true << "MaximumGives";
        // MaximumGives is empty but unticked, so it is not validated and the default piece is
        // appended after "old".
        QTest::newRow("maximum unticked: not checked") << "2" << "DX" << false << "";
    }
    void givesChecks()
    {
        QFETCH(QString, value);
        QFETCH(QString, target);
        QFETCH(bool, maximum);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        destination->setText(QStringLiteral("old"));
        QPointer<frmGivesWizard> w = new frmGivesWizard();
        w->Check2->setChecked(maximum);
        w->GivesValue->setText(value);
        w->GivesTarget->setText(target);
        w->Command2->click();
        if (focus.isEmpty()) {
            QVERIFY(boxes.calls.isEmpty());
            QCOMPARE(destination->Text(), QStringLiteral("old, +2 \"DX\""));
            return;
        }
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid Entry!"));
        QCOMPARE(w->focusWidget(), w->findChild<QWidget *>(focus));
        QCOMPARE(destination->Text(), QStringLiteral("old"));
        // A failed check keeps the wizard open with its ticks as they were, so the user can
        // correct the field.
        QVERIFY(!w->IsUnloaded() && w->Check2->isChecked() == maximum);
        // Command3 acts as Cancel.
        w->Command3->click();   // Cancel writes nothing
        QCOMPARE(destination->Text(), QStringLiteral("old"));
        QVERIFY(!w || w->IsUnloaded());
    }

    void functionCall_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // index selects a FunctionEntries entry (5 gives @MAX, 2 @IF, 9 @SQR). rows fill the three
        // argument boxes. @IF joins its arguments with THEN and ELSE instead of commas.
        QTest::newRow("two arguments") << 5 << QStringList{"3", "%level", ""} << ""
                                       << "@MAX(3, %level)";
        QTest::newRow("after existing text") << 5 << QStringList{"3", "%level", ""} << "SK:A"
                                             << "SK:A, @MAX(3, %level)";
        QTest::newRow("@IF") << 2 << QStringList{"SK:A > 2", "1", "0"} << ""
                             << "@IF(SK:A > 2 THEN 1 ELSE 0)";
        QTest::newRow("one argument, hidden rows ignored") << 9 << QStringList{"16", "x", "y"}
                                                           << "" << "@SQR(16)";
    }
    void functionCall()
    {
        QFETCH(int, index);
        QFETCH(QStringList, rows);
        QFETCH(QString, before);
        QFETCH(QString, after);
        destination->setText(before);
        QPointer<frmFunctionsWizard> w = functionsWizard(0);
        // Index 2 shows all three rows, so every box can be filled before switching. The switch
        // must then hide and ignore the surplus boxes: @SQR takes one row, so "x" and "y" never
        // reach the output.
        w->Combo1->setCurrentIndex(2);   // all three rows shown and filled first
        for (int i = 0; i < 3; ++i)
            w->Text[i]->setText(rows[i]);
        w->Combo1->setCurrentIndex(index);
        // shown is the entry's argument count. Text[i] and Command3[i] must be hidden exactly when
        // i >= shown.
        const int shown = int(FunctionEntries().at(index).rows.size());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w->Text[i]->isHidden(), i >= shown);
            QCOMPARE(w->Command3[i]->isHidden(), i >= shown);
        }
        QCOMPARE(w->Label1->text(), QString::fromLatin1(FunctionEntries().at(index).rows[0]));
        w->Command1->click();
        QCOMPARE(destination->Text(), after);
        QVERIFY(!w || w->IsUnloaded());
        // After Done the level-0 slot is still there but no longer points at a caller.
        QCOMPARE(FunctionCallers.size(), 1);
        QVERIFY(!FunctionCallers[0]);
    }

    // Done with no function selected gives "Invalid @Function!" with focus on Combo1. @POWER with
    // only its first argument gives "Invalid Entry!" with focus on Text[1]. Command2 then cancels,
    // and nothing is written at any stage.
    void functionChecks()
    {
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmFunctionsWizard> w = functionsWizard(0);
        w->Command1->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid @Function!"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->Combo1));
        w->Combo1->setCurrentIndex(8);   // @POWER
        w->Text[0]->setText(QStringLiteral("2"));
        w->Command1->click();
        QCOMPARE(boxes.calls.size(), 2);
        QCOMPARE(boxes.calls[1].prompt, QStringLiteral("Invalid Entry!"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->Text[1]));
        QCOMPARE(destination->Text(), QString());
        w->Command2->click();
        QCOMPARE(destination->Text(), QString());
        QVERIFY(!w || w->IsUnloaded());
    }

    void nestedCallWritesIntoTheLevelBelow()
    {
        // The first wizard opens a nested one on its first argument; that one
        // writes there and, closing, shrinks FunctionCallers to level 0.
        QPointer<frmFunctionsWizard> outer = functionsWizard(0);
        outer->Combo1->setCurrentIndex(5);
        int levelsWhileOpen = 0;
        // Posted before the blocking open, so it runs inside the nested wizard's modal loop. At
        // that point FunctionCallers holds destination and outer->Text[0].
        QTimer::singleShot(0, this, [&levelsWhileOpen] {
            auto *inner = qobject_cast<frmFunctionsWizard *>(QApplication::activeModalWidget());
            if (!inner)
                return;
            levelsWhileOpen = int(FunctionCallers.size());
            inner->Combo1->setCurrentIndex(3);   // @INT
            inner->Text[0]->setText(QStringLiteral("%level"));
            inner->Command1->click();
        });
        modFunctions::OpenFunctionsWizard(outer, outer->Text[0], true, outer->Level());
        QCOMPARE(levelsWhileOpen, 2);
        // The inner wizard's result lands in the outer wizard's first argument, and the caller
        // list falls back to the destination alone.
        QCOMPARE(outer->Text[0]->Text(), QStringLiteral("@INT(%level)"));
        QCOMPARE(FunctionCallers.size(), 1);
        QCOMPARE(FunctionCallers[0].data(), static_cast<QWidget *>(destination));
        outer->Text[1]->setText(QStringLiteral("3"));
        outer->Command1->click();
        // The outer wizard composes @MAX from the nested text and the second argument.
        QCOMPARE(destination->Text(), QStringLiteral("@MAX(@INT(%level), 3)"));
    }

    void nestingLimit()
    {
        testsupport::MsgBoxRecorder boxes;
        // Allows only one level of nesting.
        platform::SaveSetting("TQXEdit", "Options", "Maximum Nested @Functions", "1");
        QPointer<frmFunctionsWizard> w = functionsWizard(1);
        // Levels 0 and 1 are already occupied, so a third open must be refused without the caller
        // list growing.
        FunctionCallers = {destination, destination};
        modFunctions::OpenFunctionsWizard(w, w->Text[0], true, w->Level());
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Cannot nest any more @Functions!"));
        QCOMPARE(FunctionCallers.size(), 2);
        w->Unload();
        QCOMPARE(FunctionCallers.size(), 1);   // level 1 closed: back to level 0
    }
};

QTEST_MAIN(TestExpressionWizards)
#include "tst_expressionwizards.moc"
