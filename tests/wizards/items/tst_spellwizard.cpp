// The spell wizard: its line from the fields (tag words as the labels show
// them), the upto controls by host version and mode, placement under the
// college, validation and what an Insert keeps.
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/resstrings.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/frmspellwizard.h"
#include "wizards/items/itemline.h"

namespace {
// The starting document: a version line and a [Spells] section with two colleges, Fire and Water,
// each holding one spell line. Every expected text below is this string with one part replaced, so
// any change here changes every expected result.
const QString Doc = QStringLiteral("Version=2\r\n\r\n[Spells]\r\n<Fire>\r\nFlame, type(M/E)\r\n"
                                   "<Water>\r\nMist, type(M/A)\r\n");
} // namespace

// Each slot starts from Doc, which the constructor passes to the base fixture; tests read the live
// document back through doc and set the target item box through WizardTarget.
class TestSpellWizard : public testsupport::ItemWizardTest
{
    Q_OBJECT

    QPointer<frmSpellWizard> open()
    {
        // Returns a QPointer so that a test can tell when the form has deleted itself: the checks
        // read `!w || w->IsUnloaded()` for the modes that close on Done!.
        return testsupport::OpenForm<frmSpellWizard>("frmSpellWizard");
    }

public:
    TestSpellWizard() : ItemWizardTest(Doc) {}

private slots:
    // Labels() and SpellLineTags() are matched index by index, so both lists must keep the same
    // order and length. Each field sits between a label showing its tag word and a label showing
    // ")".
    void tagWordsAreTheLabels()
    {
        QPointer<frmSpellWizard> w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Spell Wizard"));
        QStringList loaderWords;
        // The ids run from 3200 to 3207 inclusive, which gives eight strings.
        for (int id = 3200; id <= 3207; ++id)
            loaderWords << platform::LoadResString(id);
        const QList<frmSpellWizard::TagLabels> &labels = frmSpellWizard::Labels();
        QCOMPARE(labels.size(), SpellLineTags().size());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QString word = SpellLineTags().at(i).Word();
            QCOMPARE(QString::fromLatin1(labels.at(i).field), QString::fromLatin1(SpellLineTags().at(i).field));
            QCOMPARE(w->findChild<QLabel *>(labels.at(i).leftLabel)->text(), word);
            QCOMPARE(w->findChild<QLabel *>(labels.at(i).rightLabel)->text(), QStringLiteral(")"));
            // The spell table of 3200-3207 lists every word the wizard writes, but upto.
            QCOMPARE(loaderWords.contains(word), word != QLatin1String("upto("));
        }
        // Thirteen fixed spell types sit in a combo that cannot be edited, so a type can only be
        // picked from the list.
        QCOMPARE(w->SpellType->count(), 13);
        QVERIFY(!w->SpellType->isEditable());
        w->Unload();
    }

    void line_data()
    {
        // Texts in the order type, duration, castingcost, needs, notes, page,
        // time, upto, cat.
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        // QStringList(9) holds nine empty strings, so no tag is written and the name stands alone
        // with no trailing comma.
        QTest::newRow("name only: no comma") << QStringList(9) << "Fireball";
        QTest::newRow("a type alone")
            << QStringList{"M/H", "", "", "", "", "", "", "", ""} << "Fireball, type(M/H)";
        QTest::newRow("every tag, in the fixed order")
            << QStringList{"M/H", "1 min", "2", "SP:Flame", "Hot", "M74", "1 sec", "3", "Fire"}
            << "Fireball, type(M/H), duration(1 min), castingcost(2), needs(SP:Flame), notes(Hot), "
               "page(M74), time(1 sec), upto(3), cat(Fire)";
    }
    void line()
    {
        // Package mode: the item box gets exactly the line; upto is usable
        // there whatever the host version.
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
        RichTextBox box;
        box.setText(QStringLiteral("the old item"));
        WizardTarget = &box;
        QPointer<frmSpellWizard> w = open();
        // In package mode the college frame is hidden and the college combo stays empty, because
        // the line goes into the item box and not under a college in the document.
        QVERIFY(w->Frame11->isHidden());
        QCOMPARE(w->SpellCollege->count(), 0);
        QCOMPARE(w->SubclassedCombos().size(), 1);
        QVERIFY(w->ItemUpto->isEnabled());
        w->SpellType->setCurrentIndex(w->SpellType->findText(tags[0]));
        // Slot 0 is nullptr because the type comes from the SpellType combo and not from a text
        // box; the loop below stops at 1, so it is never dereferenced.
        RichTextBox *fields[] = {nullptr, w->SpellDuration, w->CastingCost, w->SpellPrereq,
                                 w->SpellNotes, w->SpellPage, w->SpellTime, w->ItemUpto, w->ItemCat};
        // The fields are filled from last to first, so the fixed tag order in the expected line
        // has to come from the wizard and not from the order of filling.
        for (int i = 8; i >= 1; --i)
            fields[i]->setText(tags[i]);
        w->SpellName->setText(QStringLiteral("Fireball"));
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        // The box's earlier text "the old item" is gone: the box holds only the new line.
        QCOMPARE(box.Text(), expected);
        QVERIFY(!w || w->IsUnloaded());
        QCOMPARE(doc->Text(), Doc);
    }

    void uptoByHostVersion_data()
    {
        QTest::addColumn<QString>("version");   // "-" leaves the setting missing
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("usable");
        QTest::newRow("missing") << "-" << int(WizardMode::Insert) << false;
        QTest::newRow("2.12") << "0" << int(WizardMode::Insert) << false;
        QTest::newRow("2.2") << "1" << int(WizardMode::Insert) << true;
        QTest::newRow("not a number") << "x" << int(WizardMode::Insert) << false;
        QTest::newRow("Edit Line, 2.12") << "0" << int(WizardMode::EditLine) << false;
        QTest::newRow("Edit Line, 2.2") << "1" << int(WizardMode::EditLine) << true;
        // In package mode upto is usable even with the setting missing or set to "0".
        QTest::newRow("package, missing") << "-" << int(WizardMode::Package) << true;
        QTest::newRow("package, 2.12") << "0" << int(WizardMode::Package) << true;
    }
    void uptoByHostVersion()
    {
        QFETCH(QString, version);
        QFETCH(int, mode);
        QFETCH(bool, usable);
        // "-" skips the save, so the setting stays missing. A value that is not a number counts
        // like a missing one.
        if (version != QLatin1String("-"))
            platform::SaveSetting("TQXEdit", "Options", "VYN Version", version);
        // Edit Line mode is chosen through HoldLoadItemMode and package mode through the calling
        // wizard; otherwise the form opens in Insert mode, as the Mode() check confirms.
        testsupport::HoldLoadItemMode(mode == int(WizardMode::EditLine));
        if (mode == int(WizardMode::Package))
            testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
        QPointer<frmSpellWizard> w = open();
        QCOMPARE(int(w->Mode()), mode);
        // The five upto controls are enabled or disabled together. Command2 stays enabled in every
        // row.
        const QList<QWidget *> upto = {w->Frame10, w->Label18, w->Label19, w->ItemUpto, w->Command7};
        for (QWidget *c : upto)
            QVERIFY2(c->isEnabled() == usable, qPrintable(c->objectName()));
        QVERIFY(w->Command2->isEnabled());
        w->Unload();
    }

    void insert_data()
    {
        QTest::addColumn<QString>("college");
        QTest::addColumn<QString>("expected");
        // The new line goes straight after the college header, ahead of the spell already listed
        // there.
        QTest::newRow("under its college, newest first")
            << "Fire" << QString(Doc).replace("<Fire>\r\n", "<Fire>\r\nFireball, type(M/H), time(1 sec)\r\n");
        // A college not yet in the document gets a new block, made of its header, the line and a
        // blank line, placed ahead of <Water>.
        QTest::newRow("new college before the next listed one")
            << "Light"
            << QString(Doc).replace("<Water>", "<Light>\r\nFireball, type(M/H), time(1 sec)\r\n\r\n<Water>");
    }
    void insert()
    {
        QFETCH(QString, college);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmSpellWizard> w = open();
        w->SpellName->setText(QStringLiteral("Fireball"));
        w->SpellType->setCurrentIndex(w->SpellType->findText(QStringLiteral("M/H")));
        w->SpellTime->setText(QStringLiteral("1 sec"));
        // ItemCat is emptied so that no cat tag is written and the line ends at time(1 sec).
        w->ItemCat->setText(QString());
        w->SpellCollege->setEditText(college);
        // setEditText alone does not run the matching that the combo's loss of focus runs, so the
        // test calls it directly.
        modFunctions::MatchComboEntry(w->SpellCollege);   // the combo's loss of focus
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc->Text(), expected);
        // In Insert mode the form stays open for the next spell, and WizardBusy is cleared once
        // Done! finishes.
        QVERIFY(w && !w->IsUnloaded());
        QVERIFY(!WizardBusy);
        w->Unload();
    }

    void clearedAndKept()
    {
        // Version "1" makes upto usable in Insert mode, as uptoByHostVersion shows. With this
        // length setting the check below expects the whole line on a single document line.
        platform::SaveSetting("TQXEdit", "Options", "VYN Version", "1");
        platform::SaveSetting("TQXEdit", "Options", "LineBreaker Maximum Length", "0");
        QPointer<frmSpellWizard> w = open();
        const QList<RichTextBox *> cleared = {w->SpellName, w->SpellDuration, w->CastingCost,
                                              w->SpellPrereq, w->SpellNotes, w->SpellPage,
                                              w->SpellTime, w->ItemUpto};
        for (RichTextBox *f : cleared)
            f->setText(QStringLiteral("y"));
        w->ItemCat->setText(QStringLiteral("Heat"));
        // Item 0 of the type list is the one that writes type(P/E).
        w->SpellType->setCurrentIndex(0);
        w->SpellCollege->setEditText(QStringLiteral("Water"));
        w->cmdOK->click();
        QVERIFY(doc->Text().contains("<Water>\r\ny, type(P/E), duration(y), castingcost(y), needs(y), "
                                     "notes(y), page(y), time(y), upto(y), cat(Heat)\r\nMist"));
        // After an Insert every text field is emptied and the type goes back to no selection (-1),
        // while cat and college are kept so that the next spell lands in the same place.
        for (RichTextBox *f : cleared)
            QVERIFY2(f->Text().isEmpty(), qPrintable(f->objectName()));
        QCOMPARE(w->SpellType->currentIndex(), -1);
        QCOMPARE(w->ItemCat->Text(), QStringLiteral("Heat"));
        QCOMPARE(w->SpellCollege->currentText(), QStringLiteral("Water"));
        w->Unload();
    }

    void validation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("focus");   // empty: accepted
        // The name is checked before the college. In Insert mode the college is empty in these
        // rows, so the second row fails on the college.
        QTest::newRow("name first") << int(WizardMode::Insert) << "" << "SpellName";
        QTest::newRow("then the college") << int(WizardMode::Insert) << "Haze" << "SpellCollege";
        // Edit Line hides the college, so an empty college is not asked for.
        QTest::newRow("Edit Line: hidden empty college not asked") << int(WizardMode::EditLine) << "Haze" << "";
        QTest::newRow("Edit Line: name asked") << int(WizardMode::EditLine) << "" << "SpellName";
    }
    void validation()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        testsupport::HoldLoadItemMode(mode == int(WizardMode::EditLine));
        // The selected Mist line is the line that Edit Line mode replaces.
        testsupport::SelectText(doc, QStringLiteral("Mist, type(M/A)"));
        QPointer<frmSpellWizard> w = open();
        // The form must be shown and exposed before focus can be checked later.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->SpellName->setText(name);
        // Notes are set in every row: an accepted entry writes notes(kept), and a rejected one
        // must leave the field as it was.
        w->SpellNotes->setText(QStringLiteral("kept"));
        w->cmdOK->click();
        if (focus.isEmpty()) {
            QVERIFY(boxes.calls.isEmpty());
            // The selected line is replaced in place by a line built only from the fields set
            // here.
            QCOMPARE(doc->Text(), QString(Doc).replace("Mist, type(M/A)", "Haze, notes(kept)"));
            QVERIFY(!w || w->IsUnloaded());
            return;
        }
        // On rejection there is exactly one "Invalid Entry!" box, focus moves to the failing field
        // and the document is unchanged.
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid Entry!"));
        QVERIFY(testsupport::HasFocus(w, focus));
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(w->SpellNotes->Text(), QStringLiteral("kept"));
        w->Unload();
    }
};

QTEST_MAIN(TestSpellWizard)
#include "tst_spellwizard.moc"
