// The stat wizard: its line from the fields and flags, its own insertion
// right under "[Stats]", validation, the state after an Insert, the name
// taken as typed, and its close in package mode.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "editing/dialogbase.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/resstrings.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/frmstatwizard.h"

namespace {
// The starting document: one stat under [Stats], then a blank line, then a [Skills] section. The
// expected texts below are built from it.
const QString Doc = QStringLiteral("Version=2\r\n\r\n[Stats]\r\nST, basevalue(10)\r\n\r\n[Skills]\r\n<Combat>\r\n");
} // namespace

class TestStatWizard : public testsupport::ItemWizardTest
{
    Q_OBJECT

    QPointer<frmStatWizard> open()
    {
        return testsupport::OpenForm<frmStatWizard>("frmStatWizard");
    }

public:
    TestStatWizard() : ItemWizardTest(Doc) {}

private slots:
    // The refocus hooks installed in line and insert capture a local counter by reference, so they
    // are removed here before the base fixture's cleanup runs.
    void cleanup()
    {
        modFunctions::StartRefocusTimer.Uninstall();
        testsupport::StandInForMainWindow();
        ItemWizardTest::cleanup();
    }

    void opening()
    {
        QPointer<frmStatWizard> w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Stat Wizard"));
        // The name combo lists 28 names with none selected. The defaults are double in play and
        // display checked, with rounding set to down.
        QCOMPARE(w->StatName->count(), 28);
        QCOMPARE(w->StatName->currentText(), QString());
        QVERIFY(w->DoubleInPlay->isChecked() && w->DisplayStat->isChecked());
        QVERIFY(w->StatRoundDown->isChecked());
        // The labels show the tag words the loader reads (3300-3309).
        QStringList captions;
        for (QLabel *l : w->findChildren<QLabel *>())
            captions << l->text();
        // Only these seven ids from 3300-3309 are checked against the captions.
        for (int id : {3300, 3303, 3304, 3305, 3306, 3307, 3308})
            QVERIFY2(captions.contains(platform::LoadResString(id)), qPrintable(platform::LoadResString(id)));
        w->Unload();
    }

    // Flags are written only when they differ from the defaults at opening. For example, unchecked
    // doubles writes doubleinplay(No), unchecked display writes display(No), Up or No writes
    // round(Up) or round(No), and Down writes nothing.
    void line_data()
    {
        // Texts in the order basevalue, step, maxscore, minscore, up, down, symbol.
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("doubles");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QString>("round");   // Up, Down, No
        QTest::addColumn<QString>("expected");
        // Every flag is at its opening default and every text is empty, so only the name "Luck" is
        // written.
        QTest::newRow("name and the opening flags") << QStringList(7) << true << true << "Down" << "Luck";
        QTest::newRow("hidden, not rounded")
            << QStringList{"10", "", "", "", "", "", ""} << true << false << "No"
            << "Luck, basevalue(10), display(No), round(No)";
        QTest::newRow("everything, in the fixed order")
            << QStringList{"10", "1", "20", "3", "5", "4", "LK"} << false << false << "Up"
            << "Luck, basevalue(10), step(1), maxscore(20), minscore(3), up(5), down(4), symbol(LK), "
               "doubleinplay(No), display(No), round(Up)";
        QTest::newRow("rounding down writes nothing")
            << QStringList{"", "", "", "", "", "", "L"} << false << true << "Down"
            << "Luck, symbol(L), doubleinplay(No)";
    }
    void line()
    {
        // Package mode: the item box is emptied and holds the line, unbroken;
        // the document is not touched and the focus is left alone.
        QFETCH(QStringList, tags);
        QFETCH(bool, doubles);
        QFETCH(bool, display);
        QFETCH(QString, round);
        QFETCH(QString, expected);
        // Counts starts of the refocus timer; package mode must start none.
        int refocus = 0;
        modFunctions::StartRefocusTimer.Install([&refocus] { ++refocus; });
        testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
        RichTextBox box;
        box.setText(QStringLiteral("the old item"));
        WizardTarget = &box;
        QPointer<frmStatWizard> w = open();
        QCOMPARE(w->SubclassedCombos().size(), 1);
        RichTextBox *fields[] = {w->StatBaseValue, w->StatStep, w->StatMaxScore, w->StatMinScore,
                                 w->StatUpCost, w->StatDownCost, w->StatSymbol};
        // Filled from last to first, so the expected tag order comes from the wizard and not from
        // this loop.
        for (int i = 6; i >= 0; --i)
            fields[i]->setText(tags[i]);
        w->DoubleInPlay->setChecked(doubles);
        w->DisplayStat->setChecked(display);
        // The radio button is found by its name: "StatRound" plus the row's value, for example
        // "StatRoundNo".
        w->findChild<QRadioButton *>("StatRound" + round)->setChecked(true);
        w->StatName->setEditText(QStringLiteral("Luck"));
        w->cmdOK->click();
        QCOMPARE(box.Text(), expected);
        QVERIFY(!w || w->IsUnloaded());
        // Clearing the calling wizard stands for the end of the package wizard's run, and
        // CallingWizard is read back empty.
        testsupport::HoldCallingWizard(QString());   // the package wizard's run of it ends
        QCOMPARE(CallingWizard.value(), QString());
        QCOMPARE(refocus, 0);
        QCOMPARE(doc->Text(), Doc);
    }

    void insert_data()
    {
        // Each row clicks Done! twice, first for Fright and then for Will. Each line goes right
        // under the header, so Will ends up above Fright.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("newest first under the header")
            << Doc << QString(Doc).replace("[Stats]\r\n", "[Stats]\r\nWill\r\nFright, basevalue(IQ)\r\n");
        // With no [Stats] header, the header and both lines are appended at the end, after two
        // blank CRLFs and with no trailing CRLF.
        QTest::newRow("header appended when missing")
            << QStringLiteral("Version=2\r\n[Skills]\r\n")
            << QStringLiteral("Version=2\r\n[Skills]\r\n\r\n\r\n[Stats]\r\nWill\r\nFright, basevalue(IQ)");
        // The header match ignores letter case: [STATS] is found and the lines go under it, above
        // HT.
        QTest::newRow("header in another letter case")
            << QStringLiteral("Version=2\r\n[STATS]\r\nHT\r\n")
            << QStringLiteral("Version=2\r\n[STATS]\r\nWill\r\nFright, basevalue(IQ)\r\nHT\r\n");
    }
    void insert()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        int refocus = 0;
        modFunctions::StartRefocusTimer.Install([&refocus] { ++refocus; });
        doc->setText(text);
        QPointer<frmStatWizard> w = open();
        w->StatName->setEditText(QStringLiteral("Fright"));   // not in the list: as typed
        w->StatBaseValue->setText(QStringLiteral("IQ"));
        w->cmdOK->click();
        // The base value was cleared by the first Done!, so Will is written with no tags.
        w->StatName->setEditText(QStringLiteral("Will"));
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc->Text(), expected);
        QVERIFY(w && !w->IsUnloaded());
        QVERIFY(!WizardBusy);
        w->cmdCancel->click();
        // Across the two Done! clicks and the Cancel, the refocus timer starts exactly once.
        QCOMPARE(refocus, 1);
    }

    // While the document's own check runs, Done! places nothing: a message
    // says why and the fields stay for the next Done!, which places the line
    // once the check is done.
    void noEntryWhileTheDocumentIsChecked()
    {
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmStatWizard> w = open();
        w->StatName->setEditText(QStringLiteral("Fright"));
        {
            // While check lives, the document counts as being checked; leaving the block ends the
            // check before the second click.
            const RichTextBox::CheckRun check(doc);
            w->cmdOK->click();
        }
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(boxes.calls.at(0).prompt.contains(QLatin1String("being checked")));
        QCOMPARE(doc->Text(), Doc);
        QVERIFY(w && !w->IsUnloaded());
        QCOMPARE(w->StatName->currentText(), QStringLiteral("Fright"));
        w->cmdOK->click();
        QVERIFY(doc->Text().contains(QStringLiteral("[Stats]\r\nFright")));
        w->Unload();
    }

    void stateAfterInsert()
    {
        QPointer<frmStatWizard> w = open();
        // Index 2 of the name list is the entry written as IQ at the check below.
        w->StatName->setCurrentIndex(2);
        for (RichTextBox *f : {w->StatBaseValue, w->StatStep, w->StatMaxScore, w->StatMinScore,
                               w->StatUpCost, w->StatDownCost, w->StatSymbol})
            f->setText(QStringLiteral("1"));
        w->DoubleInPlay->setChecked(false);
        w->DisplayStat->setChecked(false);
        w->StatRoundNo->setChecked(true);
        w->cmdOK->click();
        QVERIFY(doc->Text().contains(QStringLiteral("[Stats]\r\nIQ, basevalue(1)")));
        // After an Insert the form returns to its opening state: no name selected, empty fields,
        // both flags checked and rounding set to down.
        QCOMPARE(w->StatName->currentText(), QString());
        QCOMPARE(w->StatName->currentIndex(), -1);
        for (RichTextBox *f : {w->StatBaseValue, w->StatStep, w->StatMaxScore, w->StatMinScore,
                               w->StatUpCost, w->StatDownCost, w->StatSymbol})
            QVERIFY(f->Text().isEmpty());
        QVERIFY(w->DoubleInPlay->isChecked() && w->DisplayStat->isChecked());
        QVERIFY(w->StatRoundDown->isChecked() && !w->StatRoundNo->isChecked());
        w->Unload();
    }

    void nameRequired()
    {
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmStatWizard> w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->StatBaseValue->setText(QStringLiteral("10"));
        w->StatBaseValue->setFocus();
        w->cmdOK->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("MUST enter a name!"));
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbExclamation | platform::vbOKOnly));
        // Focus moves from the base value to StatName, and the typed base value is kept for the
        // retry.
        QVERIFY(testsupport::HasFocus(w, QStringLiteral("StatName")));
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(w->StatBaseValue->Text(), QStringLiteral("10"));
        w->Unload();
    }

    void nameTyping()
    {
        QPointer<frmStatWizard> w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QLineEdit *edit = w->StatName->lineEdit();
        edit->setFocus();
        // Typing "He" completes to the list entry "Hearing" and selects the completed tail, so
        // further typing replaces that tail.
        QTest::keyClicks(w->StatName, QStringLiteral("He"));
        QCOMPARE(edit->text(), QStringLiteral("Hearing"));
        QCOMPARE(edit->selectedText(), QStringLiteral("aring"));
        edit->clear();
        // A name that is not in the list stays as typed when focus leaves, and it is not added to
        // the list: the count stays 28.
        QTest::keyClicks(w->StatName, QStringLiteral("Sanity"));
        w->StatSymbol->setFocus();
        QCOMPARE(w->StatName->currentText(), QStringLiteral("Sanity"));
        QCOMPARE(w->StatName->count(), 28);
        // "(" in the name gets its ")"; in the base value too, not in the step.
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(w->StatName, QStringLiteral("Q("));
        QCOMPARE(edit->text(), QStringLiteral("Q()"));
        // The cursor is left between the two parentheses, at position 2.
        QCOMPARE(edit->cursorPosition(), 2);
        QTest::keyClicks(w->StatBaseValue, QStringLiteral("@MAX("));
        QCOMPARE(w->StatBaseValue->Text(), QStringLiteral("@MAX()"));
        // The step field gets no closing ")", unlike the name and the base value.
        QTest::keyClicks(w->StatStep, QStringLiteral("("));
        QCOMPARE(w->StatStep->Text(), QStringLiteral("("));
        w->Unload();
    }
};

QTEST_MAIN(TestStatWizard)
#include "tst_statwizard.moc"
