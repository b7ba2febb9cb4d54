// The bonus and group wizards: entries placed by Done!, the page buttons and
// their checks, the body lines loaded back with Ctrl+L, the mode fixed at
// load, and the Edit Line write-back through the kept range.
#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include "editing/editmenus.h"
#include "editing/editline.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbtabcontrol.h"
#include "testsupport.h"
#include "wizards/composite/frmbonuswizard.h"
#include "wizards/composite/frmgroupwizard.h"
#include "wizards/composite/registercomposite.h"

using BonusLines::Sign;

namespace {
// Every document text starts with this line and a blank line; the wizards add their sections below
// it.
const QString Head = QStringLiteral("Version=2\r\n\r\n");
// The document text with colours: per character "text" and a look code.
QString looks(RichTextBox *box, long start, long length)
{
    QString out;
    for (long i = start; i < start + length; ++i) {
        box->SetSel(i, i + 1);
        out += box->SelColor().name() + (box->SelBold() ? "b" : "") + (box->SelItalic() ? "i" : "") + ";";
    }
    return out;
}
} // namespace

class TestBonusGroupWizards : public QObject
{
    Q_OBJECT
    RichTextBox *doc = nullptr;
    // Records each message box shown; it is recreated in init, so every case starts with an empty
    // list.
    std::unique_ptr<testsupport::MsgBoxRecorder> boxes;

    QStringList messages() const
    {
        QStringList m;
        // Only each call's prompt is compared; icons and buttons are ignored here.
        for (const platform::MsgBoxCall &c : boxes->calls)
            m << c.prompt;
        return m;
    }
    // The range Edit Line keeps for the wizard it leaves open.
    void keepRange(long start, long length) { modFunctions::EditLineRange.Keep(doc, start, length); }
    void ctrlL(RichTextBox *box, long line, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        // LineIndex gives the line's first character; one past it puts the caret inside that line,
        // so the key press acts on it.
        const long at = box->LineIndex(line) + 1;   // within the line
        box->SetSel(at, at);
        // The key goes to the body box itself; mods let a case check that other combinations such
        // as Ctrl+Shift are ignored.
        QTest::keyClick(box, Qt::Key_L, mods);
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        // Makes both wizards available to CreateForm by name; it must run before any case creates
        // a form.
        RegisterCompositeWizards();
        // A single parentless document box serves every case; each case sets its text, and init
        // hands it to ResetWizardGlobals.
        doc = new RichTextBox();
    }
    void init()
    {
        testsupport::ResetWizardGlobals(doc);
        boxes = std::make_unique<testsupport::MsgBoxRecorder>();
        // Each case starts without a kept Edit Line range.
        modFunctions::EditLineRange.Clear();
    }
    void cleanup()
    {
        // Unloads every wizard left open, and FlushDeletes then runs the pending deletions.
        // Without this, CreateForm in the next case would hand back the old form with its old
        // state.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<DialogBase *>(w))
                d->Unload();
        testsupport::FlushDeletes();
        boxes.reset();
    }
    // doc has no parent, so it is deleted here by hand.
    void cleanupTestCase() { delete doc; }

    void registeredOnce()
    {
        for (const char *name : {"frmBonusWizard", "frmGroupWizard"}) {
            // While a form is loaded, CreateForm returns that same instance rather than a second
            // one.
            QPointer<QDialog> w = modFunctions::CreateForm(QString::fromLatin1(name), nullptr);
            QVERIFY(w);
            QCOMPARE(modFunctions::CreateForm(QString::fromLatin1(name), nullptr), w.data());
            static_cast<DialogBase *>(w.data())->Unload();
        }
        // The help topics for both wizards must be compiled into the resources.
        QVERIFY(QFile::exists(":/help/topic500.html"));
        QVERIFY(QFile::exists(":/help/topic1600.html"));
    }

    void placement_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expected");
        // The combos are filled from the category lines of their own section: one bonus header
        // here, and one group name.
        const QString bonus = Head + "[Bonus]\r\n<SK:Knotwork>=12>\r\n+1 ST\r\n\r\n[Groups]\r\n<Elves>\r\nAD:Fey\r\n";
        // The new body goes straight under the matching header, above the older "+1 ST".
        QTest::newRow("bonus, existing header: newest first")
            << "frmBonusWizard" << bonus << "SK:Knotwork>=12"
            << Head + "[Bonus]\r\n<SK:Knotwork>=12>\r\n+2 IQ\r\n-1 SK:Quickhand\r\n+1 ST\r\n\r\n[Groups]\r\n<Elves>\r\nAD:Fey\r\n";
        // A header not yet in the section is added at its end, preceded and followed by a blank
        // line, before [Groups].
        QTest::newRow("bonus, new header at the section's end")
            << "frmBonusWizard" << bonus << "ST>=13"
            << Head + "[Bonus]\r\n<SK:Knotwork>=12>\r\n+1 ST\r\n\r\n<ST>=13>\r\n+2 IQ\r\n-1 SK:Quickhand\r\n\r\n[Groups]\r\n<Elves>\r\nAD:Fey\r\n";
        // With no [Bonus] section, one is appended at the end after a blank line; the text lacks a
        // final CRLF, so one is supplied first.
        QTest::newRow("bonus, no section")
            << "frmBonusWizard" << Head + "[Ads]\r\n<Combat>\r\nTough, 10" << "ST>=13"
            << Head + "[Ads]\r\n<Combat>\r\nTough, 10\r\n\r\n[Bonus]\r\n<ST>=13>\r\n+2 IQ\r\n-1 SK:Quickhand\r\n";
        QTest::newRow("group, existing name")
            << "frmGroupWizard" << bonus << "Elves"
            << Head + "[Bonus]\r\n<SK:Knotwork>=12>\r\n+1 ST\r\n\r\n[Groups]\r\n<Elves>\r\nSK:Bow\r\nSP:Flame Jet\r\nAD:Fey\r\n";
        // After "[Ads]\r\n" the new [Groups] section still gets two more line breaks before it.
        QTest::newRow("group, no section")
            << "frmGroupWizard" << QString(Head + "[Ads]\r\n") << "Elves"
            << Head + "[Ads]\r\n\r\n\r\n[Groups]\r\n<Elves>\r\nSK:Bow\r\nSP:Flame Jet\r\n";
    }
    void placement()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QString, category);
        QFETCH(QString, expected);
        doc->setText(text);
        QPointer<BodyWizardBase> w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        QCOMPARE(w->Mode(), BodyWizardMode::Insert);
        const bool bonus = form == "frmBonusWizard";
        auto *combo = w->findChild<QComboBox *>(bonus ? "FullBonusLine" : "GroupName");
        auto *body = w->findChild<RichTextBox *>(bonus ? "FullBonus" : "FullGroup");
        // The list holds the section's categories, nothing chosen.
        QCOMPARE(combo->currentIndex(), -1);
        // Each text holds exactly one matching category line, so the combo must list exactly one
        // entry.
        QCOMPARE(combo->count(), text.count(bonus ? "<SK:" : "<Elves>"));
        combo->setEditText(category);
        body->setText(bonus ? "+2 IQ\r\n-1 SK:Quickhand" : "SK:Bow\r\nSP:Flame Jet");
        // Command3 is Done!.
        w->Command3->click();
        QCOMPARE(doc->Text(), expected);
        QVERIFY(messages().isEmpty());
        // Insert mode: open for the next entry, the body emptied, the category kept.
        QVERIFY(!w->IsUnloaded());
        QCOMPARE(body->Text(), QString());
        QCOMPARE(combo->currentText(), category);
        // WizardBusy must be false again once Done! returns.
        QVERIFY(!WizardBusy);
    }

    void secondBodyAboveFirst()
    {
        doc->setText(Head + "[Bonus]\r\n");
        QPointer<frmBonusWizard> w = testsupport::OpenForm<frmBonusWizard>("frmBonusWizard");
        w->FullBonusLine->setEditText("ST>=13");
        w->FullBonus->setText("+1 DX");
        w->Command3->click();
        w->FullBonus->setText("+2 HT");
        w->Command3->click();
        // The second body for the same header lands above the first, newest first; the blank line
        // after it comes from the first Done!, which created the header.
        QCOMPARE(doc->Text(), Head + "[Bonus]\r\n<ST>=13>\r\n+2 HT\r\n+1 DX\r\n\r\n");
    }

    void bodyArrivesColoured()
    {
        // The body arrives with the preview's looks, in one undo step.
        const QString line = "+1 SK:Quickhand";
        doc->setText(Head + "[Bonus]\r\n<ST>=13>\r\n");
        const QString before = doc->Text();
        QPointer<frmBonusWizard> w = testsupport::OpenForm<frmBonusWizard>("frmBonusWizard");
        w->FullBonus->setText(line);
        const QString preview = looks(w->FullBonus, 0, line.size());
        // Checks the test itself: not every character matches the first one's look, so matching
        // looks below show that the colours were carried across and are not just a default.
        QVERIFY(preview.count(preview.section(';', 0, 0)) < line.size());   // not one colour
        w->FullBonusLine->setEditText("ST>=13");
        // With the undo stack emptied, the single Undo below can only revert what Done! did.
        doc->EmptyUndoBuffer();
        w->Command3->click();
        const long at = doc->Text().indexOf(line);
        QCOMPARE(looks(doc, at, line.size()), preview);
        doc->Undo();
        // One Undo must remove the whole coloured insertion.
        QCOMPARE(doc->Text(), before);
    }

    void doneIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("category");
        const QString text = Head + "[Bonus]\r\n<ST>=13>\r\n+1 DX\r\n\r\n[Groups]\r\n<Elves>\r\nAD:Fey\r\n";
        QTest::newRow("bonus, existing header") << "frmBonusWizard" << text << "ST>=13";
        QTest::newRow("bonus, new header") << "frmBonusWizard" << text << "SK:Knotwork>=12";
        QTest::newRow("bonus, no section") << "frmBonusWizard" << QString(Head + "[Ads]\r\n") << "ST>=13";
        QTest::newRow("group, existing name") << "frmGroupWizard" << text << "Elves";
        QTest::newRow("group, new name") << "frmGroupWizard" << text << "Dwarves";
        QTest::newRow("group, no section") << "frmGroupWizard" << QString(Head + "[Ads]\r\n") << "Elves";
    }
    void doneIsOneUndoStep()
    {
        // Whatever Done! had to add (section, category line, body), one Undo takes it all back.
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QString, category);
        doc->setText(text);
        QPointer<BodyWizardBase> w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        const bool bonus = form == "frmBonusWizard";
        w->findChild<QComboBox *>(bonus ? "FullBonusLine" : "GroupName")->setEditText(category);
        w->findChild<RichTextBox *>(bonus ? "FullBonus" : "FullGroup")->setText(bonus ? "+2 IQ" : "SK:Bow");
        // Emptied here, so the following Undo covers Done!'s work alone, however many pieces it
        // added.
        doc->EmptyUndoBuffer();
        w->Command3->click();
        QVERIFY(doc->Text() != text);
        doc->Undo();
        QCOMPARE(doc->Text(), text);
    }

    void doneChecks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("tab");   // the page shown when Done! is pressed
        // The checks must give the same result whichever page, 1 or 2, is on show when Done! is
        // pressed.
        for (int tab : {1, 2}) {
            QTest::addRow("bonus: no header, tab %d", tab) << "frmBonusWizard" << "" << "+1 ST" << "Invalid Entry!" << "FullBonusLine" << tab;
            QTest::addRow("bonus: no body, tab %d", tab) << "frmBonusWizard" << "ST>=1" << "" << "MUST create the bonus first!" << "FullBonus" << tab;
            QTest::addRow("group: no name, tab %d", tab) << "frmGroupWizard" << "" << "SK:Bow" << "Invalid Entry!" << "GroupName" << tab;
            QTest::addRow("group: no body, tab %d", tab) << "frmGroupWizard" << "Elves" << "" << "MUST create the group first!" << "FullGroup" << tab;
        }
    }
    void doneChecks()
    {
        QFETCH(QString, form);
        QFETCH(QString, category);
        QFETCH(QString, body);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, tab);
        doc->setText(Head);
        QPointer<BodyWizardBase> w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const bool bonus = form == "frmBonusWizard";
        w->findChild<QComboBox *>(bonus ? "FullBonusLine" : "GroupName")->setEditText(category);
        auto *box = w->findChild<RichTextBox *>(bonus ? "FullBonus" : "FullGroup");
        box->setText(body);
        w->vbTabControl1->setSelectedTab(tab);
        w->Command3->click();
        // Exactly one warning, and the document is untouched.
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(doc->Text(), Head);
        QWidget *focused = QApplication::focusWidget();
        // Focus must move to the field that failed the check, compared by objectName.
        QCOMPARE(focused ? focused->objectName() : QString(), focus);
        // The field that gets the focus is on show: keys never go into a hidden page.
        QVERIFY(focused->isVisible());
        QVERIFY(!w->IsUnloaded());
    }

    void bonusHeaderAndItems()
    {
        doc->setText(Head);
        QPointer<frmBonusWizard> w = testsupport::OpenForm<frmBonusWizard>("frmBonusWizard");
        // Command6 builds the header line from the header fields; without a type it only warns.
        w->Command6->click();
        QCOMPARE(messages(), QStringList{"MUST choose a type for the bonus!"});
        w->BonusItemType->setCurrentIndex(5);   // Stat
        w->BonusItemName->setText("ST");
        // Evaluation index 0 gives ">=", and Stat has no prefix, hence "ST>=13".
        w->Evaluation->setCurrentIndex(0);
        w->Score->setText("13");
        w->Command6->click();
        QCOMPARE(w->FullBonusLine->currentText(), QStringLiteral("ST>=13"));

        // The item checks in order.
        boxes->calls.clear();
        // Command2 adds the item. Each click stops at the first missing field, in the order sign,
        // amount, type, name, so filling one more field between clicks records four different
        // warnings.
        w->Command2->click();
        w->Bonus->setChecked(true);
        w->Command2->click();
        w->BonusAmount->setText("2");
        w->Command2->click();
        w->ItemType->setCurrentIndex(4);   // Skill
        w->Command2->click();
        QCOMPARE(messages(), (QStringList{"MUST choose whether it is a bonus or a penalty!",
                                         "MUST enter a value!", "MUST select an Item Type!",
                                         "MUST type a name!"}));
        // No item has been added while any check failed.
        QCOMPARE(w->FullBonus->Text(), QString());
        w->ItemName->setText("Quickhand");
        w->Command2->click();
        QCOMPARE(w->FullBonus->Text(), QStringLiteral("+2 SK:Quickhand"));
        // Emptied for the next item; the type stays.
        QCOMPARE(w->ItemName->Text(), QString());
        QCOMPARE(w->BonusAmount->Text(), QString());
        QCOMPARE(w->FullItemLine->Text(), QString());
        QCOMPARE(w->ChosenSign(), Sign::None);
        QCOMPARE(w->ItemType->currentIndex(), 4);
        // After adding, the body's caret goes back to its start.
        QCOMPARE(w->FullBonus->SelStart(), 0L);

        w->Penalty->setChecked(true);
        w->BonusAmount->setText("1");
        w->ItemType->setCurrentIndex(9);   // Stat: no prefix
        w->ItemName->setText("IQ");
        // Command1 only previews the line in FullItemLine; nothing is added to the body until
        // Command2.
        w->Command1->click();
        QCOMPARE(w->FullItemLine->Text(), QStringLiteral("-1 IQ"));
        w->Command2->click();
        // The second item is appended after a CRLF, below the first; inside the body the order is
        // the order of adding.
        QCOMPARE(w->FullBonus->Text(), QStringLiteral("+2 SK:Quickhand\r\n-1 IQ"));

        // Done! empties the header fields and the body; the header line stays.
        w->Command3->click();
        // With no section in the document, [Bonus] is added after Head's blank line plus two more
        // line breaks.
        QCOMPARE(doc->Text(), Head + "\r\n\r\n[Bonus]\r\n<ST>=13>\r\n+2 SK:Quickhand\r\n-1 IQ\r\n");
        QCOMPARE(w->BonusItemType->currentIndex(), -1);
        QCOMPARE(w->Evaluation->currentIndex(), -1);
        QCOMPARE(w->BonusItemName->Text(), QString());
        QCOMPARE(w->Score->Text(), QString());
        // The header combo keeps its text, so the next body can go under the same header.
        QCOMPARE(w->FullBonusLine->currentText(), QStringLiteral("ST>=13"));
    }

    void amountIsANumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "12" << "12";
        QTest::newRow("decimal") << "1.5" << "1.5";
        // Text that is not a number is cleared and "Must be a number!" is shown; a lone "-" counts
        // as not a number, as does "1x".
        QTest::newRow("a minus sign") << "-" << "";
        QTest::newRow("a letter") << "x" << "";
        QTest::newRow("a letter after digits") << "1x" << "";
    }
    void amountIsANumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        doc->setText(Head);
        QPointer<frmBonusWizard> w = testsupport::OpenForm<frmBonusWizard>("frmBonusWizard");
        w->BonusAmount->setText(typed);
        QCOMPARE(w->BonusAmount->Text(), kept);
        // One warning for each rejected text, none for accepted ones.
        QCOMPARE(messages(), kept.isEmpty() ? QStringList{"Must be a number!"} : QStringList());
    }

    void groupAdd()
    {
        doc->setText(Head);
        QPointer<frmGroupWizard> w = testsupport::OpenForm<frmGroupWizard>("frmGroupWizard");
        // With no item type chosen, the first check warns "Invalid Entry!"; once a type is set,
        // the missing name is reported.
        w->Command2->click();
        w->ItemType->setCurrentIndex(4);
        w->Command2->click();
        QCOMPARE(messages(), (QStringList{"Invalid Entry!", "MUST type a name!"}));
        w->ItemName->setText("Bow");
        w->Command2->click();
        // Since the body now ends in CRLF, the next member is added with no extra line break, as
        // AppendText returns.
        w->FullGroup->setText(w->FullGroup->Text() + "\r\n");   // typed by the user
        w->ItemType->setCurrentIndex(5);
        w->ItemName->setText("Flame Jet");
        w->Command2->click();
        w->ItemType->setCurrentIndex(0);
        w->ItemName->setText("Fey");
        w->Command2->click();
        // Members keep the order of adding here, unlike Done!, which places whole bodies newest
        // first in the document.
        QCOMPARE(w->FullGroup->Text(), QStringLiteral("SK:Bow\r\nSP:Flame Jet\r\nAD:Fey"));
        QCOMPARE(w->ItemName->Text(), QString());
        QCOMPARE(w->FullGroup->SelStart(), 0L);
    }

    void bonusCtrlL_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("line");
        QTest::addColumn<Sign>("sign");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("left");
        QTest::newRow("skill bonus") << "+2 SK:Quickhand\r\n-1 IQ" << 0 << Sign::Bonus << "2" << 4
                                     << "Quickhand" << "-1 IQ";
        // Removing the last line leaves the CRLF that ended the line before it.
        QTest::newRow("stat penalty, last line") << "+2 SK:Quickhand\r\n-1 IQ" << 1 << Sign::Penalty
                                                 << "1" << 9 << "IQ" << "+2 SK:Quickhand\r\n";
        // A line with no sign fills nothing past the sign: amount empty, type -1, and the name
        // field keeps "old". The line is still taken out of the body, and the line below is not
        // read in its place.
        QTest::newRow("no sign: the next line is not read")
            << "Quickhand\r\n+3 SK:Bow" << 0 << Sign::None << "" << -1 << "old" << "+3 SK:Bow";
        // Without a blank the sign and amount are loaded, but the type stays -1 and the name is
        // untouched.
        QTest::newRow("no blank: the next line is not read")
            << "+2\r\n-1 SK:Bow" << 0 << Sign::Bonus << "2" << -1 << "old" << "-1 SK:Bow";
    }
    void bonusCtrlL()
    {
        QFETCH(QString, body);
        QFETCH(int, line);
        QFETCH(Sign, sign);
        QFETCH(QString, amount);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, left);
        doc->setText(Head);
        QPointer<frmBonusWizard> w = testsupport::OpenForm<frmBonusWizard>("frmBonusWizard");
        w->show();
        w->ItemName->setText("old");
        w->FullBonus->setText(body);
        w->vbTabControl1->setSelectedTab(2);
        ctrlL(w->FullBonus, line);
        QCOMPARE(w->ChosenSign(), sign);
        QCOMPARE(w->BonusAmount->Text(), amount);
        QCOMPARE(w->ItemType->currentIndex(), type);
        QCOMPARE(w->ItemName->Text(), name);
        QCOMPARE(w->FullBonus->Text(), left);
        // Ctrl+L switches to tab 1 to show the loaded fields.
        QCOMPARE(w->vbTabControl1->SelectedTab(), 1);
        QVERIFY(messages().isEmpty());
        // One undo step of the box brings the line back.
        w->FullBonus->Undo();
        QCOMPARE(w->FullBonus->Text(), body);
    }

    void groupCtrlL_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("left");
        QTest::newRow("spell") << "SK:Bow\r\nSP:Flame Jet\r\nAD:Fey" << 1 << 5 << "Flame Jet"
                               << "SK:Bow\r\nAD:Fey";
        QTest::newRow("no colon: the next line is not read") << "Bow\r\nSK:Knotwork" << 0 << -1
                                                             << "Bow" << "SK:Knotwork";
    }
    void groupCtrlL()
    {
        QFETCH(QString, body);
        QFETCH(int, line);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, left);
        doc->setText(Head);
        QPointer<frmGroupWizard> w = testsupport::OpenForm<frmGroupWizard>("frmGroupWizard");
        w->show();
        w->FullGroup->setText(body);
        w->vbTabControl1->setSelectedTab(2);
        w->FullGroup->setFocus();
        // Ctrl with Shift does nothing.
        ctrlL(w->FullGroup, line, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->FullGroup->Text(), body);
        QCOMPARE(w->ItemName->Text(), QString());
        QCOMPARE(w->vbTabControl1->SelectedTab(), 2);
        ctrlL(w->FullGroup, line);
        QCOMPARE(w->ItemType->currentIndex(), type);
        QCOMPARE(w->ItemName->Text(), name);
        QCOMPARE(w->FullGroup->Text(), left);
        // After loading, the caret goes back to the body's start.
        QCOMPARE(w->FullGroup->SelStart(), 0L);
        QCOMPARE(w->vbTabControl1->SelectedTab(), 1);
        // Back in the preview, which colours what changed: Undo still brings the line back.
        w->vbTabControl1->setSelectedTab(2);
        w->FullGroup->setFocus();
        w->FullGroup->Undo();
        QCOMPARE(w->FullGroup->Text(), body);
    }

    void editMenuLoadsTheLine()
    {
        // The body's context menu, Edit Line: the same loaders, the Item page shown.
        doc->setText(Head);
        QPointer<frmGroupWizard> g = testsupport::OpenForm<frmGroupWizard>("frmGroupWizard");
        g->FullGroup->setText("SK:Bow\r\nSP:Flame Jet");
        g->vbTabControl1->setSelectedTab(2);
        g->FullGroup->SetSel(10, 10);
        // Command 7 of the common edit menu loads the line at the caret, like Ctrl+L. Position 10
        // lies in "SP:Flame Jet", whose line starts at 8.
        modCommonMenus::DoEditMenuCommand(g->FullGroup, 7);
        QCOMPARE(g->ItemName->Text(), QStringLiteral("Flame Jet"));
        QCOMPARE(g->FullGroup->Text(), QStringLiteral("SK:Bow\r\n"));
        QCOMPARE(g->vbTabControl1->SelectedTab(), 1);
        QPointer<frmBonusWizard> b = testsupport::OpenForm<frmBonusWizard>("frmBonusWizard");
        b->FullBonus->setText("+1 ST\r\n-2 CL:Mage");
        b->vbTabControl1->setSelectedTab(2);
        // Position 9 lies in "-2 CL:Mage", whose line starts at 7; CL is item type index 7.
        b->FullBonus->SetSel(9, 9);
        modCommonMenus::DoEditMenuCommand(b->FullBonus, 7);
        QCOMPARE(b->ItemName->Text(), QStringLiteral("Mage"));
        QCOMPARE(b->ItemType->currentIndex(), 7);
        QCOMPARE(b->vbTabControl1->SelectedTab(), 1);
    }

    void editLineRoundTrip_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        const QString text = Head + "[Bonus]\r\n<SK:Knotwork>=12>\r\n+1 ST\r\n-2 SK:Quickhand\r\n"
                                    "<ST>=13>\r\n+1 DX\r\n\r\n[Groups]\r\n<Elves>\r\nSK:Bow\r\nSP:Flame Jet\r\n"
                                    "<Dwarves>\r\nAD:Stout\r\n";
        QTest::newRow("bonus") << "frmBonusWizard" << text << "+1 ST\r\n-2 SK:Quickhand";
        QTest::newRow("group") << "frmGroupWizard" << text << "SK:Bow\r\nSP:Flame Jet";
    }
    void editLineRoundTrip()
    {
        // Edit Line's steps: mode set, form loaded, body filled, range kept, mode cleared.
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QString, range);
        doc->setText(text);
        // The kept range covers only the body lines, not the header above them.
        const long start = text.indexOf(range);
        // Held on while CreateForm runs, load-item mode creates the wizard in Edit Line mode. The
        // form keeps that mode after it is released, as the check below shows.
        testsupport::HoldLoadItemMode(true);
        QPointer<BodyWizardBase> w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        const bool bonus = form == "frmBonusWizard";
        auto *combo = w->findChild<QComboBox *>(bonus ? "FullBonusLine" : "GroupName");
        auto *body = w->findChild<RichTextBox *>(bonus ? "FullBonus" : "FullGroup");
        combo->setCurrentIndex(combo->findText(bonus ? "SK:Knotwork>=12" : "Elves"));
        body->setText(range);
        keepRange(start, range.size());
        w->show();
        testsupport::HoldLoadItemMode(false);
        QCOMPARE(w->Mode(), BodyWizardMode::EditLine);
        // Edit Line mode hides Frame1, and in the bonus wizard Frame4 as well.
        QVERIFY(w->findChild<QWidget *>("Frame1")->isHidden());
        if (bonus)
            QVERIFY(w->findChild<QWidget *>("Frame4")->isHidden());

        // Unchanged: the document stays byte for byte as it was.
        w->Command3->click();
        QCOMPARE(doc->Text(), text);
        QVERIFY(w->IsUnloaded());
        QVERIFY(messages().isEmpty());

        // Changed: the range alone is replaced, and one Undo puts it back.
        testsupport::FlushDeletes();
        testsupport::HoldLoadItemMode(true);
        w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        body = w->findChild<RichTextBox *>(bonus ? "FullBonus" : "FullGroup");
        // The header text plays no part in Edit Line's write-back; only the kept range is
        // replaced.
        w->findChild<QComboBox *>(bonus ? "FullBonusLine" : "GroupName")->setEditText("x");
        body->setText(range);
        keepRange(start, range.size());
        testsupport::HoldLoadItemMode(false);
        ctrlL(body, 0);
        doc->EmptyUndoBuffer();
        w->Command3->click();
        // Everything outside the range, headers included, must stay as it was.
        QCOMPARE(doc->Text(), QString(text).replace(range, range.section("\r\n", 1)));
        doc->Undo();
        QCOMPARE(doc->Text(), text);
    }

    void editLineKeepsTheLineBreakAfterTheEntry_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");      // as Edit Line keeps it
        QTest::addColumn<int>("loadLine");       // -1: none; else Ctrl+L on that body line
        QTest::addColumn<QString>("expected");
        // The tail opens with a blank line that separates the entry from the next section.
        const QString tail = "\r\n\r\n[Ads]\r\n<Combat>\r\nTough, 10\r\n";
        // A blank line before the next section: the range ends with its last line's break.
        QTest::newRow("group, member added")
            << "frmGroupWizard" << QString(Head + "[Groups]\r\n<Elves>\r\nSK:Bow" + tail) << "SK:Bow\r\n" << -1
            << Head + "[Groups]\r\n<Elves>\r\nSK:Bow\r\nSP:Flame Jet" + tail;
        QTest::newRow("bonus, item added")
            << "frmBonusWizard" << QString(Head + "[Bonus]\r\n<ST>=13>\r\n+1 DX" + tail) << "+1 DX\r\n" << -1
            << Head + "[Bonus]\r\n<ST>=13>\r\n+1 DX\r\n+2 SK:Quickhand" + tail;
        // The next category right below: the range ends without one.
        QTest::newRow("group, last member loaded out")
            << "frmGroupWizard" << QString(Head + "[Groups]\r\n<Elves>\r\nAD:Fey\r\nSK:Bow\r\n<Orcs>\r\nSK:Axe\r\n")
            << "AD:Fey\r\nSK:Bow" << 1 << Head + "[Groups]\r\n<Elves>\r\nAD:Fey\r\n<Orcs>\r\nSK:Axe\r\n";
        QTest::newRow("bonus, last item loaded out")
            << "frmBonusWizard" << QString(Head + "[Bonus]\r\n<ST>=13>\r\n+1 DX\r\n-1 IQ\r\n<ST>=15>\r\n+1 HT\r\n")
            << "+1 DX\r\n-1 IQ" << 1 << Head + "[Bonus]\r\n<ST>=13>\r\n+1 DX\r\n<ST>=15>\r\n+1 HT\r\n";
    }
    void editLineKeepsTheLineBreakAfterTheEntry()
    {
        // A changed body replaces the entry's lines only: the line breaks
        // around them (a blank line before the next section) stay as they were.
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QString, range);
        QFETCH(int, loadLine);
        QFETCH(QString, expected);
        doc->setText(text);
        testsupport::HoldLoadItemMode(true);
        QPointer<BodyWizardBase> w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        testsupport::HoldLoadItemMode(false);
        auto *bonus = qobject_cast<frmBonusWizard *>(w);
        auto *group = qobject_cast<frmGroupWizard *>(w);
        RichTextBox *body = bonus ? bonus->FullBonus : group->FullGroup;
        // Edit Line chooses the entry's own category.
        (bonus ? bonus->FullBonusLine : group->GroupName)->setCurrentIndex(0);
        body->setText(range);
        keepRange(text.indexOf(range), range.size());
        w->show();
        if (loadLine >= 0) {
            ctrlL(body, loadLine);
        } else if (bonus) {
            // SetSign sets the bonus/penalty choice directly, in place of clicking the option
            // button.
            bonus->SetSign(Sign::Bonus);
            bonus->BonusAmount->setText("2");
            bonus->ItemType->setCurrentIndex(4);
            bonus->ItemName->setText("Quickhand");
            bonus->Command2->click();
        } else {
            group->ItemType->setCurrentIndex(5);
            group->ItemName->setText("Flame Jet");
            group->Command2->click();
        }
        w->Command3->click();
        QVERIFY(messages().isEmpty());
        QCOMPARE(doc->Text(), expected);
    }

    void pageSwitchKeepsTheFocusOnThePages_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("bonus") << "frmBonusWizard";
        QTest::newRow("group") << "frmGroupWizard";
    }
    void pageSwitchKeepsTheFocusOnThePages()
    {
        // Hiding the page that holds the focus must not hand it to the header
        // combo, whose text is then all selected and lost at the next key.
        QFETCH(QString, form);
        doc->setText(Head);
        QPointer<BodyWizardBase> w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        auto *combo = w->findChild<QComboBox *>(form == "frmBonusWizard" ? "FullBonusLine" : "GroupName");
        auto *body = w->findChild<RichTextBox *>(form == "frmBonusWizard" ? "FullBonus" : "FullGroup");
        auto *name = w->findChild<RichTextBox *>("ItemName");
        combo->setEditText("Kept");
        body->setText(form == "frmBonusWizard" ? "+1 ST\r\n-2 CL:Mage" : "SK:Bow\r\nSP:Flame Jet");
        w->show();
        // The window must be active for focus changes to register with QApplication.
        QVERIFY(QTest::qWaitForWindowActive(w));
        name->setFocus();
        QCOMPARE(QApplication::focusWidget(), name);
        w->vbTabControl1->setSelectedTab(2);
        // Showing the preview page moves the focus to the body, not to the header combo.
        QCOMPARE(QApplication::focusWidget(), body);
        // Ctrl+L shows the Item page with the line loaded.
        ctrlL(body, 1);
        // After Ctrl+L the focus lies inside Picture1[0], the page it shows.
        QVERIFY(w->Picture1[0]->isAncestorOf(QApplication::focusWidget()));
        // A key typed now goes to that page's field; the header combo must keep "Kept", whose text
        // would be replaced had it held the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QCOMPARE(combo->currentText(), QStringLiteral("Kept"));
    }

    void editLineRefused()
    {
        // Without a kept range (or when Edit Line refuses) nothing is written
        // and the wizard stays open with its body.
        const QString text = Head + "[Groups]\r\n<Elves>\r\nSK:Bow\r\n";
        doc->setText(text);
        testsupport::HoldLoadItemMode(true);
        QPointer<frmGroupWizard> w = testsupport::OpenForm<frmGroupWizard>("frmGroupWizard");
        testsupport::HoldLoadItemMode(false);
        w->GroupName->setEditText("Elves");
        w->FullGroup->setText("SK:Axe");
        // In Edit Line mode with no kept range, Done! shows a single message, writes nothing and
        // keeps the wizard open.
        w->Command3->click();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(doc->Text(), text);
        QVERIFY(!w->IsUnloaded());
        QCOMPARE(w->FullGroup->Text(), QStringLiteral("SK:Axe"));
    }

    void everyCloseLeavesTheNextInsert_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("how");   // 0 Cancel, 1 close box, 2 Escape
        for (const char *f : {"frmBonusWizard", "frmGroupWizard"})
            for (int how : {0, 1, 2})
                QTest::addRow("%s %d", f, how) << QString::fromLatin1(f) << how;
    }
    void everyCloseLeavesTheNextInsert()
    {
        QFETCH(QString, form);
        QFETCH(int, how);
        doc->setText(Head);
        testsupport::HoldLoadItemMode(true);
        QPointer<BodyWizardBase> w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        w->show();
        // Edit Line returns once the modeless wizard shows; the mode stays.
        testsupport::HoldLoadItemMode(false);
        QCOMPARE(w->Mode(), BodyWizardMode::EditLine);
        if (how == 0)
            w->Command4->click();
        else if (how == 1)
            w->close();
        else
            QTest::keyClick(w, Qt::Key_Escape);
        // Cancel, the close box and Escape each unload the wizard.
        QVERIFY(w->IsUnloaded());
        // The next wizard is an Insert one.
        testsupport::FlushDeletes();
        w = static_cast<BodyWizardBase *>(modFunctions::CreateForm(form, nullptr));
        // After any of those closings, the next form is created in Insert mode again.
        QCOMPARE(w->Mode(), BodyWizardMode::Insert);
    }
};

QTEST_MAIN(TestBonusGroupWizards)
#include "tst_bonusgroupwizards.moc"
