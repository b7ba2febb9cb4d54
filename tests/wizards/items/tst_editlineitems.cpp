// Edit Line with the real item wizards: Ctrl+L's command on an entry of each
// item section opens the registered wizard filled from the entry; Done!
// unchanged writes the entry back byte for byte, a changed field changes
// exactly that entry, Cancel changes nothing.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "editing/modfunctions.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/utilityobject.h"
#include "testsupport.h"

namespace {
// Long entries as the wizards write them: broken by the line breaker.
const QString LongAd = UtilityObject::BreakLine(
    "Giant Warrior of the Northern Wastes, 20, gives(+2 To ST), needs(AD:Big and AD:Tall), "
    "notes(A very tall fighter from far away), page(B99), cat(Giants)");
// Both long entries are wrapped by UtilityObject::BreakLine. Their continuation lines begin with a
// tab, and editEntry uses that tab to find where an entry begins and ends.
const QString LongSkill = UtilityObject::BreakLine(
    "Knotwork, P/A, default(DX-4), gives(+1 To SK:Quickhand), mods(+2), needs(SK:Rope), notes(x), "
    "page(B12), stat(DX), upto(5), cat(Craft)");

// Every item section; a skill entry before the first class line; the mods
// entry Heavy is the file's last line, without a final line break.
const QString Fixture =
    "Version=2\r\n* The version information above MUST be the first line of the data file\r\n"
    "[Ads]\r\n<Combat>\r\nCombat Reflexes, 15, gives(+1 To DX), page(B20)\r\n<Giants>\r\n" + LongAd + "\r\n"
    "[Disads]\r\n<Mental>\r\nBad Temper, -10, notes(Roll vs. Will), page(B31)\r\n"
    "[Powers]\r\n<Psi>\r\nTelepathy, 20, mods(Range), needs(AD:Psi), upto(10)\r\n"
    "[Quirks]\r\n<Habits>\r\nHums, -1, notes(Loud), cat(Annoying)\r\nWhistles, -1, NOTES(tunelessly), Page(B165)\r\n"
    "[Skills]\r\nAxe, P/A\r\n<Combat>\r\nBroadsword, P/A, default(DX-5), stat(DX)\r\n<Craft>\r\n" + LongSkill + "\r\n"
    "[Spells]\r\n<Fire>\r\nFireball, type(M/H), duration(1 sec), castingcost(2), time(1 sec), upto(3)\r\n"
    "[Stats]\r\nST, basevalue(10)\r\nWill, basevalue(IQ), display(No), round(No)\r\n"
    "[Mods]\r\n<Weapons>\r\nSharp, +1\r\n<Armor>\r\nHeavy, +20%, upto(3), round(Up), gives(+1 DR)";

// "=text", ":on" / ":off", or with a state asked for ("!hidden",
// "!disabled") whether the control is in it, or ("#") a list's entry count.
QString valueOf(QWidget *w, const QString &state = {})
{
    // "#" counts entries only for a combo. Any other control falls through and reports its value
    // instead.
    if (state.startsWith('#'))
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return "#" + QString::number(combo->count());
    // isVisibleTo compares against the control's own window, so a frame hidden inside the dialog
    // reads "!hidden" whatever the state of the dialog itself.
    if (state == "!hidden")
        return w->isVisibleTo(w->window()) ? "!shown" : "!hidden";
    if (state == "!disabled")
        return w->isEnabled() ? "!enabled" : "!disabled";
    // Rich text boxes are checked first, and combos before buttons. A control of any other type
    // reads "?", which can never match an expected string.
    if (auto *box = qobject_cast<RichTextBox *>(w))
        return "=" + box->Text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return "=" + combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->isChecked() ? ":on" : ":off";
    return "?";
}

// Sets "name=text" (a field, an editable combo's text, a list entry) or
// "name:on" / "name:off" (a check box or option button).
bool setValue(QWidget *form, const QString &change)
{
    // The first '=' or ':' splits the control name from its value. For example, "ModValue=+30%"
    // gives ModValue and "+30%". The two signs are treated alike, so the value alone decides what
    // is set.
    const qsizetype at = change.indexOf(QRegularExpression("[=:]"));
    // An unknown name gives a null widget. Every cast below then fails, so false is returned.
    QWidget *w = form->findChild<QWidget *>(change.left(at));
    const QString value = change.mid(at + 1);
    // A non-editable combo is set only when the value is one of its entries. Any value other than
    // "on" unchecks a button.
    if (auto *box = qobject_cast<RichTextBox *>(w))
        box->setText(value);
    else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
        combo->setEditText(value);
    else if (combo && combo->findText(value) >= 0)
        combo->setCurrentIndex(combo->findText(value));
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setChecked(value == "on");
    else
        return false;
    return true;
}

// The caption is compared exactly, ampersand included ("&Done!"). The first match is returned, or
// null.
QAbstractButton *buttonCaptioned(QWidget *form, const QString &caption)
{
    for (QPushButton *b : form->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}
} // namespace

// Each test writes its data file into m_dir, a temporary directory that is removed with the test
// object.
class TestEditLineItems : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        // The real wizard forms are registered, so FindForm and Edit Line work with them.
        modFunctions::RegisterForms();
    }
    void init()
    {
        // Settings, the document count and the recent-files list are reset before each test, and
        // the automatic syntax check setting is turned off.
        testsupport::ClearSettings();
        platform::SaveSetting("TQXEdit", "Options", "AutoSyntaxCheck", "False");
        DocumentCount = 0;
        MRUList = cMRUFileList();
    }
    void cleanup()
    {
        // The main window is deleted after every test. Then each wizard flag must be back at rest:
        // no item-load mode, not busy, and no package field index.
        delete ExistingMainForm();
        testsupport::FlushDeletes();
        QVERIFY(!LoadItemMode);
        QVERIFY(!WizardBusy);
        QCOMPARE(PackFieldIndex, -1);
    }

    // A package followed by a blank line: Done! replaces the package alone,
    // whether its body still ends with the line break it was loaded with or
    // not (a line taken out and added again ends without one).
    void packageKeepsWhatFollows_data()
    {
        // The body column replaces the package wizard's FullPackage text before Done!; an empty
        // body keeps the text as loaded.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");        // the body at Done!; "" as loaded
        QTest::addColumn<QString>("expected");
        const QString head = "Version=2\r\n[Packages]\r\n<Races>\r\n{Elf=Forest folk}\r\nADD=Race .AT. Elf\r\n";
        const QString next = "\r\n<Other>\r\n{Scout}\r\nADD=SK:Tracking .AT. 2\r\n";
        QTest::newRow("unchanged") << head + next << "" << head + next;
        // The loaded body ends with a line break while this one does not. The document must still
        // come out unchanged.
        QTest::newRow("line added again") << head + next << "ADD=Race .AT. Elf" << head + next;
        QTest::newRow("line added") << head + next << "ADD=Race .AT. Elf\r\nMESSAGE=Hi"
            << QString(head).replace("Elf\r\n", "Elf\r\nMESSAGE=Hi\r\n") + next;
        QTest::newRow("blank lines before the next section") << head + "\r\n\r\n[Skills]\r\n"
            << "MESSAGE=Hi" << QString(head).replace("ADD=Race .AT. Elf", "MESSAGE=Hi") + "\r\n\r\n[Skills]\r\n";
        // The file ends without a final line break. The replaced body ends with one, yet the
        // result has none.
        QTest::newRow("last in the file") << QString(head).chopped(2) << "MESSAGE=Hi\r\n"
            << QString(head).replace("ADD=Race .AT. Elf\r\n", "MESSAGE=Hi");
    }
    void packageKeepsWhatFollows()
    {
        QFETCH(QString, text);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        // The file is written as Latin-1 bytes and opened as a document.
        const QString path = m_dir.filePath("pack.tqx");
        QVERIFY(testsupport::WriteFileBytes(path, text.toLatin1()));
        frmTQXEditor *doc = OpenDataFile(path, false);
        QVERIFY(doc);
        RichTextBox *rtb = doc->RichTextBox1;
        // The caret goes two characters into the ADD line of the package.
        const long at = rtb->Text().indexOf("ADD=Race") + 2;
        rtb->SetSel(at, at);
        MainForm()->mnuEEditLine_Click();
        // The package wizard is still found after the command returns, so it is answered directly
        // here rather than from a timer.
        QWidget *w = modFunctions::FindForm("frmPackWizard");
        QVERIFY(w);
        if (!body.isEmpty())
            w->findChild<RichTextBox *>("FullPackage")->setText(body);
        testsupport::MsgBoxRecorder boxes;
        buttonCaptioned(w, "&Done!")->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(rtb->Text(), expected);
    }

    // In the shown column, "=" and ":" give a control's value and "!" or "#" ask for a state or an
    // entry count; each entry is checked as the wizard opens. In the answer column, changes are
    // applied before Done!, or before Cancel when "Cancel" comes first.
    void editEntry_data()
    {
        QTest::addColumn<QString>("marker");        // the caret goes to the line holding it
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("shown");     // controls as the wizard opens
        QTest::addColumn<QString>("answer");        // "Done", "Cancel", changes ("; " between) then Done
        QTest::addColumn<QString>("entry");         // the entry as the document holds it then

        QTest::newRow("ads") << "Combat Reflexes" << "frmAdWizard"
            << QStringList{"Frame3!hidden", "Frame10!hidden", "optAdType:on", "cmbAdCat=Combat",
                           "rtbItemName=Combat Reflexes", "rtbItemCost=15",
                           "rtbItemGives=+1 To DX", "rtbItemPage=B20", "rtbItemNeeds="}
            << "Done" << "Combat Reflexes, 15, gives(+1 To DX), page(B20)";
        QTest::newRow("ads, a page changed") << "Combat Reflexes" << "frmAdWizard" << QStringList{}
            << "rtbItemPage=B21" << "Combat Reflexes, 15, gives(+1 To DX), page(B21)";
        QTest::newRow("ads, cancelled after a change") << "Combat Reflexes" << "frmAdWizard" << QStringList{}
            << "Cancel; rtbItemPage=B21" << "Combat Reflexes, 15, gives(+1 To DX), page(B20)";
        QTest::newRow("ads, broken over three lines") << "Giant Warrior" << "frmAdWizard"
            << QStringList{"cmbAdCat=Giants", "rtbItemName=Giant Warrior of the Northern Wastes", "rtbItemCost=20",
                           "rtbItemNeeds=AD:Big and AD:Tall", "rtbItemCat=Giants"}
            << "Done" << LongAd;
        QTest::newRow("ads, broken, the cost changed") << "far away" << "frmAdWizard" << QStringList{}
            << "rtbItemCost=25" << QString(LongAd).replace("Wastes, 20,", "Wastes, 25,");
        QTest::newRow("disads") << "Bad Temper" << "frmDisadWizard"
            << QStringList{"optDisadType:on", "cmbDisadCat=Mental", "rtbItemCost=-10", "rtbItemNotes=Roll vs. Will"}
            << "Done" << "Bad Temper, -10, notes(Roll vs. Will), page(B31)";
        QTest::newRow("powers, the cost changed") << "Telepathy" << "frmAdWizard"
            << QStringList{"optPoType:on", "cmbPoCat=Psi", "rtbItemMods=Range", "rtbItemNeeds=AD:Psi",
                           "rtbItemUpto=10"}
            << "rtbItemCost=25" << "Telepathy, 25, mods(Range), needs(AD:Psi), upto(10)";
        QTest::newRow("quirks") << "Hums" << "frmAdWizard"
            << QStringList{"optQuirkType:on", "cmbQuirkCat=Habits", "rtbItemCost=-1", "rtbItemCost!disabled",
                           "rtbItemGives!disabled", "rtbItemCat=Annoying"}
            << "Done" << "Hums, -1, notes(Loud), cat(Annoying)";
        // The tags are read case-insensitively but written back in lower case.
        QTest::newRow("quirks, tag words in mixed case") << "Whistles" << "frmAdWizard"
            << QStringList{"rtbItemNotes=tunelessly", "rtbItemPage=B165"}
            << "Done" << "Whistles, -1, notes(tunelessly), page(B165)";
        QTest::newRow("skills") << "Broadsword" << "frmSkillWizard"
            << QStringList{"Frame11!hidden", "cmbItemClass=Combat", "rtbItemName=Broadsword", "cmbItemType=P/A",
                           "rtbItemDefault=DX-5", "cmbItemStat=DX"}
            << "Done" << "Broadsword, P/A, default(DX-5), stat(DX)";
        QTest::newRow("skills, the type changed") << "Broadsword" << "frmSkillWizard" << QStringList{}
            << "cmbItemType=P/H" << "Broadsword, P/H, default(DX-5), stat(DX)";
        QTest::newRow("skills, a stat typed") << "Broadsword" << "frmSkillWizard" << QStringList{}
            << "cmbItemStat=Fright Check" << "Broadsword, P/A, default(DX-5), stat(Fright Check)";
        // Axe sits above any class line, so the class combo is empty but still lists both classes
        // of the section.
        QTest::newRow("skills, under no class line, name and type changed") << "Axe, P/A" << "frmSkillWizard"
            << QStringList{"Frame11!hidden", "cmbItemClass=", "cmbItemClass#2"}
            << "rtbItemName=Great Axe; cmbItemType=P/H" << "Great Axe, P/H";
        QTest::newRow("skills, broken") << "Knotwork" << "frmSkillWizard"
            << QStringList{"cmbItemClass=Craft", "cmbItemType=P/A", "rtbItemUpto=5", "rtbItemCat=Craft"}
            << "Done" << LongSkill;
        QTest::newRow("spells") << "Fireball" << "frmSpellWizard"
            << QStringList{"Frame11!hidden", "SpellCollege=Fire", "SpellName=Fireball", "SpellType=M/H", "SpellDuration=1 sec",
                           "CastingCost=2", "SpellTime=1 sec", "ItemUpto=3", "ItemUpto!disabled"}
            << "Done" << "Fireball, type(M/H), duration(1 sec), castingcost(2), time(1 sec), upto(3)";
        QTest::newRow("spells, the type changed") << "Fireball" << "frmSpellWizard" << QStringList{}
            << "SpellType=M/VH" << "Fireball, type(M/VH), duration(1 sec), castingcost(2), time(1 sec), upto(3)";
        QTest::newRow("stats") << "Will, basevalue" << "frmStatWizard"
            << QStringList{"StatName=Will", "StatBaseValue=IQ", "DisplayStat:off", "DoubleInPlay:on",
                           "StatRoundNo:on", "StatRoundDown:off"}
            << "Done" << "Will, basevalue(IQ), display(No), round(No)";
        // Turning DisplayStat on drops display(No), and StatRoundUp replaces round(No) with
        // round(Up).
        QTest::newRow("stats, displayed and rounded up") << "Will, basevalue" << "frmStatWizard" << QStringList{}
            << "DisplayStat:on; StatRoundUp:on" << "Will, basevalue(IQ), round(Up)";
        QTest::newRow("stats, base value changed, rounded up") << "ST, basevalue" << "frmStatWizard"
            << QStringList{"StatName=ST", "StatBaseValue=10"}
            << "StatName=ST; StatBaseValue=12; StatRoundUp:on" << "ST, basevalue(12), round(Up)";
        QTest::newRow("mods, gives added") << "Sharp, +1" << "frmModWizard"
            << QStringList{"Frame1!hidden", "ModGroup=Weapons", "ModGroup#2"}
            << "ModValue=+2; ItemGives=+1 SK:Axe" << "Sharp, +2, gives(+1 SK:Axe)";
        QTest::newRow("mods, last in the file") << "Heavy" << "frmModWizard"
            << QStringList{"Frame1!hidden", "ModGroup=Armor", "ModName=Heavy", "ModValue=+20%", "ItemUpto=3", "RoundUp:on",
                           "ItemGives=+1 DR"}
            << "Done" << "Heavy, +20%, upto(3), round(Up), gives(+1 DR)";
        // RoundDown drops the round tag entirely.
        QTest::newRow("mods, the value changed") << "Heavy" << "frmModWizard" << QStringList{}
            << "ModValue=+30%; RoundDown:on" << "Heavy, +30%, upto(3), gives(+1 DR)";
        QTest::newRow("mods, cancelled") << "Heavy" << "frmModWizard" << QStringList{}
            << "Cancel" << "Heavy, +20%, upto(3), round(Up), gives(+1 DR)";
    }
    void editEntry()
    {
        QFETCH(QString, marker);
        QFETCH(QString, form);
        QFETCH(QStringList, shown);
        QFETCH(QString, answer);
        QFETCH(QString, entry);
        // The disadvantage row is answered by the form registered as frmAdWizard.
        if (form == "frmDisadWizard")
            form = "frmAdWizard";

        const QString path = m_dir.filePath("items.tqx");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Fixture.toLatin1());
        }
        frmTQXEditor *doc = OpenDataFile(path, false);
        QVERIFY(doc);
        RichTextBox *rtb = doc->RichTextBox1;
        // The caret goes two characters into the marker. "far away" lies on a continuation line,
        // so the entry must be found from inside its broken lines.
        const long at = rtb->Text().indexOf(marker) + 2;
        rtb->SetSel(at, at);
        // The document's activation has given it the focus.
        TRY_VERIFY(!MainForm()->Timer1->isActive());

        // The wizard's modal show is answered from the event loop it runs.
        QStringList seen, log;
        // mnuEEditLine_Click runs the wizard modally, so this zero timer fires inside that loop.
        // Checks made in here are collected in seen and log and compared after the command
        // returns.
        QTimer::singleShot(0, this, [&] {
            QWidget *w = modFunctions::FindForm(form);
            if (!w || !w->isVisible() || !w->isModal()) {
                log << "no modal " + form;
                return;
            }
            for (const QString &s : shown) {
                // The name is the text before the first of = : ! #. For example, "cmbItemClass#2"
                // gives cmbItemClass and the state "#2".
                const QString name = s.section(QRegularExpression("[=:!#]"), 0, 0);
                QWidget *c = w->findChild<QWidget *>(name);
                // Only "!" and "#" entries pass a state. "=" and ":" entries get the control's
                // value, which must match the shown string exactly.
                const QString state = s.contains('!') || s.contains('#') ? s.mid(name.size()) : QString();
                seen << (c ? name + valueOf(c, state) : name + " missing");
            }
            // For "Cancel; rtbItemPage=B21", Cancel is taken off the front, the page is changed,
            // and then Cancel is clicked. For "rtbItemPage=B21" alone, the change stays a step and
            // Done! is clicked.
            QStringList steps = answer.split("; ");
            const bool cancel = steps.first() == "Cancel";
            if (cancel || steps.first() == "Done")
                steps.removeFirst();
            for (const QString &change : steps)
                if (!setValue(w, change))
                    log << "cannot set " + change;
            QAbstractButton *button = buttonCaptioned(w, cancel ? "&Cancel" : "&Done!");
            if (!button) {
                log << "no button";
                return;
            }
            // The recorder lives only for the click, so any box the button opens ends up in the
            // log.
            testsupport::MsgBoxRecorder boxes;
            button->click();
            for (const auto &box : boxes.calls)
                log << "message " + box.prompt;
            if (modFunctions::FindForm(form))
                log << "still open";
        });
        MainForm()->mnuEEditLine_Click();
        QVERIFY2(log.isEmpty(), qPrintable(log.join(" / ")));
        QCOMPARE(seen, shown);

        // Exactly the entry differs, if anything: the entry's lines are the
        // marker's and the continuation lines (a tab first) around it.
        QString expected = Fixture;
        // The entry starts at the beginning of the marker's line.
        qsizetype entryStart = Fixture.lastIndexOf("\r\n", Fixture.indexOf(marker)) + 2;
        // While that line starts with a tab, the search moves back a line. Starting at entryStart
        // - 3 skips the line break just before, so the previous line's start is found.
        while (Fixture.at(entryStart) == '\t')
            entryStart = Fixture.lastIndexOf("\r\n", entryStart - 3) + 2;
        qsizetype entryEnd = entryStart;
        // The end extends over each following line that starts with a tab. It stops before the
        // final line break, or at the end of the text for the last entry (Heavy).
        for (;;) {
            const qsizetype eol = Fixture.indexOf("\r\n", entryEnd);
            if (eol < 0) {
                entryEnd = Fixture.size();
                break;
            }
            entryEnd = eol;
            if (!Fixture.mid(eol + 2).startsWith('\t'))
                break;
            entryEnd = eol + 2;
        }
        // The expected text is the fixture with just that span replaced by the entry column.
        expected.replace(entryStart, entryEnd - entryStart, entry);
        QCOMPARE(rtb->Text(), expected);
        // Cancel must leave the document unmodified as well as unchanged.
        if (answer.startsWith("Cancel"))
            QVERIFY(!doc->Modified());
        // Once the wizard has gone, the refocus step gives the document the
        // focus back and the status bar shows where the caret is.
        const long line = rtb->LineFromChar(-1);
        // The status bar shows 1-based line and column numbers. LineFromChar(-1) gives the caret's
        // line, and the column counts from that line's start.
        TRY_COMPARE(MainForm()->PanelText(3),
                     frmTQXEditor::LineColumnText(line + 1, rtb->SelStart() - rtb->LineIndex(line) + 1));
        // The saved file must hold exactly the expected text as Latin-1 bytes.
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected.toLatin1());
        testsupport::FlushDeletes();
        // After deferred deletes have run, the wizard form no longer exists.
        QVERIFY(!modFunctions::FindForm(form));
    }
};

// Generates main(), which creates the application object and runs every private slot.
QTEST_MAIN(TestEditLineItems)
#include "tst_editlineitems.moc"
