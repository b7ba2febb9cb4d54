// Find and replace on small documents, driven through the dialog's buttons.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include "editing/frmfind.h"
#include "editing/modfunctions.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/vbimagelist.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace {
// Offsets used below: "Version=2\r\n" takes 0..11, so "Skill" starts at 11, the lowercase "skill"
// at 19 and "SKILL" at 26, each five characters long.
const QString Doc = QStringLiteral("Version=2\r\nSkill a skill\r\nSKILL\r\n");
}

class TestFrmFind : public QObject
{
    Q_OBJECT

    RichTextBox *doc = nullptr;

    // Opens the dialog on the document with the find text and direction.
    frmFind *open(const QString &text, bool replace = false)
    {
        // OpenReplace opens the dialog in its Replace layout and OpenFind in its Find layout; the
        // text only goes into the find field, and nothing is pressed.
        frmFind *f = replace ? frmFind::OpenReplace() : frmFind::OpenFind();
        f->Combo1->setEditText(text);
        return f;
    }
    QString sel() const { return doc->SelText(); }

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void init()
    {
        // Every test starts from empty settings, so history and position saved by an earlier test
        // cannot leak in.
        testsupport::ClearSettings();
        doc = new RichTextBox;
        doc->setText(Doc);
        // The dialog searches the document named by this global, not one passed to it.
        ActiveRichEditHwnd = doc;
    }
    void cleanup()
    {
        // The dialog is unloaded and its deletion flushed before the document is deleted, so no
        // dialog outlives the document it searched and the next test opens a fresh one.
        if (frmFind *f = DefaultInstance<frmFind>::Existing())
            f->Unload();
        testsupport::FlushDeletes();
        delete doc;
    }

    void findNextWalksThenWrapsToTheStart()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("skill");
        // Start from beginning acts once: the first press clears it, and NewSearch stays false
        // while the walk goes on.
        f->chkStartFromBeginning->setChecked(true);
        const QList<long> expected = {11, 19, 26};
        for (long at : expected) {
            f->cmdFindReplace_Click(0);
            QCOMPARE(doc->SelStart(), at);
            QCOMPARE(doc->SelLength(), 5L);
            QVERIFY(!f->chkStartFromBeginning->isChecked());
            QVERIFY(!f->NewSearch());
        }
        // After the third match the fourth press finds nothing. It reports once, with the
        // information icon and the app title, puts the caret at 0 and marks a new search, so the
        // next press starts over at 11.
        f->cmdFindReplace_Click(0);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QString("Can't find any matches."));
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbInformation));
        QCOMPARE(boxes.calls[0].title, platform::AppTitle());
        QCOMPARE(doc->SelStart(), 0L);
        QVERIFY(f->NewSearch());
        f->cmdFindReplace_Click(0);   // a new search again: from the start
        QCOMPARE(doc->SelStart(), 11L);
    }

    void matchCaseAndWholeWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QList<long>>("hits");
        QTest::newRow("without case: all three") << "skill" << false << false << QList<long>{11, 19, 26};
        QTest::newRow("match case: only Skill") << "Skill" << true << false << QList<long>{11};
        // "kill" only occurs inside "Skill", "skill" and "SKILL", so whole word only finds none.
        QTest::newRow("whole word: not inside a word") << "kill" << false << true << QList<long>{};
        // The first line, Version=2, is left out of the search, so its word is never a hit.
        QTest::newRow("version line never found") << "Version" << false << false << QList<long>{};
    }
    void matchCaseAndWholeWord()
    {
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QList<long>, hits);
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open(text);
        f->chkMatchCase->setChecked(matchCase);
        f->chkWholeWordOnly->setChecked(wholeWord);
        QList<long> found;
        // Press at most four times and stop at the first message box. Each press before it adds
        // the match start, so the list holds the hits in document order and exactly one box must
        // appear.
        for (int i = 0; i < 4 && boxes.calls.isEmpty(); ++i) {
            f->cmdFindReplace_Click(0);
            if (boxes.calls.isEmpty())
                found << doc->SelStart();
        }
        QCOMPARE(found, hits);
        QCOMPARE(boxes.calls.size(), 1);
    }

    void upSearchesBackwards()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("skill");
        f->optDirectionUp->setChecked(true);
        // With the caret at the end, an upward search meets the matches in reverse, 26, 19, 11,
        // and then shows a box.
        doc->SetSel(doc->TextLength(), doc->TextLength());
        for (long at : {26L, 19L, 11L}) {
            f->cmdFindReplace_Click(0);
            QCOMPARE(doc->SelStart(), at);
        }
        f->cmdFindReplace_Click(0);
        QCOMPARE(boxes.calls.size(), 1);
    }

    void replaceOneAtATime()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("skill", true);
        f->Combo2->setEditText("Lore");
        doc->SetSel(19, 24);            // the selection already is the find text
        // Index 1 is Replace: a selection that already matches is replaced, and the selection then
        // starts at 23, right after the four letters of "Lore" written at 19.
        f->cmdFindReplace_Click(1);
        QCOMPARE(doc->Text(), QString("Version=2\r\nSkill a Lore\r\nSKILL\r\n"));
        QCOMPARE(doc->SelStart(), 23L);
        doc->SetSel(13, 13);            // otherwise: the next occurrence, replaced at once
        // From 13, inside "Skill", the next forward match is "SKILL", now at 25 because "Lore" is
        // one letter shorter than "skill".
        f->cmdFindReplace_Click(1);
        QCOMPARE(doc->Text(), QString("Version=2\r\nSkill a Lore\r\nLore\r\n"));
        QVERIFY(boxes.calls.isEmpty());
    }

    void replaceUpwardsNeverReplacesItsOwnText()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("skill", true);
        f->Combo2->setEditText("skill skill");
        f->optDirectionUp->setChecked(true);
        doc->SetSel(doc->TextLength(), doc->TextLength());
        // Each press finds the match above the caret and replaces it, and the inserted "skill
        // skill" is never searched again. So three presses replace SKILL, skill and Skill, and the
        // fourth finds nothing.
        for (int i = 0; i < 4; ++i)
            f->cmdFindReplace_Click(1);
        QCOMPARE(doc->Text(), QString("Version=2\r\nskill skill a skill skill\r\nskill skill\r\n"));
        QCOMPARE(boxes.calls.size(), 1);   // the fourth press finds nothing above
    }

    void replaceNeverTouchesTheVersionLine()
    {
        testsupport::MsgBoxRecorder boxes;
        doc->setText("Version=2\r\nVersion\r\n");
        frmFind *f = open("Version", true);
        f->Combo2->setEditText("X");
        // A selection on the version line does not count as a match, so Replace goes on to the
        // occurrence on the next line.
        doc->SetSel(0, 7);
        f->cmdFindReplace_Click(1);
        QCOMPARE(doc->Text(), QString("Version=2\r\nX\r\n"));
    }

    void replaceAllCountsAndReports_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("three") << "skill" << false << "Version=2\r\nLore a Lore\r\nLore\r\n"
                               << "Done replacing.\r\n3 replacements were made.";
        // With whole word only, the lone "a" is the one hit, and the report switches to the
        // singular for a count of one.
        QTest::newRow("one") << "a" << true << "Version=2\r\nSkill Lore skill\r\nSKILL\r\n"
                             << "Done replacing.\r\n1 replacement was made.";
    }
    void replaceAllCountsAndReports()
    {
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(QString, after);
        QFETCH(QString, message);
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open(text, true);
        f->Combo2->setEditText("Lore");
        f->chkWholeWordOnly->setChecked(wholeWord);
        // Index 2 is Replace All: it shows one report box with the count and marks a new search
        // again afterwards.
        f->cmdFindReplace_Click(2);
        QCOMPARE(doc->Text(), after);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, message);
        QVERIFY(f->NewSearch());
    }

    void replaceAllKeepsProtectionColoursAndUndo()
    {
        namespace hl = modTQXSyntaxHighlighter;
        platform::SaveSetting("TQXEdit", "Options", "Show TQX Checker Window", "0");
        const QString original = QStringLiteral("Version=2\r\n[SKILLS]\r\nSword, P/A\r\nsword, M/H\r\n");
        doc->setText(original);
        // Coloured first, so the version line is protected and the text carries highlighter
        // colours before the replacement.
        hl::ColorDocument(doc);
        // An edit before the replacement, which must stay undoable.
        doc->SetSel(doc->TextLength(), doc->TextLength());
        doc->setSelText("x");
        const QString typed = original + "x";
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("sword", true);
        f->Combo2->setEditText("Lore");
        f->cmdFindReplace_Click(2);
        QCOMPARE(doc->Text(), QString("Version=2\r\n[SKILLS]\r\nLore, P/A\r\nLore, M/H\r\nx"));
        // The version line stays protected; the document is coloured again.
        QVERIFY(doc->RangeHasProtected(0, 9));
        QVERIFY(!doc->RangeHasProtected(11, doc->TextLength()));
        auto colourAt = [this](long pos) {
            doc->SetSel(pos, pos + 1);
            return doc->SelColor();
        };
        // Position 11 is the "[" of "[SKILLS]" and 27 the "P" of "P/A" in the replaced line
        // ("Lore" runs 21..25), so the recolouring covers both the section and the keyword.
        QCOMPARE(colourAt(11), hl::ToQColor(hl::GetStyle(hl::Style::Sections).Color));
        QCOMPARE(colourAt(27), hl::ToQColor(hl::GetStyle(hl::Style::Keywords).Color));
        // One undo takes the whole replacement back; the earlier edit stays undoable.
        doc->Undo();
        QCOMPARE(doc->Text(), typed);
        QVERIFY(doc->CanUndo());
        doc->Undo();
        QCOMPARE(doc->Text(), original);
    }

    // Replace All in one document while another document's whole-document
    // pass runs: its colouring waits for that pass, and when it runs it is
    // still part of the Replace All's undo step, the history before kept. A
    // syntax check asked for the same document before or after it, while it
    // waits, is one pass with it and keeps the undo too.
    void replaceAllBesideAnotherPassStaysUndoable_data()
    {
        QTest::addColumn<QString>("check");
        QTest::newRow("replace all alone") << "";
        QTest::newRow("syntax check asked before") << "before";
        QTest::newRow("syntax check asked after") << "after";
    }
    void replaceAllBesideAnotherPassStaysUndoable()
    {
        namespace hl = modTQXSyntaxHighlighter;
        QFETCH(QString, check);
        platform::SaveSetting("TQXEdit", "Options", "Show TQX Checker Window", "0");
        // A yield interval of 0 makes the pass pause at its first chance, so the timer can act
        // inside it; the old interval it returns is put back at the end.
        const int interval = hl::SetPassYieldInterval(0);
        const QString original = QStringLiteral("Version=2\r\n[SKILLS]\r\nSword, P/A\r\n<Cat>\r\n");
        doc->setText(original);
        hl::ColorDocument(doc);
        // Ctrl+End and then a real key press, so the typed x is an ordinary undoable edit made
        // through the keyboard.
        QTest::keyClick(doc, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(doc, Qt::Key_X);   // typed before the replacement
        const QString typed = original + "x";
        QCOMPARE(doc->Text(), typed);

        RichTextBox other;
        other.setText("Version=2\r\n[SKILLS]\r\nFoo\r\n[ADS]\r\nBar\r\n[MODS]\r\nBaz");
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("<Cat>", true);
        f->Combo2->setEditText("[mods]");
        bool ran = false;
        QString waitingText;
        // A zero-interval timer that fires from the event loop the pass yields to. It acts only
        // once the highlighter is colouring the other document inside a batch, then stops itself
        // so it acts just once.
        auto *t = new QTimer(this);
        t->setInterval(0);
        connect(t, &QTimer::timeout, this, [&, t] {
            if (!hl::IsColoring || hl::hRichEdit.data() != &other || !other.InBatch())
                return;
            t->stop();
            ran = true;
            // Depending on the row, a syntax check of doc is asked for just before or just after
            // Replace All, while the other document's pass is still running.
            if (check == "before")
                hl::ColorDocument(doc);
            f->cmdFindReplace[2]->click();
            if (check == "after")
                hl::ColorDocument(doc);
            // Captured while the other pass still runs: the replacement is in, but not yet the
            // colouring that capitalises the header.
            waitingText = doc->Text();
        });
        t->start();
        // Returns only when the other document's pass is done, including everything the timer did
        // inside it.
        hl::ColorDocument(&other);
        delete t;
        hl::SetPassYieldInterval(interval);

        QVERIFY(ran);
        QCOMPARE(boxes.calls.size(), 1);
        // The replacement was made while the other pass ran; its colouring
        // (which rewrites the header in capitals) only after that pass.
        QCOMPARE(waitingText, QString("Version=2\r\n[SKILLS]\r\nSword, P/A\r\n[mods]\r\nx"));
        QCOMPARE(doc->Text(), QString("Version=2\r\n[SKILLS]\r\nSword, P/A\r\n[MODS]\r\nx"));
        QCOMPARE(other.Text(), QString("Version=2\r\n[SKILLS]\r\nFoo\r\n[ADS]\r\nBar\r\n[MODS]\r\nBaz"));
        // "[mods]" starts at 33 in the replaced text, so 35 lies inside the header. After the undo
        // "<Cat>" fills 33..38, and 35 shows the subsection colour.
        doc->SetSel(35, 36);
        QCOMPARE(doc->SelColor(), hl::ToQColor(hl::GetStyle(hl::Style::Sections).Color));
        QVERIFY(doc->RangeHasProtected(0, 9));
        // One undo takes back the replacement with its colouring; the next the typing.
        doc->Undo();
        QCOMPARE(doc->Text(), typed);
        doc->SetSel(35, 36);
        QCOMPARE(doc->SelColor(), hl::ToQColor(hl::GetStyle(hl::Style::SubSections).Color));
        QVERIFY(doc->CanUndo());
        doc->Undo();
        QCOMPARE(doc->Text(), original);
    }

    // Replace and Replace All pressed while the document's own syntax check
    // runs (at its first pause) change nothing, as typing does not. After the
    // check they replace, as one undo step.
    void noReplacementWhileItsDocumentIsChecked()
    {
        namespace hl = modTQXSyntaxHighlighter;
        platform::SaveSetting("TQXEdit", "Options", "Show TQX Checker Window", "0");
        // As above, interval 0 makes the pass yield at once, so the timer can press buttons during
        // the document's own check.
        const int interval = hl::SetPassYieldInterval(0);
        const QString original = QStringLiteral("Version=2\r\n[skills]\r\nSword, P/A\r\n<Cat>\r\n");
        doc->setText(original);
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("<Cat>", true);
        f->Combo2->setEditText("[mods]");
        bool pressed = false;
        auto *t = new QTimer(this);
        t->setInterval(0);
        connect(t, &QTimer::timeout, this, [&, t] {
            if (!hl::IsColoring || hl::hRichEdit.data() != doc)
                return;
            t->stop();
            doc->SetSel(29, 34);   // the match, as Find Next leaves it
            // Replace and then Replace All, both while doc is being checked; neither may change
            // the text or show a box.
            f->cmdFindReplace[1]->click();
            f->cmdFindReplace[2]->click();
            pressed = true;
        });
        t->start();
        hl::ColorDocument(doc);
        delete t;
        hl::SetPassYieldInterval(interval);
        QVERIFY(pressed);
        QVERIFY(boxes.calls.isEmpty());
        // The only change in the text is the check's own: the header turned to capitals.
        const QString checked = QStringLiteral("Version=2\r\n[SKILLS]\r\nSword, P/A\r\n<Cat>\r\n");
        QCOMPARE(doc->Text(), checked);

        // Once the check is over the same Replace All works, and one Undo returns to the checked
        // text.
        f->cmdFindReplace[2]->click();
        QCOMPARE(doc->Text(), QStringLiteral("Version=2\r\n[SKILLS]\r\nSword, P/A\r\n[MODS]\r\n"));
        doc->Undo();
        QCOMPARE(doc->Text(), checked);
    }

    void emptyFindTextChangesNothing()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("", true);
        f->Combo2->setEditText("X");
        doc->SetSel(15, 15);
        QVERIFY(!f->cmdFindReplace[1]->isEnabled());
        QVERIFY(!f->cmdFindReplace[2]->isEnabled());
        // Calling the handlers directly goes around the disabled buttons, and still nothing
        // changes and no box shows.
        f->cmdFindReplace_Click(1);
        f->cmdFindReplace_Click(2);
        QCOMPARE(doc->Text(), Doc);
        QVERIFY(boxes.calls.isEmpty());
    }

    void replaceButtonSwitchesTheFindLayout()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("");
        QVERIFY(!f->cmdFindReplace[0]->isEnabled());
        QVERIFY(f->cmdFindReplace[1]->isEnabled());
        // The Find layout hides Replace All and the replacement field, while Replace stays enabled
        // as the way into the Replace layout.
        QVERIFY(f->cmdFindReplace[2]->isHidden());
        QVERIFY(f->Combo2->isHidden());
        const int findHeight = f->height();
        const int helpTop = f->Command4->y();
        // Pressing Replace in the Find layout only switches the layout; it replaces nothing.
        f->cmdFindReplace_Click(1);
        QCOMPARE(f->windowTitle(), QString("Replace"));
        QVERIFY(!f->cmdFindReplace[2]->isHidden());
        QVERIFY(!f->Combo2->isHidden());
        using modFunctions::LayoutPixelsY;
        // The growth is compared as the difference of two converted heights, so it matches
        // converting each height on its own, whatever LayoutPixelsY rounds.
        QCOMPARE(f->height() - findHeight, LayoutPixelsY(2535 + 480 - 375) - LayoutPixelsY(2535 - 375));
        QCOMPARE(f->Command4->y() - helpTop, LayoutPixelsY(2160) - LayoutPixelsY(1680));
        // Replace All takes the spot the help button had, and the help button moved down by the
        // converted distance from 1680 to 2160.
        QCOMPARE(f->cmdFindReplace[2]->y(), helpTop);
        QVERIFY(!f->cmdFindReplace[1]->isEnabled());  // Replace layout, nothing to find
        QCOMPARE(doc->Text(), Doc);
        QVERIFY(boxes.calls.isEmpty());
    }

    void historyKeepsFourNewestAndIsRemembered()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("a", true);
        // A fresh profile gives four empty entries, and the history lists stay at four entries.
        QCOMPARE(f->Combo1->count(), 4);   // a fresh profile: four empty entries
        for (const char *t : {"a", "b", "c", "c", "e"}) {
            f->Combo1->setEditText(t);
            f->Combo2->setEditText(QString(t).toUpper());
            // The "c" rounds press Find Next, which records only the find text; the other rounds
            // press Replace, which records both fields.
            f->cmdFindReplace_Click(t[0] == 'c' ? 0 : 1);
        }
        QStringList finds;
        for (int i = 0; i < f->Combo1->count(); ++i)
            finds << f->Combo1->itemText(i);
        // Newest first and cut at four: "a" fell off, and the repeated "c" was stored twice.
        QCOMPARE(finds, QStringList({"e", "c", "c", "b"}));
        QCOMPARE(f->Combo1->currentText(), QString("e"));
        f->move(300, 200);
        // The QPointer turns null only if Unload followed by FlushDeletes really destroys the
        // dialog.
        const QPointer<frmFind> old(f);
        f->Unload();
        testsupport::FlushDeletes();
        QVERIFY(!old);
        // History is saved under numbered keys, with 0 the newest.
        QCOMPARE(platform::GetSetting("TQXEdit", "Search Strings", "0"), QString("e"));
        QCOMPARE(platform::GetSetting("TQXEdit", "Search Strings", "3"), QString("b"));
        QCOMPARE(platform::GetSetting("TQXEdit", "Replace Strings", "0"), QString("E"));
        QCOMPARE(platform::GetSetting("TQXEdit", "Replace Strings", "1"), QString("B"));

        // A new dialog reads the saved history and position back.
        frmFind *g = frmFind::OpenFind();
        QCOMPARE(g->Combo2->itemText(2), QString("A"));
        QCOMPARE(g->Combo1->itemText(1), QString("c"));
        QCOMPARE(g->pos(), QPoint(300, 200));
    }

    void programEndKeepsHistoryAndPosition()
    {
        testsupport::MsgBoxRecorder boxes;
        auto *main = new QWidget;
        auto *f = new frmFind(main);
        f->Combo1->setEditText("kept");
        f->cmdFindReplace_Click(0);
        f->move(150, 75);
        // Deleting the parent, as happens at program end, still saves history and position. The
        // position is stored scaled by 15, so 150 and 75 become 2250 and 1125.
        delete main;
        QCOMPARE(platform::GetSetting("TQXEdit", "Search Strings", "0"), QString("kept"));
        QCOMPARE(platform::GetSetting("TQXEdit", "frmFind", "Left"), QString("2250"));
        QCOMPARE(platform::GetSetting("TQXEdit", "frmFind", "Top"), QString("1125"));
    }

    void historyEntryChosenKeepsItsText()
    {
        platform::SaveSetting("TQXEdit", "Search Strings", "3", "oldest");
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("");
        // Index 3 holds the saved "oldest" entry, and choosing it fills the field.
        f->Combo1->setCurrentIndex(3);
        QCOMPARE(f->Combo1->currentText(), QString("oldest"));
        // Searching with it moves it to the top, while the list stays at four and the field keeps
        // its text.
        f->cmdFindReplace_Click(0);
        QCOMPARE(f->Combo1->currentText(), QString("oldest"));
        QCOMPARE(f->Combo1->itemText(0), QString("oldest"));
        QCOMPARE(f->Combo1->count(), 4);
    }

    void opensWithTheDocumentSelection()
    {
        // 11..16 is "Skill". Opening Find with that selection puts it in the find field, marks a
        // new search and enables Find Next.
        doc->SetSel(11, 16);
        frmFind *f = frmFind::OpenFind();
        QCOMPARE(f->Combo1->currentText(), QString("Skill"));
        QVERIFY(f->NewSearch());
        QVERIFY(f->cmdFindReplace[0]->isEnabled());
    }

    void comboEditMenu()
    {
        frmFind *f = open("needle");
        QStringList captions;
        // The chooser stands in for the real popup. It records each caption, marked " (off)" when
        // disabled, and picks item 8, Select All, by its one-based index.
        PopupMenu::SetChooser([&](const PopupMenu &m, int) {
            for (int i = 1; i <= m.Count(); ++i)
                captions << m.Caption(i) + (m.Enabled(i) ? "" : " (off)");
            return 8;   // Select All
        });
        // With nothing selected, Cut and Delete are offered disabled.
        f->Combo1->lineEdit()->deselect();
        QTest::mouseClick(f->Combo1->lineEdit(), Qt::RightButton);
        // The chooser is reset so later tests get the normal popup.
        PopupMenu::SetChooser({});
        QCOMPARE(captions.size(), 8);
        QCOMPARE(captions[2], QString("&Cut\tCtrl+X (off)"));
        QCOMPARE(captions[5], QString("&Delete\tDel (off)"));
        QCOMPARE(f->Combo1->lineEdit()->selectedText(), QString("needle"));
    }

    void returnFindsNextAndHelpShowsItsTopic()
    {
        frmFind *f = open("skill");
        // Return in the find field acts as Find Next.
        QTest::keyClick(f->Combo1->lineEdit(), Qt::Key_Return);
        QCOMPARE(doc->SelStart(), 11L);
        QList<long> topics;
        // The handler records the topic id instead of opening help, and it is removed again right
        // after the click.
        modFunctions::HelpTopicHandler.Install([&topics](long id) { topics << id; });
        f->Command4->click();
        modFunctions::HelpTopicHandler.Uninstall();
        QCOMPARE(topics, QList<long>{1100});
    }

    void documentHandlersSeeWizardBusy()
    {
        testsupport::MsgBoxRecorder boxes;
        QList<bool> busy;
        // ENM_CHANGE turns on the Change signal, which records WizardBusy on every edit the
        // replacements make. Every entry must be true, and the flag must be cleared afterwards.
        doc->SetEventMask(RichTextBox::ENM_CHANGE);
        connect(doc, &RichTextBox::Change, this, [&busy] { busy << WizardBusy; });
        frmFind *f = open("skill", true);
        f->Combo2->setEditText("Lore");
        f->cmdFindReplace_Click(1);
        f->cmdFindReplace_Click(2);
        QVERIFY(busy.size() >= 2);
        QVERIFY(!busy.contains(false));
        QVERIFY(!WizardBusy);
    }

    void altLettersTypeNothingInTheFields()
    {
        // Alt with a letter that no control of the dialog uses types nothing
        // (Cancel has no access key): Alt+K then Alt+L (Replace All) removed
        // every "k" from the document.
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open(QString(), true);
        f->show();
        // Real key events need the dialog shown and active.
        QVERIFY(QTest::qWaitForWindowActive(f));
        for (QComboBox *combo : {f->Combo1, f->Combo2}) {
            combo->setFocus();
            for (const char key : {'c', 'x', 'q'})
                QTest::keyClick(f->windowHandle(), key, Qt::AltModifier);
            QCOMPARE(combo->currentText(), QString());
        }
        f->Combo1->setFocus();
        QTest::keyClick(f->windowHandle(), 'k', Qt::AltModifier);
        QTest::keyClick(f->windowHandle(), 'l', Qt::AltModifier);
        QCOMPARE(doc->Text(), Doc);
        // The dialog's own access keys still act, and AltGr still types.
        QTest::keyClick(f->windowHandle(), 'o', Qt::AltModifier);
        QVERIFY(f->chkWholeWordOnly->isChecked());
        f->Combo1->setFocus();
        // Alt together with GroupSwitch stands for AltGr, which must still type its character.
        QTest::keyClick(f->windowHandle(), '@', Qt::AltModifier | Qt::GroupSwitchModifier);
        QCOMPARE(f->Combo1->currentText(), QStringLiteral("@"));
    }

    void noDocumentFindsNothing()
    {
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = open("skill");
        // With no active document, a search reports no matches instead of searching.
        ActiveRichEditHwnd = nullptr;
        f->cmdFindReplace_Click(0);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QString("Can't find any matches."));
    }
};

QTEST_MAIN(TestFrmFind)
#include "tst_frmfind.moc"
