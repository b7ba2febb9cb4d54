// The item-wizard frame on a small wizard of its shape: modes, list filling,
// validation, placement of the line in each mode, clearing, positions.
#include <QComboBox>
#include <QTest>

#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/itemline.h"
#include "wizards/items/itemwizardbase.h"

namespace {
// Passed to ComposeItemLine together with a text keyed by the same field name, so the gives
// field's text is written as gives(...) after name and cost, as in "New, 10, gives(+1 DX)".
const ItemTagTable GivesOnly = {{3000, "rtbItemGives"}};

// A minimal ItemWizardBase subclass with three text fields and one category combo. The tests show
// what its constructor arguments do: 900 and 600 twips become the first x and y position
// (positionKept), and 4242 is the help topic that F1 and the Help button open (helpKeyOpensTopic).
class TestItemWizard : public ItemWizardBase
{
public:
    // The mode is read from the globals only here, at construction; modeFromGlobals shows that
    // later changes to the globals leave it alone. LoadWizard runs after the fields and the combo
    // exist, because loading fills the combo from the document's [Ads] section.
    explicit TestItemWizard(WizardMode mode = ModeFromGlobals())
        : ItemWizardBase(QStringLiteral("frmTestItemWizard"), mode, StepsFor(mode), 600, 900, 4242)
    {
        name = AddField(this, "rtbItemName", QStringLiteral("name("));
        cost = AddField(this, "rtbItemCost", QStringLiteral("cost("));
        gives = AddField(this, "rtbItemGives", QStringLiteral("gives("));
        cat = AddCategoryCombo(this, "cmbCat", QStringLiteral("[Ads]"));
        AddCommandButtons(this);
        LoadWizard();
    }
    // The order of the rows is the order of validation: the first failing row gets the message and
    // the focus. So with everything empty the name gets the focus, and the category only once name
    // and cost are filled. The category is required only in Insert mode; Edit Line and package
    // mode accept an empty one.
    QList<Requirement> Requirements() const override
    {
        QList<Requirement> rows{Required(name, "Invalid Entry!"), Required(cost, "Invalid Entry!")};
        if (Mode() == WizardMode::Insert)
            rows << Required(cat, "Invalid Entry!");
        return rows;
    }
    // Name and cost are always written. The gives tag appears only when its field has text:
    // twoInsertsNewCategoryThenFound fills no gives and gets "Second, 2".
    QString ComposeLine() const override
    {
        return ComposeItemLine({name->Text(), cost->Text()}, GivesOnly,
                               {{QStringLiteral("rtbItemGives"), gives->Text()}});
    }
    // Only the text fields are cleared. The combo keeps its text, so the next entry goes to the
    // same category (insert checks currentText after Done!).
    void ClearAfterInsert() override
    {
        name->setText(QString());
        cost->setText(QString());
        gives->setText(QString());
    }
    RichTextBox *name, *cost, *gives;
    QComboBox *cat;
};

// Holds an [Ads] section with categories Combat and Social, followed by a [Skills] section that
// also has a Combat category. The tests use it to check that entries land only under [Ads] and
// that the category list never picks up [Skills] names. Lines end in CRLF, and a blank line
// separates the sections.
const QString Doc = QStringLiteral("Version=2\r\n\r\n[Ads]\r\n<Combat>\r\nOld, 5\r\n<Social>\r\n"
                                   "Friendly, 3\r\n\r\n[Skills]\r\n<Combat>\r\nSword, P/A\r\n");
} // namespace

class TestItemWizardFrame : public QObject
{
    Q_OBJECT
    RichTextBox *doc = nullptr;

    // The document text must be set before construction, because the wizard reads the document
    // when it loads. The QPointer becomes null if the wizard is deleted, which is why the tests
    // can write "!w || w->IsUnloaded()".
    QPointer<TestItemWizard> open(const QString &text)
    {
        doc->setText(text);
        return new TestItemWizard();
    }
    // The combo gets edit text, not a chosen index. A category that is not in the list, such as
    // "Zoo", can therefore be typed and then created on Done!.
    static void fill(TestItemWizard *w, const QString &name, const QString &cost,
                     const QString &category, const QString &gives = QString())
    {
        w->name->setText(name);
        w->cost->setText(cost);
        w->gives->setText(gives);
        w->cat->setEditText(category);
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        doc = new RichTextBox();
    }
    void init()
    {
        // Runs before each test so that one test's mode, calling wizard or target does not carry
        // into the next.
        testsupport::ResetWizardGlobals(doc);
    }
    void cleanup() { testsupport::FlushDeletes(); }
    void cleanupTestCase() { delete doc; }

    // The rows show the rule. A calling wizard named frmPackWizard gives Package mode, even when
    // loadItemMode is set. Otherwise loadItemMode picks EditLine. Any other caller, such as
    // frmGroupWizard, leaves Insert.
    void modeFromGlobals_data()
    {
        QTest::addColumn<bool>("loadItemMode");
        QTest::addColumn<QString>("calling");
        QTest::addColumn<int>("mode");
        QTest::newRow("insert") << false << "" << int(WizardMode::Insert);
        QTest::newRow("edit line") << true << "" << int(WizardMode::EditLine);
        QTest::newRow("package") << false << "frmPackWizard" << int(WizardMode::Package);
        QTest::newRow("package wins") << true << "frmPackWizard" << int(WizardMode::Package);
        QTest::newRow("other caller") << false << "frmGroupWizard" << int(WizardMode::Insert);
    }
    void modeFromGlobals()
    {
        QFETCH(bool, loadItemMode);
        QFETCH(QString, calling);
        QFETCH(int, mode);
        testsupport::HoldLoadItemMode(loadItemMode);
        testsupport::HoldCallingWizard(calling);
        QPointer<TestItemWizard> w = open(Doc);
        QCOMPARE(int(w->Mode()), mode);
        // Fixed at load: later changes of the globals do not move it.
        testsupport::HoldLoadItemMode(!loadItemMode);
        testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
        QCOMPARE(int(w->Mode()), mode);
        w->Unload();
    }

    // The list holds only the categories of [Ads]: "Other" from [Skills] is absent. Each appears
    // once, sorted without regard to case, so "Alpha", "beta", "zeta" and not "Alpha", "zeta",
    // "beta". Nothing is chosen, and WizardBusy is cleared again when loading ends.
    void listsFilledOnceSortedNothingChosen()
    {
        QPointer<TestItemWizard> w = open(QStringLiteral(
            "Version=2\r\n[Ads]\r\n<zeta>\r\nA, 1\r\n<Alpha>\r\n<beta>\r\n[Skills]\r\n<Other>\r\n"));
        QStringList entries;
        for (int i = 0; i < w->cat->count(); ++i)
            entries << w->cat->itemText(i);
        QCOMPARE(entries, QStringList({"Alpha", "beta", "zeta"}));
        QCOMPARE(w->cat->currentText(), QString());
        QCOMPARE(modFunctions::ChosenEntryIndex(w->cat), -1);
        QVERIFY(!WizardBusy);
        w->Unload();
    }

    void sectionEndingInEmptyCategoryLoads()
    {
        // The fill reports failure when no "<" follows the last category;
        // the wizard still loads, with each entry once.
        QPointer<TestItemWizard> w = open(QStringLiteral("Version=2\r\n[Ads]\r\n<B>\r\n<A>\r\n<>"));
        // "<>" gives an empty category name. It sorts first, which is why the count is 3 and index
        // 0 is the empty string.
        QCOMPARE(w->cat->count(), 3);
        QCOMPARE(w->cat->itemText(0), QString());
        QCOMPARE(w->cat->itemText(1), QStringLiteral("A"));
        w->Unload();
        // With no [Ads] section at all, the combo stays empty and the wizard still opens.
        w = open(QStringLiteral("Version=2\r\n[Skills]\r\n<A>\r\n"));   // section missing
        QCOMPARE(w->cat->count(), 0);
        w->Unload();
    }

    // Each row starts from a document and expects an exact result. An existing category, matched
    // regardless of case, gets the new entry directly under its line, above older entries. A new
    // category goes to the end of [Ads] followed by a blank line, unless matchFirst is set. In
    // that case it is placed before the next category in sorted order: "Medical" sorts between
    // Combat and Social, so <Medical> goes right before <Social>. A missing [Ads] section is
    // appended after two CRLFs.
    void insert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("matchFirst");   // the combo's loss of focus matched the text
        QTest::addColumn<QString>("expected");
        QTest::newRow("existing category: newest first")
            << Doc << "Combat" << false
            << QStringLiteral("Version=2\r\n\r\n[Ads]\r\n<Combat>\r\nNew, 10, gives(+1 DX)\r\nOld, 5\r\n"
                              "<Social>\r\nFriendly, 3\r\n\r\n[Skills]\r\n<Combat>\r\nSword, P/A\r\n");
        QTest::newRow("category in another letter case is found")
            << Doc << "SOCIAL" << false
            << QStringLiteral("Version=2\r\n\r\n[Ads]\r\n<Combat>\r\nOld, 5\r\n<Social>\r\n"
                              "New, 10, gives(+1 DX)\r\nFriendly, 3\r\n\r\n[Skills]\r\n<Combat>\r\nSword, P/A\r\n");
        QTest::newRow("new category at the section end")
            << Doc << "Zoo" << false
            << QStringLiteral("Version=2\r\n\r\n[Ads]\r\n<Combat>\r\nOld, 5\r\n<Social>\r\n"
                              "Friendly, 3\r\n\r\n<Zoo>\r\nNew, 10, gives(+1 DX)\r\n\r\n[Skills]\r\n<Combat>\r\nSword, P/A\r\n");
        QTest::newRow("new category before the next one in the list")
            << Doc << "Medical" << true
            << QStringLiteral("Version=2\r\n\r\n[Ads]\r\n<Combat>\r\nOld, 5\r\n<Medical>\r\n"
                              "New, 10, gives(+1 DX)\r\n\r\n<Social>\r\nFriendly, 3\r\n\r\n[Skills]\r\n<Combat>\r\nSword, P/A\r\n");
        QTest::newRow("missing section appended")
            << QStringLiteral("Version=2\r\n[Skills]\r\n<Combat>\r\n") << "Combat" << false
            << QStringLiteral("Version=2\r\n[Skills]\r\n<Combat>\r\n\r\n\r\n[Ads]\r\n<Combat>\r\n"
                              "New, 10, gives(+1 DX)\r\n");
    }
    // After Done! in Insert mode the wizard stays open: the text fields are empty, the category is
    // kept and no message box has appeared. One Undo must then restore the starting text exactly
    // and leave nothing more to undo.
    void insert()
    {
        QFETCH(QString, text);
        QFETCH(QString, category);
        QFETCH(bool, matchFirst);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        QPointer<TestItemWizard> w = open(text);
        fill(w, "New", "10", category, "+1 DX");
        if (matchFirst)
            modFunctions::MatchComboEntry(w->cat);
        w->cmdOK->click();
        QCOMPARE(doc->Text(), expected);
        QVERIFY(boxes.calls.isEmpty());
        // Insert mode stays open for the next entry with its category.
        QVERIFY(w && !w->IsUnloaded());
        QVERIFY(w->name->Text().isEmpty() && w->gives->Text().isEmpty());
        QCOMPARE(w->cat->currentText(), category);
        QVERIFY(!WizardBusy);
        w->Unload();
        // Whatever Done! had to add (section, category line, entry), one undo
        // takes it all back.
        doc->Undo();
        QCOMPARE(doc->Text(), text);
        QVERIFY(!doc->CanUndo());
    }

    // The first Done! creates <Zoo>, and the second finds it instead of adding another. The newer
    // entry sits above the older one, and "<Zoo>" occurs only once.
    void twoInsertsNewCategoryThenFound()
    {
        QPointer<TestItemWizard> w = open(Doc);
        fill(w, "First", "1", "Zoo");
        w->cmdOK->click();
        fill(w, "Second", "2", "Zoo");
        w->cmdOK->click();
        QVERIFY(doc->Text().contains(QStringLiteral("<Zoo>\r\nSecond, 2\r\nFirst, 1\r\n")));
        QCOMPARE(doc->Text().count(QStringLiteral("<Zoo>")), 1);
        w->Unload();
    }

    // In Insert mode the long line is broken with CRLF plus a tab. In package mode the same kind
    // of long line is written unbroken into WizardTarget, replacing its text "old item". The
    // category may be empty there, the wizard closes, and the document is untouched.
    void longLineBrokenExceptInPackageMode()
    {
        const QString gives = QStringLiteral("+1 SK:Some Very Long Skill Name, +2 SK:Another Long Skill, +3 SK:Third");
        QPointer<TestItemWizard> w = open(Doc);
        fill(w, "A rather long advantage name for breaking", "10", "Combat", "x");
        w->gives->setText(QStringLiteral("x"));
        w->cost->setText(QStringLiteral("10, more, parts, to, make, the, line, longer, than, eighty"));
        w->cmdOK->click();
        const QString inserted = doc->Text();
        QVERIFY(inserted.contains(QStringLiteral("\r\n\t")));
        w->Unload();

        // This must be set before open, because the mode is fixed when the wizard is constructed.
        testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
        RichTextBox box;
        box.setText(QStringLiteral("old item"));
        WizardTarget = &box;
        w = open(Doc);
        fill(w, "A rather long advantage name for breaking", "10", "", gives);
        w->cmdOK->click();
        QCOMPARE(box.Text(), QStringLiteral("A rather long advantage name for breaking, 10, gives(") + gives
                                 + QLatin1Char(')'));
        QVERIFY(!w || w->IsUnloaded());
        QCOMPARE(doc->Text(), Doc);
    }

    // In Edit Line mode the selected text "Old, 5" is replaced by the composed line and nothing
    // else in the document changes. The wizard then closes, and no category is needed.
    void editLineReplacesSelection()
    {
        testsupport::MsgBoxRecorder boxes;
        testsupport::HoldLoadItemMode(true);
        doc->setText(Doc);
        testsupport::SelectText(doc, QStringLiteral("Old, 5"));
        QPointer<TestItemWizard> w = new TestItemWizard();
        // The entry had no category line above it: the hidden category is empty.
        fill(w, "Renamed", "7", "", "+2 ST");
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc->Text(), QString(Doc).replace(QStringLiteral("Old, 5"),
                                                   QStringLiteral("Renamed, 7, gives(+2 ST)")));
        QVERIFY(!w || w->IsUnloaded());
    }

    // The rows follow the order of Requirements: each row fills one more field, so the focus moves
    // from name to cost to category.
    void validation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name first") << "" << "" << "" << "rtbItemName";
        QTest::newRow("then cost") << "N" << "" << "" << "rtbItemCost";
        QTest::newRow("then category") << "N" << "5" << "" << "cmbCat";
    }
    void validation()
    {
        QFETCH(QString, name);
        QFETCH(QString, cost);
        QFETCH(QString, category);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        QPointer<TestItemWizard> w = open(Doc);
        // The window is shown so that focus can be tested. Focus is accepted on the named widget
        // or on a child of it, because the combo's focus may sit in its line edit.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        fill(w, name, cost, category, "+1 DX");
        w->cmdOK->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid Entry!"));
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbExclamation | platform::vbOKOnly));
        QWidget *expected = w->findChild<QWidget *>(focus);
        QWidget *focused = w->focusWidget();
        QVERIFY(focused && (focused == expected || focused->parentWidget() == expected));
        // A failed check writes nothing, keeps what was typed (gives is still "+1 DX") and leaves
        // the wizard open.
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(w->gives->Text(), QStringLiteral("+1 DX"));
        QVERIFY(!w->IsUnloaded());
        w->Unload();
    }

    // WizardTarget is set to a box that is then deleted. Done! writes neither to the deleted box
    // nor to the document, keeps the fields and leaves the wizard open.
    void vanishedTargetGetsNothing()
    {
        auto *other = new RichTextBox();
        other->setText(QStringLiteral("x"));
        QPointer<TestItemWizard> w = open(Doc);
        WizardTarget = other;
        delete other;
        fill(w, "New", "10", "Combat");
        w->cmdOK->click();
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(w->name->Text(), QStringLiteral("New"));
        QVERIFY(!w->IsUnloaded());
        w->Unload();
    }

    // Cancel closes the wizard without writing anything. A new wizard starts empty in Insert mode,
    // since loadItemMode is cleared first, and its list is read afresh from the document. The
    // "Extra" item added by hand is gone, leaving Combat and Social.
    void cancelReopensEmpty()
    {
        testsupport::HoldLoadItemMode(true);
        QPointer<TestItemWizard> w = open(Doc);
        fill(w, "Typed", "1", "Combat");
        w->cat->addItem(QStringLiteral("Extra"));
        w->cmdCancel->click();
        QVERIFY(!w || w->IsUnloaded());
        QCOMPARE(doc->Text(), Doc);
        testsupport::HoldLoadItemMode(false);   // Edit Line returns
        testsupport::FlushDeletes();
        w = new TestItemWizard();
        QCOMPARE(w->Mode(), WizardMode::Insert);
        QVERIFY(w->name->Text().isEmpty());
        QCOMPARE(w->cat->count(), 2);   // Combat, Social: filled afresh
        w->Unload();
    }

    void positionKept()
    {
        // The first position comes from the constructor's twip values: 900 for x and 600 for y,
        // converted to pixels.
        QPointer<TestItemWizard> w = open(Doc);
        QCOMPARE(w->pos(), QPoint(modFunctions::TwipsToPixelsX(900), modFunctions::TwipsToPixelsY(600)));
        w->move(w->pos() + QPoint(30, 20));
        const QPoint moved = w->pos();
        // Closing the wizard and creating a new one must restore the moved position rather than
        // the constructor's default.
        w->close();
        testsupport::FlushDeletes();
        w = new TestItemWizard();
        QCOMPARE(w->pos(), moved);
        w->Unload();
    }

    // "+1 SK:Abc" is 9 characters, so "(" goes in at index 9, ")" follows it and the caret stays
    // at 10, between them. Once MatchParenthesis is saved as "False", a "(" typed in the name gets
    // no ")". The change also runs the field check, which colours the unbalanced "(" red.
    void fieldWiring()
    {
        QPointer<TestItemWizard> w = open(Doc);
        // "(" gets its ")" with the caret between them.
        QTest::keyClicks(w->gives, QStringLiteral("+1 SK:Abc"));
        QTest::keyClick(w->gives, Qt::Key_ParenLeft, Qt::ShiftModifier);
        QCOMPARE(w->gives->Text(), QStringLiteral("+1 SK:Abc()"));
        QCOMPARE(w->gives->SelStart(), 10L);
        platform::SaveSetting("TQXEdit", "Options", "MatchParenthesis", "False");
        w->name->setText(QString());
        QTest::keyClick(w->name, Qt::Key_ParenLeft, Qt::ShiftModifier);
        QCOMPARE(w->name->Text(), QStringLiteral("("));
        // The change ran the field check: unbalanced text is wholly an error.
        w->name->SetSel(0, 1);
        QCOMPARE(w->name->SelColor(), QColor(255, 0, 0));
        w->Unload();
    }

    // The handler records the topic it is asked for. F1 in a field and the Help button must both
    // ask for 4242, the topic passed to the constructor; shown is reset between the two so each is
    // checked on its own.
    void helpKeyOpensTopic()
    {
        long shown = 0;
        modFunctions::HelpTopicHandler.Install([&shown](long id) { shown = id; });
        QPointer<TestItemWizard> w = open(Doc);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->name, Qt::Key_F1);
        QCOMPARE(shown, 4242L);
        shown = 0;
        w->cmdHelp->click();
        QCOMPARE(shown, 4242L);
        modFunctions::HelpTopicHandler.Uninstall();
        w->Unload();
    }
};

QTEST_MAIN(TestItemWizardFrame)
#include "tst_itemwizardframe.moc"
