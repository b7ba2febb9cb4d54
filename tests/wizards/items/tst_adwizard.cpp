// The advantage wizard: lines composed from its fields, placed per kind and
// mode, its validation and the quirk rules, the gives wizard it opens.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/frmadwizard.h"
#include "wizards/items/frmgiveswizard.h"

namespace {
// Each of the Ads, Disads and Powers sections holds one category with one entry. There is no
// Quirks section, so the quirk row of insertPerKind can check that the section and its category
// are both created at the end.
const QString Doc = QStringLiteral(
    "Version=2\r\n\r\n[Ads]\r\n<Combat>\r\nTough, 10\r\n\r\n[Disads]\r\n<Mental>\r\nShy, -5\r\n"
    "\r\n[Powers]\r\n<Psi>\r\nTelepathy, 20\r\n");

// Maps a kind index to its option button: 0 advantage, 1 disadvantage, 2 power, 3 quirk. The array
// has exactly four entries and kind is not checked, so callers pass 0 to 3 only.
QRadioButton *option(frmAdWizard *w, int kind)
{
    QRadioButton *o[] = {w->optAdType, w->optDisadType, w->optPoType, w->optQuirkType};
    return o[kind];
}
} // namespace

// The doc used by the tests comes from the base class, which is given Doc. Every test below works
// on that document unless it points WizardTarget elsewhere.
class TestAdWizard : public testsupport::ItemWizardTest
{
    Q_OBJECT

    QPointer<frmAdWizard> open()
    {
        // A QPointer is returned so a test can tell whether the form has been deleted after Unload
        // and a flush of deferred deletes.
        return testsupport::OpenForm<frmAdWizard>("frmAdWizard");
    }

public:
    TestAdWizard() : ItemWizardTest(Doc) {}

private slots:
    void oneInstance()
    {
        QPointer<frmAdWizard> w = open();
        // Asking for the form again while it is open returns the same dialog, so there is one
        // instance per form name.
        QCOMPARE(static_cast<QDialog *>(w), modFunctions::CreateForm("frmAdWizard", nullptr));
        QCOMPARE(w->windowTitle(), QStringLiteral("Ad/Disad/Quirk/Power Wizard"));
        // Unload alone may leave the object alive. Only after FlushDeletes does the QPointer read
        // null.
        w->Unload();
        testsupport::FlushDeletes();
        QVERIFY(!w);
        // Once the old instance is gone, a new one must be created.
        w = open();
        QVERIFY(w);
        w->Unload();
        // The help topics of the wizard and of the gives and @Functions wizards.
        for (int topic : {200, 1500, 1200, 210, 229, 238})
            QVERIFY(QFile::exists(QStringLiteral(":/help/topic%1.html").arg(topic)));
    }

    // The kind column selects the option button. The seven tags are written in the fixed order
    // gives, mods, needs, notes, page, upto, cat, whatever the kind.
    void line_data()
    {
        // Field texts in the order gives, mods, needs, notes, page, upto, cat.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // QStringList(7) holds seven empty strings, so only the name and cost are written.
        QTest::newRow("name and cost only") << 0 << QStringList(7) << "Tough, 10";
        QTest::newRow("every tag, in the fixed order")
            << 1 << QStringList{"+1 DX", "Small", "AD:Fit", "Brave", "B12", "3", "Fear"}
            << "Tough, 10, gives(+1 DX), mods(Small), needs(AD:Fit), notes(Brave), page(B12), "
               "upto(3), cat(Fear)";
        // An empty field writes no tag and no separator: only notes and cat appear here.
        QTest::newRow("gaps write nothing")
            << 2 << QStringList{"", "", "", "A note", "", "", "Extra"}
            << "Tough, 10, notes(A note), cat(Extra)";
        // Field text is not trimmed: the leading and trailing blanks stay inside the parentheses.
        QTest::newRow("texts as typed, blanks kept")
            << 0 << QStringList{" +1 DX ", "", "", "", "", "", ""} << "Tough, 10, gives( +1 DX )";
    }
    // Each data row is run with the package wizard as the caller.
    void line()
    {
        // Package mode: the line lands in the item box exactly, unbroken.
        QFETCH(int, kind);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        // With frmPackWizard held as the calling wizard, the ad wizard runs in package mode and
        // writes to WizardTarget instead of the document.
        testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
        RichTextBox box;
        box.setText(QStringLiteral("the old item"));
        // WizardTarget must be set before the form opens, since the form is opened in this state.
        WizardTarget = &box;
        QPointer<frmAdWizard> w = open();
        // In package mode the category frame is hidden and no category lists are filled or
        // subclassed.
        QVERIFY(w->Frame3->isHidden());
        QCOMPARE(w->cmbAdCat->count(), 0);
        QVERIFY(w->SubclassedCombos().isEmpty());
        option(w, kind)->setChecked(true);
        // Typed in another order than the line is written.
        RichTextBox *fields[] = {w->rtbItemGives, w->rtbItemMods, w->rtbItemNeeds, w->rtbItemNotes,
                                 w->rtbItemPage, w->rtbItemUpto, w->rtbItemCat};
        // The fields are filled from cat back to gives, so the written order cannot come from the
        // order of typing.
        for (int i = 6; i >= 0; --i)
            fields[i]->setText(tags[i]);
        w->rtbItemCost->setText(QStringLiteral("10"));
        w->rtbItemName->setText(QStringLiteral("Tough"));
        w->cmdOK->click();
        // The box's old text is replaced by the line alone, with no line breaking applied.
        QCOMPARE(box.Text(), expected);
        QVERIFY(!w || w->IsUnloaded());
        // Releasing the hold must leave CallingWizard empty again, and the document itself must be
        // untouched.
        testsupport::HoldCallingWizard(QString());   // the package wizard's run of it ends
        QCOMPARE(CallingWizard.value(), QString());
        QCOMPARE(doc->Text(), Doc);
    }

    // The expected texts are derived from Doc. For disadvantages and powers, "New, -10" goes
    // directly under the category line. The quirk row has no cost typed, yet its line is written
    // with -1.
    void insertPerKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expected");
        QTest::newRow("disadvantage under its category")
            << 1 << "Mental"
            << QString(Doc).replace("<Mental>\r\n", "<Mental>\r\nNew, -10\r\n");
        QTest::newRow("power, category chosen from the list")
            << 2 << "Psi" << QString(Doc).replace("<Psi>\r\n", "<Psi>\r\nNew, -10\r\n");
        QTest::newRow("quirk: section and category created")
            << 3 << "Odd" << Doc + QStringLiteral("\r\n\r\n[Quirks]\r\n<Odd>\r\nNew, -1\r\n");
    }
    void insertPerKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, category);
        QFETCH(QString, expected);
        // Boxes are recorded rather than shown, so the test can require that none appeared.
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmAdWizard> w = open();
        // Frame10 stays hidden until a kind is chosen.
        QVERIFY(w->Frame10->isHidden());
        // The caret is at the start of the document, so the place of the insert comes from the
        // category, not from the caret.
        QCOMPARE(doc->SelStart(), 0L);
        option(w, kind)->setChecked(true);
        QVERIFY(!w->Frame10->isHidden());
        // Only the combo of the chosen kind is visible.
        QComboBox *combos[] = {w->cmbAdCat, w->cmbDisadCat, w->cmbPoCat, w->cmbQuirkCat};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(combos[k]->isHidden(), k != kind);
        w->rtbItemName->setText(QStringLiteral("New"));
        // A quirk's cost is filled in as -1 by the wizard itself (see quirkRules), so no cost is
        // typed for it.
        if (kind != 3)
            w->rtbItemCost->setText(QStringLiteral("-10"));
        combos[kind]->setEditText(category);
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc->Text(), expected);
        // Open for the next entry: kind and category kept, a quirk keeps "-1".
        QVERIFY(!w->IsUnloaded());
        QVERIFY(w->rtbItemName->Text().isEmpty());
        QCOMPARE(w->rtbItemCost->Text(), kind == 3 ? QStringLiteral("-1") : QString());
        QCOMPARE(combos[kind]->currentText(), category);
        QVERIFY(option(w, kind)->isChecked());
        w->Unload();
    }

    // After an insert, every text field is emptied except the cat field, which keeps its text for
    // the next entry.
    void clearedAfterInsert()
    {
        QPointer<frmAdWizard> w = open();
        w->optAdType->setChecked(true);
        w->cmbAdCat->setEditText(QStringLiteral("Combat"));
        w->rtbItemName->setText(QStringLiteral("N"));
        w->rtbItemCost->setText(QStringLiteral("1"));
        for (RichTextBox *f : {w->rtbItemGives, w->rtbItemMods, w->rtbItemNeeds, w->rtbItemNotes,
                               w->rtbItemPage, w->rtbItemUpto, w->rtbItemCat})
            f->setText(QStringLiteral("x"));
        w->cmdOK->click();
        for (RichTextBox *f : {w->rtbItemName, w->rtbItemCost, w->rtbItemGives, w->rtbItemMods,
                               w->rtbItemNeeds, w->rtbItemNotes, w->rtbItemPage, w->rtbItemUpto})
            QVERIFY2(f->Text().isEmpty(), qPrintable(f->objectName()));
        QCOMPARE(w->rtbItemCat->Text(), QStringLiteral("x"));
        w->Unload();
    }

    // The mode column: 0 is Insert, 1 Edit Line (LoadItemMode held), 2 package (frmPackWizard as
    // the caller, writing to a local box). The focus column names the control that should take the
    // focus, or is empty when the focus should not move.
    void validation_data()
    {
        QTest::addColumn<int>("mode");        // 0 Insert, 1 Edit Line, 2 package
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<int>("kind");        // -1 none
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message"); // "" none
        QTest::addColumn<QString>("focus");
        QTest::newRow("name") << 0 << "" << "" << -1 << "" << "Invalid Entry!" << "rtbItemName";
        QTest::newRow("cost") << 0 << "N" << "" << -1 << "" << "Invalid Entry!" << "rtbItemCost";
        // With no kind chosen, the message appears and the focus stays where it was.
        QTest::newRow("kind") << 0 << "N" << "5" << -1 << "" << "You MUST select an rtbItem Type!" << "";
        // In Insert mode, a kind with an empty category is rejected and the focus goes to that
        // kind's combo, here cmbPoCat for a power.
        QTest::newRow("category of the kind") << 0 << "N" << "5" << 2 << "" << "Invalid Entry!" << "cmbPoCat";
        // In package and Edit Line modes the category is not checked, so the wizard closes without
        // a box.
        QTest::newRow("package needs no category") << 2 << "N" << "5" << 2 << "" << "" << "";
        QTest::newRow("edit line needs no category") << 1 << "N" << "5" << 0 << "" << "" << "";
    }
    void validation()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, cost);
        QFETCH(int, kind);
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        // Edit Line mode is held only for mode 1. The hold is taken before the form opens.
        testsupport::HoldLoadItemMode(mode == 1);
        RichTextBox box;
        if (mode == 2) {
            testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
            WizardTarget = &box;
        } else if (mode == 1) {
            // Edit Line needs a selected entry in the document to replace.
            testsupport::SelectText(doc, QStringLiteral("Tough, 10"));
        }
        QPointer<frmAdWizard> w = open();
        if (kind >= 0)
            option(w, kind)->setChecked(true);
        w->rtbItemName->setText(name);
        w->rtbItemCost->setText(cost);
        // A notes text that must survive a failed check.
        w->rtbItemNotes->setText(QStringLiteral("kept"));
        // This is the focus widget before Done!, used by the rows whose focus column is empty.
        QWidget *before = w->focusWidget();
        w->cmdOK->click();
        if (message.isEmpty()) {
            QVERIFY(boxes.calls.isEmpty());
            // Valid input in Edit Line or package mode closes the wizard with no box.
            QVERIFY(!w || w->IsUnloaded());
            return;
        }
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, message);
        // The mask keeps only the icon bits of the MsgBox flags, so the check ignores which
        // buttons were asked for.
        QCOMPARE(boxes.calls[0].buttons & 0x70, int(platform::vbExclamation));
        QWidget *focused = w->focusWidget();
        if (focus.isEmpty()) {
            QCOMPARE(focused, before);
        } else {
            QWidget *expected = w->findChild<QWidget *>(focus);
            // The parent is also accepted because an editable combo's focus goes to its inner line
            // edit.
            QVERIFY(focused && (focused == expected || focused->parentWidget() == expected));
        }
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(w->rtbItemNotes->Text(), QStringLiteral("kept"));
        w->Unload();
    }

    // Choosing the quirk kind sets the cost to -1 and disables cost, gives, mods and upto, along
    // with their two helper buttons. The needs field stays usable.
    void quirkRules()
    {
        QPointer<frmAdWizard> w = open();
        // The gives text is typed before the switch to quirk, so it is already in place when the
        // field is disabled.
        w->rtbItemGives->setText(QStringLiteral("+1 DX"));
        w->optQuirkType->setChecked(true);
        QCOMPARE(w->rtbItemCost->Text(), QStringLiteral("-1"));
        for (QWidget *f : {w->rtbItemCost, w->rtbItemGives, w->rtbItemMods, w->rtbItemUpto})
            QVERIFY2(!f->isEnabled(), qPrintable(f->objectName()));
        QVERIFY(w->rtbItemNeeds->isEnabled());
        QVERIFY(!w->cmdGivesWizard->isEnabled() && !w->cmdUpto->isEnabled());
        // The disabled gives field keeps its text, and it is written.
        w->rtbItemName->setText(QStringLiteral("Hums"));
        w->rtbItemNotes->setText(QStringLiteral("often"));
        w->cmbQuirkCat->setEditText(QStringLiteral("Habits"));
        w->cmdOK->click();
        // A quirk entry without a Quirks section creates one, and the category Habits goes with
        // it. The disabled gives field is still written.
        QVERIFY(doc->Text().endsWith(QStringLiteral("<Habits>\r\nHums, -1, gives(+1 DX), notes(often)\r\n")));
        // Back to an advantage: "-1" goes, the fields come back.
        w->optAdType->setChecked(true);
        QCOMPARE(w->rtbItemCost->Text(), QString());
        for (QWidget *f : {w->rtbItemCost, w->rtbItemGives, w->rtbItemMods, w->rtbItemUpto})
            QVERIFY(f->isEnabled());
        QVERIFY(w->cmdGivesWizard->isEnabled() && w->cmdUpto->isEnabled());
        // Any other cost stays when the kind changes.
        w->rtbItemCost->setText(QStringLiteral("-10"));
        w->optPoType->setChecked(true);
        QCOMPARE(w->rtbItemCost->Text(), QStringLiteral("-10"));
        w->Unload();
    }

    // The document gets a Quirks section with one entry, so the quirk combo has exactly one
    // category (Odd).
    void editLineOnQuirk()
    {
        doc->setText(Doc + QStringLiteral("\r\n[Quirks]\r\n<Odd>\r\nHums, -1, notes(a)\r\n"));
        testsupport::HoldLoadItemMode(true);
        QPointer<frmAdWizard> w = open();
        // In Edit Line mode both frames stay hidden even after a kind and category are chosen.
        QVERIFY(w->Frame3->isHidden());
        QCOMPARE(w->cmbQuirkCat->count(), 1);
        w->optQuirkType->setChecked(true);   // as Edit Line chooses the kind
        w->cmbQuirkCat->setCurrentIndex(0);
        QVERIFY(w->Frame3->isHidden() && w->Frame10->isHidden());
        QVERIFY(!w->rtbItemCost->isEnabled() && !w->rtbItemUpto->isEnabled());
        // The entry is selected after the form opens. Done! then replaces that selection.
        testsupport::SelectText(doc, QStringLiteral("Hums, -1, notes(a)"));
        w->rtbItemName->setText(QStringLiteral("Whistles"));
        w->rtbItemNotes->setText(QStringLiteral("b"));
        w->cmdOK->click();
        // The cost stays -1 and only the name and notes change in the rewritten entry.
        QVERIFY(doc->Text().endsWith(QStringLiteral("<Odd>\r\nWhistles, -1, notes(b)\r\n")));
        QVERIFY(!w || w->IsUnloaded());
    }

    // The gives wizard opened by cmdGivesWizard runs modally. The zero timer fires inside its
    // loop, fills it and presses Command2.
    void givesWizardAppendsToGivesField()
    {
        QPointer<frmAdWizard> w = open();
        w->rtbItemGives->setText(QStringLiteral("+1 \"ST\""));
        bool seen = false;
        QTimer::singleShot(0, this, [&seen] {
            auto *g = qobject_cast<frmGivesWizard *>(QApplication::activeModalWidget());
            if (!g)
                return;
            seen = true;
            g->GivesValue->setText(QStringLiteral("2"));
            g->GivesTarget->setText(QStringLiteral("DX"));
            g->Command2->click();
        });
        w->cmdGivesWizard->click();
        QVERIFY(seen);
        // The gives wizard's result goes to the field named by GivesDestination, which must be
        // this wizard's gives field.
        QCOMPARE(GivesDestination.data(), w->rtbItemGives);
        // The new gives are appended after the old text with ", " between them, and the target is
        // written in quotes: 2 and DX give +2 "DX".
        QCOMPARE(w->rtbItemGives->Text(), QStringLiteral("+1 \"ST\", +2 \"DX\""));
        w->Unload();
    }
};

// Generates main(), which creates the application object and runs every private slot.
QTEST_MAIN(TestAdWizard)
#include "tst_adwizard.moc"
