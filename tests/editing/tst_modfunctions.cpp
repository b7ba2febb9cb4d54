// The dialog helpers: completion and matching in combo boxes, list entries,
// file titles, required fields, the @Function nesting limit, author profiles.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/flatcontrolhelper.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace modFunctions;

class TestModFunctions : public QObject
{
    Q_OBJECT

    static QStringList entries(const QComboBox &c)
    {
        // Collects every item text in index order so a test can compare the whole list, order
        // included.
        QStringList l;
        for (int i = 0; i < c.count(); ++i)
            l << c.itemText(i);
        return l;
    }

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    // init runs before each test function and each data row, clearing what earlier rows stored,
    // such as the AutoComplete option and the nesting limit.
    void init() { testsupport::ClearSettings(); }

    void autoComplete_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selStart");     // -1: caret at the end, nothing selected
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expStart");
        QTest::addColumn<int>("expLength");
        // Completion matches the typed start without regard to case, takes the entry's spelling
        // and selects the rest: "cli" becomes "Climbing" with the selection starting at 3 over the
        // five letters "mbing".
        QTest::newRow("three letters: the entry, rest selected") << "cli" << -1 << 0 << int('I') << "True" << false << "Climbing" << 3 << 5;
        QTest::newRow("entry's own spelling") << "CLI" << -1 << 0 << int('I') << "True" << false << "Climbing" << 3 << 5;
        // "s" fits both Swimming and Stealth; the first in list order wins, leaving "wimming",
        // seven letters, selected from position 1.
        QTest::newRow("first entry that fits") << "s" << -1 << 0 << int('S') << "True" << false << "Swimming" << 1 << 7;
        QTest::newRow("no entry: unchanged") << "Zed" << -1 << 0 << int('D') << "True" << false << "Zed" << 3 << 0;
        // Rows named for left arrow, tab and backspace pass 37, 9 and 8 and expect the text and
        // caret untouched.
        QTest::newRow("left arrow") << "cli" << -1 << 0 << 37 << "True" << false << "cli" << 3 << 0;
        QTest::newRow("tab") << "cli" << -1 << 0 << 9 << "True" << false << "cli" << 3 << 0;
        QTest::newRow("backspace keeps what is left") << "cli" << -1 << 0 << 8 << "True" << false << "cli" << 3 << 0;
        // Completion happens only with the caret at the end and nothing selected; a caret inside,
        // a partial selection or the whole text selected leave text and selection as they were.
        QTest::newRow("caret inside: nothing cut") << "climb" << 2 << 0 << int('L') << "True" << false << "climb" << 2 << 0;
        QTest::newRow("part selected: nothing cut") << "climb" << 1 << 2 << int('L') << "True" << false << "climb" << 1 << 2;
        QTest::newRow("whole text selected") << "cli" << 0 << 3 << int('I') << "True" << false << "cli" << 0 << 3;
        QTest::newRow("empty") << "" << -1 << 0 << int('A') << "True" << false << "" << 0 << 0;
        // The stored option is text, "True" or "False"; with "False", or while the wizard is held
        // busy, nothing is completed.
        QTest::newRow("option off") << "cli" << -1 << 0 << int('I') << "False" << false << "cli" << 3 << 0;
        QTest::newRow("wizard busy") << "cli" << -1 << 0 << int('I') << "True" << true << "cli" << 3 << 0;
    }
    void autoComplete()
    {
        QFETCH(QString, typed);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, key);
        QFETCH(QString, option);
        QFETCH(bool, busy);
        QFETCH(QString, text);
        QFETCH(int, expStart);
        QFETCH(int, expLength);
        platform::SaveSetting("TQXEdit", "Options", "AutoComplete", option);
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Acrobatics", "Climbing", "Swimming", "Stealth"});
        combo.setEditText(typed);
        // Without a selection setEditText leaves the caret at the end of the text, which is the -1
        // case.
        if (selStart >= 0)
            combo.lineEdit()->setSelection(selStart, selLength);
        testsupport::HoldWizardBusy(busy);
        AutoCompleteCombo(&combo, key);
        // Released before the checks, since a failing QCOMPARE returns at once and would otherwise
        // leave the busy state set for later rows.
        testsupport::HoldWizardBusy(false);
        QLineEdit *e = combo.lineEdit();
        QCOMPARE(combo.currentText(), text);
        // With a selection the expected start is the selection's start, otherwise the caret
        // position.
        QCOMPARE(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition(), expStart);
        QCOMPARE(int(e->selectedText().size()), expLength);
    }

    void completionWhileTyping()
    {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Acrobatics", "Climbing"});
        combo.setEditText(QString());
        // Attached after the text is cleared, so nothing is completed until keys arrive.
        AttachComboCompletion(&combo);
        // Keys go to the combo box, as a user's do (its line edit only gets
        // them passed on).
        QTest::keyClicks(&combo, "cl");
        // After "cl" the box shows the entry's spelling with the completed part "imbing" selected.
        QCOMPARE(combo.currentText(), QString("Climbing"));
        QCOMPARE(combo.lineEdit()->selectedText(), QString("imbing"));
        QTest::keyClick(&combo, Qt::Key_Backspace);   // removes the completion
        // Backspace deletes only the selected completion, leaving the typed letters in the entry's
        // case.
        QCOMPARE(combo.currentText(), QString("Cl"));
        QTest::keyClicks(&combo, "x");
        // "Clx" begins no entry, so the text stays as typed.
        QCOMPARE(combo.currentText(), QString("Clx"));
    }

    void entryMatchedWhenTheFocusLeaves()
    {
        // Completion is switched off so the typed "Bravo" stays as typed; what is checked here is
        // the matching done when the focus leaves.
        platform::SaveSetting("TQXEdit", "Options", "AutoComplete", "False");
        QWidget form;
        auto *combo = new QComboBox(&form);
        combo->setEditable(true);
        combo->addItems({"Alpha", "Charlie"});
        combo->setEditText(QString());
        auto *other = new QLineEdit(&form);
        other->move(0, 40);
        AttachComboCompletion(combo);
        form.show();
        form.activateWindow();
        // Focus changes take effect only in the active window, so the test waits for activation
        // before moving focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        combo->setFocus();
        TRY_VERIFY(combo->hasFocus());
        QTest::keyClicks(combo, "Bravo");
        // While the focus stays in the box, typing adds no entry.
        QCOMPARE(combo->count(), 2);
        other->setFocus();
        TRY_VERIFY(other->hasFocus());
        // Leaving the box inserts "Bravo" in sorted order and selects it at index 1.
        QCOMPARE(entries(*combo), (QStringList{"Alpha", "Bravo", "Charlie"}));
        QCOMPARE(combo->currentIndex(), 1);
        // Typing the start of an entry and leaving picks the entry.
        combo->setFocus();
        TRY_VERIFY(combo->hasFocus());
        // Selecting all makes "ch" replace "Bravo" instead of being appended to it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "ch");
        other->setFocus();
        TRY_VERIFY(other->hasFocus());
        QCOMPARE(combo->currentText(), QString("Charlie"));
        // Picking an existing entry adds nothing, so the count stays at three.
        QCOMPARE(combo->count(), 3);
    }

    void matchEntry_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("text");
        // Typed text that begins no entry is inserted where it sorts and becomes the current item.
        QTest::newRow("inserted in order") << QStringList{"Alpha", "Charlie"} << "Bravo"
                                           << QStringList{"Alpha", "Bravo", "Charlie"} << "Bravo";
        // Text that begins an entry selects that entry and takes its spelling: "al" becomes
        // "Alpha".
        QTest::newRow("beginning of an entry selects it") << QStringList{"Alpha", "Charlie"} << "al"
                                                          << QStringList{"Alpha", "Charlie"} << "Alpha";
        // Order ignores case: "BRAVO" sorts between "alpha" and "Charlie" and keeps its own
        // capitals.
        QTest::newRow("order ignores case") << QStringList{"alpha", "Charlie"} << "BRAVO"
                                            << QStringList{"alpha", "BRAVO", "Charlie"} << "BRAVO";
        QTest::newRow("before the first") << QStringList{"Bravo"} << "Aa" << QStringList{"Aa", "Bravo"} << "Aa";
        QTest::newRow("after the last") << QStringList{"Alpha"} << "Zulu" << QStringList{"Alpha", "Zulu"} << "Zulu";
        QTest::newRow("empty list") << QStringList{} << "New" << QStringList{"New"} << "New";
        // Empty text adds no empty entry and leaves the list as it was.
        QTest::newRow("nothing typed adds nothing") << QStringList{"Alpha"} << "" << QStringList{"Alpha"} << "";
    }
    void matchEntry()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QFETCH(QString, text);
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems(list);
        combo.setEditText(typed);
        MatchComboEntry(&combo);
        QCOMPARE(entries(combo), after);
        QCOMPARE(combo.currentText(), text);
        // For non-empty text the current index must point at an entry holding exactly that text,
        // not just show it in the edit field.
        if (!text.isEmpty())
            QCOMPARE(combo.itemText(combo.currentIndex()), text);
    }

    void insertListEntry_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("after");
        // Each case is added once for each widget kind, with the kind in the row name so the names
        // stay unique.
        for (bool rich : {true, false}) {
            const char *kind = rich ? "rich-edit" : "line edit";
            // Unless first is set, a non-empty box gets ", " before the new entry; an empty box
            // gets the entry alone.
            QTest::addRow("%s: comma before a second entry", kind) << rich << "a" << 1 << 0 << false << "a, b";
            QTest::addRow("%s: empty box, no comma", kind) << rich << "" << 0 << 0 << false << "b";
            QTest::addRow("%s: first, as it stands", kind) << rich << "a" << 1 << 0 << true << "ab";
            // With first set the entry goes in at the caret as it stands, replacing any selection:
            // "x" selected in "axc" gives "abc".
            QTest::addRow("%s: replaces the selection", kind) << rich << "axc" << 1 << 1 << true << "abc";
        }
    }
    void insertListEntry()
    {
        QFETCH(bool, rich);
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(bool, first);
        QFETCH(QString, after);
        RichTextBox box;
        QLineEdit line;
        box.setText(before);
        // SetSel takes a start and an end, while setSelection takes a start and a length, which is
        // why the two calls differ.
        box.SetSel(selStart, selStart + selLength);
        line.setText(before);
        line.setSelection(selStart, selLength);
        // Both widgets are set up each row but only the chosen one is passed, cast to QWidget so
        // the conditional has a single type.
        InsertListEntry(rich ? static_cast<QWidget *>(&box) : &line, "b", first);
        QCOMPARE(rich ? box.Text() : line.text(), after);
    }

    void fileTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The title is what follows the last slash or backslash, whichever comes later, even in a
        // mixed path.
        QTest::newRow("backslashes") << "C:\\Data\\skills.tqx" << "skills.tqx";
        QTest::newRow("slashes") << "/home/me/data/skills.tqx" << "skills.tqx";
        QTest::newRow("mixed") << "/home/me\\old/x.tqx" << "x.tqx";
        QTest::newRow("no separator") << "skills.tqx" << "skills.tqx";
        // A path ending in a separator yields an empty title, as does an empty path.
        QTest::newRow("folder") << "C:\\Data\\" << "";
        QTest::newRow("empty") << "" << "";
    }
    void fileTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(GetFileTitle(path), title);
    }

    void requireText()
    {
        // The recorder collects each message box call with its prompt and button flags.
        testsupport::MsgBoxRecorder boxes;
        QDialog dlg;
        auto *name = new QLineEdit(&dlg);
        auto *other = new QLineEdit(&dlg);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Focus starts in the other field so that moving it into the required field can be seen.
        other->setFocus();
        // An empty field makes RequireText return false, show one exclamation box with the given
        // prompt and put the focus into the field.
        QVERIFY(!RequireText(name, "You must enter a name."));
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QString("You must enter a name."));
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbExclamation));
        QVERIFY(name->hasFocus());
        name->setText("x");
        // With text present it returns true and shows no further box.
        QVERIFY(RequireText(name, "You must enter a name."));
        QCOMPARE(boxes.calls.size(), 1);
    }

    void nestingLimit_data()
    {
        QTest::addColumn<QString>("limit");     // stored setting; empty: none stored
        QTest::addColumn<bool>("nested");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("opened");        // the new wizard's level; -1: refused
        // Unnested calls always open level 0, whatever level or stored limit is given.
        QTest::newRow("first level") << "" << false << 0 << 0;
        QTest::newRow("not nested ignores the level") << "" << false << 7 << 0;
        // With no stored limit the cap is 50: a nested call from level 49 opens level 50, and from
        // 50 or above it is refused.
        QTest::newRow("one below the default") << "" << true << 49 << 50;
        QTest::newRow("at the default") << "" << true << 50 << -1;
        QTest::newRow("above the limit") << "" << true << 51 << -1;
        // A stored limit replaces the default: with 3, level 2 opens level 3 and level 3 is
        // refused.
        QTest::newRow("stored limit") << "3" << true << 2 << 3;
        QTest::newRow("at the stored limit") << "3" << true << 3 << -1;
        // A stored value that is not a number, or is negative, falls back to 50; a stored 0 is
        // kept and refuses every nested call.
        QTest::newRow("not a number: default") << "many" << true << 49 << 50;
        QTest::newRow("not a number: default reached") << "many" << true << 50 << -1;
        QTest::newRow("stored 0 refuses any nesting") << "0" << true << 0 << -1;
        QTest::newRow("stored 0 still opens the first level") << "0" << false << 0 << 0;
        QTest::newRow("negative: default") << "-1" << true << 49 << 50;
    }
    void nestingLimit()
    {
        QFETCH(QString, limit);
        QFETCH(bool, nested);
        QFETCH(int, level);
        QFETCH(int, opened);
        if (!limit.isEmpty())
            platform::SaveSetting("TQXEdit", "Options", "Maximum Nested @Functions", limit);
        testsupport::MsgBoxRecorder boxes;
        QWidget owner, caller, earlier;
        // Slot 0 holds an earlier caller, so the refused rows can show the list is left untouched.
        FunctionCallers = {&earlier};
        QStringList shown;
        // The factory stands in for the wizard form: it makes a plain dialog under the given
        // owner, and a zero-length timer, firing when events are next processed, records its Tag
        // property, or "wrong owner" if its parent differs, then accepts it so the call can
        // return.
        FormFactories.insert("frmFunctionsWizard", [&](QWidget *o) {
            auto *d = new QDialog(o);
            QTimer::singleShot(0, d, [d, &shown, o] {
                shown << d->property("Tag").toString() + (d->parentWidget() == o ? "" : " wrong owner");
                d->accept();
            });
            return d;
        });
        OpenFunctionsWizard(&owner, &caller, nested, level);
        // Removed right away so no later test finds this factory.
        FormFactories.remove("frmFunctionsWizard");
        if (opened < 0) {
            QVERIFY(shown.isEmpty());
            QCOMPARE(boxes.calls.size(), 1);
            // A refused call opens no dialog and shows one information box with this prompt.
            QCOMPARE(boxes.calls[0].prompt, QString("Cannot nest any more @Functions!"));
            QCOMPARE(boxes.calls[0].buttons, int(platform::vbInformation));
            QCOMPARE(FunctionCallers.size(), 1);
            QCOMPARE(FunctionCallers[0].data(), &earlier);
        } else {
            // An opened wizard gets its level number as Tag, and its caller is stored at that
            // index, the list growing as needed to hold it.
            QCOMPARE(shown, QStringList{QString::number(opened)});
            QVERIFY(boxes.calls.isEmpty());
            QCOMPARE(FunctionCallers.value(opened).data(), &caller);
            QVERIFY(FunctionCallers.size() >= opened + 1);
        }
        // FunctionCallers is shared global state pointing at this test's stack widgets, so it is
        // cleared before they go out of scope.
        FunctionCallers.clear();
    }

    void releaseFunctionCaller()
    {
        QWidget a, b, c;
        FunctionCallers = {&a, &b, &c};
        // Releasing the last slot shrinks the list from three to two.
        ReleaseFunctionCaller(2);
        QCOMPARE(FunctionCallers.size(), 2);
        // Releasing an earlier slot only clears it: the size stays two and slot 1 still holds b.
        ReleaseFunctionCaller(0);
        QCOMPARE(FunctionCallers.size(), 2);
        QVERIFY(!FunctionCallers[0]);
        QCOMPARE(FunctionCallers[1].data(), &b);
        FunctionCallers.clear();
    }

    void authorList_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("count");
        // Without a stored number eight profiles are listed, and a value that does not read as a
        // number also gives eight.
        QTest::newRow("default number") << "" << 8;
        QTest::newRow("stored number") << "3" << 3;
        QTest::newRow("damaged number") << "x1" << 8;
    }
    void authorList()
    {
        QFETCH(QString, number);
        QFETCH(int, count);
        SaveDefaultAuthors();
        // Writing the default profiles leaves the Number value unset, so each row decides it
        // alone.
        QVERIFY(platform::GetSetting("Authors", "Number", "Value").isEmpty());
        if (!number.isEmpty())
            platform::SaveSetting("Authors", "Number", "Value", number);
        // Renaming profile 1 shows that the lists read names from the stored settings.
        platform::SaveSetting("Authors", "1", "Name", "Second");
        QComboBox combo;
        QListWidget list;
        LoadAuthorList(&combo);
        LoadAuthorList(&list);
        QCOMPARE(combo.count(), count);
        QCOMPARE(list.count(), count);
        QCOMPARE(combo.itemText(1), QString("Second"));
        QCOMPARE(list.item(1)->text(), QString("Second"));
        // AuthorProfileCount gives the same number the lists were filled with.
        QCOMPARE(AuthorProfileCount(), count);
        QCOMPARE(combo.itemText(0), platform::GetSetting("Authors", "0", "Name"));
        QVERIFY(!combo.itemText(0).isEmpty());
        // Profile 7 has an e-mail even in the row that lists three, so the defaults are written
        // for profiles beyond the stored number.
        QVERIFY(!platform::GetSetting("Authors", "7", "E-Mail 1").isEmpty());
        // Each entry names its profile by number, wherever it comes to stand.
        combo.insertItem(0, "Typed");
        // Each item's data is its profile number, so after "Typed" goes in at 0 the profile-1
        // entry, now at index 2, still reads 1, and the inserted item has no data.
        QCOMPARE(combo.itemData(2).toInt(), 1);
        QVERIFY(!combo.itemData(0).isValid());
        // In the list the last item's data is count - 1, as profiles are numbered from 0.
        QCOMPARE(list.item(count - 1)->data(Qt::UserRole).toInt(), count - 1);
    }

    void controlEnabledColour()
    {
        QLineEdit edit;
        // Disabling also sets the disabled Base colour to the application's active Button colour.
        SetControlEnabled(&edit, false);
        QVERIFY(!edit.isEnabled());
        QCOMPARE(edit.palette().color(QPalette::Disabled, QPalette::Base),
                 QApplication::palette().color(QPalette::Active, QPalette::Button));
        SetControlEnabled(&edit, true);
        QVERIFY(edit.isEnabled());
        // Enabling returns the active Base colour to the application's own.
        QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base),
                 QApplication::palette().color(QPalette::Active, QPalette::Base));
    }

    void controlHelpersPickTextAndListControls()
    {
        QDialog dlg;
        auto *txt = new RichTextBox(&dlg);
        txt->setObjectName("txtEdit");
        auto *rtb = new RichTextBox(&dlg);
        auto *combo = new QComboBox(&dlg);
        combo->setEditable(true);
        new QPushButton(&dlg);
        auto *list = new QListWidget(&dlg);
        auto *line = new QLineEdit(&dlg);
        // The expected helpers follow child creation order and leave out the push button and the
        // rich text box named txtEdit.
        const QList<QWidget *> expected = {rtb, combo, list, line};
        QList<FlatControlHelper *> helpers;
        AttachControlHelpers(helpers, &dlg);
        QList<QWidget *> attached;
        for (FlatControlHelper *h : helpers)
            attached << h->Control();
        QCOMPARE(attached, expected);
        // txt exists only to be skipped, so it is never read.
        Q_UNUSED(txt);
    }

    void windowsVersion_data()
    {
        QTest::addColumn<int>("platformId");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("version");
        // Platform id 1 with major 4 gives 98 for minor 10, and 95 for minor 0 and for minor 90.
        QTest::newRow("98") << 1 << 4 << 10 << 98;
        QTest::newRow("95") << 1 << 4 << 0 << 95;
        QTest::newRow("Me") << 1 << 4 << 90 << 95;
        // Id 2 gives 95 at major 4 and 0 at major 5; the other id tried gives 0.
        QTest::newRow("NT 4") << 2 << 4 << 0 << 95;
        QTest::newRow("2000") << 2 << 5 << 0 << 0;
        QTest::newRow("other") << 3 << 4 << 10 << 0;
    }
    void windowsVersion()
    {
        QFETCH(int, platformId);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, version);
        QCOMPARE(WindowsVersionFor(platformId, major, minor), version);
        // The test expects 0 from GetWindowsVersion on the machine running it.
        QCOMPARE(GetWindowsVersion(), 0);
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include compiles the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestModFunctions)
#include "tst_modfunctions.moc"
