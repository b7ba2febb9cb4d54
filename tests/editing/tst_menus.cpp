// The run-time menus: stored sets, the main menu's File and Window menus,
// emptying and refilling, and the item states.
#include <QTest>

#include "editing/modcommonmenus.h"
#include "frame/cmrufilelist.h"
#include "platform/popupmenu.h"
#include "testsupport.h"

using namespace modCommonMenus;

namespace {
// Captions (with their shortcut text) of the items directly under an item.
QStringList itemsUnder(const PopupMenu &m, int parent)
{
    // Items are numbered from 1 through Count() inclusive, and a parent of 0 selects the top-level
    // items, as baseMenu uses it; captions come back in index order, so every comparison built on
    // this helper also checks the order of the items.
    QStringList out;
    for (int i = 1; i <= m.Count(); ++i)
        if (m.ItemParent(i) == parent)
            out << m.Caption(i);
    return out;
}

// Same walk as itemsUnder but collecting keys; separators come back as empty strings, which is how
// the expected key lists in baseMenu mark them.
QStringList childKeys(const PopupMenu &m, int parent)
{
    QStringList out;
    for (int i = 1; i <= m.Count(); ++i)
        if (m.ItemParent(i) == parent)
            out << m.ItemKey(i);
    return out;
}

QStringList under(const PopupMenu &m, const QString &topKey)
{
    // Looks the top menu up by its key, so the tests name menus such as mnuFileTOP rather than
    // counting their positions among the top items.
    return itemsUnder(m, m.IndexForKey(topKey));
}

// The recent files as the main window hands them to BuildFileMenu.
QList<MainFrame::RecentFile> recentOf(const cMRUFileList &mru)
{
    // Pairs each MRU caption with its file in the list's own 1-based order; fileMenu relies on
    // that order, since files added as c, b, a come out with a first.
    QList<MainFrame::RecentFile> recent;
    for (int i = 1; i <= mru.FileCount(); ++i)
        recent.append({mru.MenuCaption(i), mru.file(i)});
    return recent;
}
} // namespace

class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }

    // Each row restores one stored set and checks a single item of it: count is the item total
    // after the restore, caption includes the tab-separated shortcut, icon is -1 for none, key is
    // empty for none, and parent is the caption of the item's parent, empty for a top-level item.
    void storedSets_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        // A separator may carry a title after its dash, as "-Insert Menu" at index 8, while a bare
        // "-", as at index 7 of the single-item set, has none; both report icon -1.
        QTest::newRow("main popup: undo") << "MainRTFPopup" << 21 << 1 << "&Undo\tCtrl+Z" << 3 << "" << "";
        QTest::newRow("main popup: titled separator") << "MainRTFPopup" << 21 << 8 << "-Insert Menu" << -1 << "" << "";
        QTest::newRow("main popup: own caption") << "MainRTFPopup" << 21 << 9
                                                 << "&Ad/Disad/Quirk/Power...\tCtrl+F1" << 14 << "" << "";
        QTest::newRow("main popup: edit line") << "MainRTFPopup" << 21 << 7 << "Edit &Line\tCtrl+L" << 28 << "" << "";
        QTest::newRow("main popup: comment") << "MainRTFPopup" << 21 << 21 << "&Comment" << 23 << "" << "";
        QTest::newRow("single: help") << "SingleItemRTFPopup" << 10 << 10 << "&Help\tF1" << 13 << "Help" << "";
        QTest::newRow("single: separator 7") << "SingleItemRTFPopup" << 10 << 7 << "-" << -1 << "" << "";
        QTest::newRow("mail: mail to") << "MailToRTFPopup" << 11 << 11 << "&Mail to" << 34 << "Help" << "";
        QTest::newRow("multi: edit line") << "MultiItemRTFPopup" << 10 << 7 << "Edit &Line\tCtrl+L" << 28 << "" << "";
        QTest::newRow("multi: delete") << "MultiItemRTFPopup" << 10 << 6 << "&Delete\tDel" << 7 << "" << "";
        // Default is the one set here with a nested item: "&DX" sits under "S&tat" and carries the
        // key "DX-".
        QTest::newRow("default: sub-item") << "Default" << 10 << 3 << "&DX" << -1 << "DX-" << "S&tat";
        QTest::newRow("default: functions") << "Default" << 10 << 10 << "&@Functions..." << -1 << "" << "";
        QTest::newRow("gives: point modifier") << "Gives" << 27 << 19 << "Give to all S&T-Based Skill Points"
                                               << -1 << "STSkillPoints" << "Po&int modifiers";
        QTest::newRow("gives: prerequisite") << "Gives" << 27 << 25 << "Give to Prerequisite" << 16 << "prereq" << "";
        QTest::newRow("gives2: level") << "Gives2" << 10 << 8 << "Give current item's level" << -1 << "%level" << "";
        QTest::newRow("gives3: prerequisite") << "Gives3" << 11 << 9 << "Upto to Prerequisite" << 16 << "prereq" << "";
        // In Needs the keys hold operator text such as " | ", ", " and "==", spaces included, so
        // the comparison is exact to the character.
        QTest::newRow("needs: or") << "Needs" << 26 << 14 << "Needs this O&R that" << -1 << " | "
                                   << "Log&ical Operators";
        QTest::newRow("needs: and") << "Needs" << 26 << 13 << "Needs this A&ND that" << -1 << ", "
                                    << "Log&ical Operators";
        QTest::newRow("needs: equal") << "Needs" << 26 << 20 << "Exactly equal to" << -1 << "=="
                                      << "Evaluation Operators";
        QTest::newRow("needs: group") << "Needs" << 26 << 5 << "Needs a &Group" << 19 << "GR:" << "";
        QTest::newRow("upto: lowest") << "Upto" << 12 << 10 << "Lo&west prere&quisite" << -1 << "lowprereq" << "";
        QTest::newRow("functions: no dots") << "Functions" << 9 << 9 << "&@Functions" << -1 << "" << "";
        QTest::newRow("pack mods") << "PackMods" << 2 << 2 << "Mod &Wizard..." << 20 << "" << "";
        QTest::newRow("toolbars") << "mnuTToolbars" << 2 << 2 << "&Wizards" << -1 << "mnuTTWizards" << "";
    }
    void storedSets()
    {
        QFETCH(QString, set);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(QString, key);
        QFETCH(QString, parent);
        PopupMenu m;
        // All sets are built once with a null owner; Restore then loads a set by name, and a false
        // result fails the row at once.
        BuildPopupMenus(m, nullptr);
        QVERIFY(m.Restore(set));
        QCOMPARE(m.Count(), count);
        QCOMPARE(m.Caption(index), caption);
        QCOMPARE(m.ItemIcon(index), icon);
        QCOMPARE(m.ItemKey(index), key);
        // A top-level item has parent 0, and the test expects Caption(0) to be empty, which is why
        // those rows give "" as parent.
        QCOMPARE(m.Caption(m.ItemParent(index)), parent);
        QVERIFY(m.Enabled(index));
        // The checked item comes back enabled in every set, and comes back checked only in the
        // toolbar set.
        QCOMPARE(m.Checked(index), set == QLatin1String("mnuTToolbars"));
    }

    // The four edit menus address Undo, Cut, Copy, Paste and Delete by number.
    void editItemsShareNumbers()
    {
        // One menu restores all four sets in turn, so each Restore must replace the previous set's
        // items; 1, 3, 4, 5 and 6 are the numbers popupStates addresses, and index 2 is left out
        // of the check.
        PopupMenu m;
        BuildPopupMenus(m, nullptr);
        for (const char *set : {"MainRTFPopup", "SingleItemRTFPopup", "MailToRTFPopup", "MultiItemRTFPopup"}) {
            QVERIFY(m.Restore(QString::fromLatin1(set)));
            QCOMPARE(m.Caption(1), QString("&Undo\tCtrl+Z"));
            QCOMPARE(m.Caption(3), QString("&Cut\tCtrl+X"));
            QCOMPARE(m.Caption(4), QString("C&opy\tCtrl+C"));
            QCOMPARE(m.Caption(5), QString("&Paste\tCtrl+V"));
            QCOMPARE(m.Caption(6), QString("&Delete\tDel"));
        }
    }

    void baseMenu()
    {
        PopupMenu m;
        // CreateBaseMenu both fills the menu and stores it as the set "BaseMenu"; File and Window
        // start with one placeholder item each, and the File and Window builds below produce their
        // full contents.
        CreateBaseMenu(m, nullptr);
        QVERIFY(m.IsStored("BaseMenu"));
        QCOMPARE(itemsUnder(m, 0), (QStringList{"&File", "&Edit", "&Insert", "&Tools", "&Window", "&Help"}));
        // The six top items' keys come back in the same order as TopMenuKeys(), which
        // clearAndRestore uses to visit each top menu.
        QCOMPARE(childKeys(m, 0), TopMenuKeys());
        QCOMPARE(under(m, "mnuFileTOP"), QStringList{"&New"});
        QCOMPARE(under(m, "mnuWindowTOP"), QStringList{"&Arrange"});
        // Empty keys in these lists are separators: Edit has eleven children, two of them
        // separators, a count fileMenu checks again after rebuilding File.
        QCOMPARE(childKeys(m, m.IndexForKey("mnuEditTOP")),
                 (QStringList{"E1", "", "E2", "E3", "E4", "E5", "E6", "E7", "", "E8", "E9"}));
        QCOMPARE(m.Caption(m.IndexForKey("E6")), QString("Edit &Line...\tCtrl+L"));
        QCOMPARE(m.ItemIcon(m.IndexForKey("E9")), 29);
        QCOMPARE(childKeys(m, m.IndexForKey("mnuInsertTOP")),
                 (QStringList{"I1", "I2", "I3", "I4", "I5", "I6", "I7", "", "I8", "I9", "", "I10", "I11"}));
        QCOMPARE(m.Caption(m.IndexForKey("I7")), QString("&Mod...\tCtrl+F11"));
        QCOMPARE(childKeys(m, m.IndexForKey("mnuToolsTOP")),
                 (QStringList{"mnuTToolbars", "T1", "T2", "T3", "T4", "", "T5", "T6"}));
        // Toolbars is the one submenu nested under another menu's item rather than under 0, and
        // both its entries start checked.
        QCOMPARE(childKeys(m, m.IndexForKey("mnuTToolbars")), (QStringList{"mnuTTDefault", "mnuTTWizards"}));
        QVERIFY(m.Checked(m.IndexForKey("mnuTTDefault")));
        QVERIFY(m.Checked(m.IndexForKey("mnuTTWizards")));
        QCOMPARE(childKeys(m, m.IndexForKey("mnuHelpTOP")),
                 (QStringList{"H1", "H2", "", "H3", "", "H4", "H5", "H6", "H7", "H8", "H9", "", "H10"}));
        QCOMPARE(m.ItemIcon(m.IndexForKey("H2")), 37);
        // Help item H2 carries icon 37, while H10 has no icon and reports -1.
        QCOMPARE(m.ItemIcon(m.IndexForKey("H10")), -1);
    }

    void fileMenu_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("keys");
        // Each File menu starts with these seven items, its second separator included; recent
        // files, if any, go between that separator and Exit, followed by one more separator.
        const QStringList head{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close\tCtrl+F4", "-",
                               "&Save\tCtrl+S", "Save &As...", "-"};
        const QStringList headKeys{"F1", "F2", "F3", "", "F4", "F5", ""};
        // With no recent files no extra separator appears, so Exit follows the head directly.
        QTest::newRow("no recent files") << QStringList{} << head + QStringList{"E&xit\tAlt+F4"}
                                         << headKeys + QStringList{"F6"};
        // The MRU list puts the latest addition first: c, b, a were added in that order, so a
        // becomes "&1" and c "&3", keyed RecentMenu1 to RecentMenu3.
        QTest::newRow("three recent files")
            << QStringList{"/d/c.tqx", "/d/b.tqx", "/d/a.tqx"}
            << head + QStringList{"&1 /d/a.tqx", "&2 /d/b.tqx", "&3 /d/c.tqx", "-", "E&xit\tAlt+F4"}
            << headKeys + QStringList{"RecentMenu1", "RecentMenu2", "RecentMenu3", "", "F6"};
        // "&" in a path is shown as it stands, not taken for an access key.
        QTest::newRow("ampersand in a path")
            << QStringList{"/d/R&D/a&&b.tqx"} << head + QStringList{"&1 /d/R&&D/a&&&&b.tqx", "-", "E&xit\tAlt+F4"}
            << headKeys + QStringList{"RecentMenu1", "", "F6"};
    }
    void fileMenu()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, keys);
        cMRUFileList mru;
        for (const QString &f : files)
            mru.AddFile(f);
        PopupMenu m;
        CreateBaseMenu(m, nullptr);
        BuildFileMenu(m, recentOf(mru));
        BuildFileMenu(m, recentOf(mru));     // rebuilt, not added to
        QCOMPARE(under(m, "mnuFileTOP"), captions);
        QCOMPARE(childKeys(m, m.IndexForKey("mnuFileTOP")), keys);
        // The other menus are untouched.
        QCOMPARE(under(m, "mnuEditTOP").size(), 11);
    }

    void windowMenu_data()
    {
        QTest::addColumn<int>("documents");
        QTest::addColumn<bool>("checker");
        QTest::addColumn<QStringList>("tail");      // items after "Syntax Checker Window"
        // With no documents the tail is empty, not even the separator before the document list
        // appears; the checker flag only sets the check of W7.
        QTest::newRow("none") << 0 << true << QStringList{};
        QStringList eight{"-"};
        // Entries are numbered "&1 Doc1" to "&8 Doc8"; nine and twelve documents both still show
        // eight, followed by a "&More Data Files..." item.
        for (int i = 1; i <= 8; ++i)
            eight << QString("&%1 Doc%1").arg(i);
        QTest::newRow("eight") << 8 << false << eight;
        QTest::newRow("nine") << 9 << true << eight + QStringList{"&More Data Files..."};
        QTest::newRow("twelve") << 12 << true << eight + QStringList{"&More Data Files..."};
    }
    void windowMenu()
    {
        QFETCH(int, documents);
        QFETCH(bool, checker);
        QFETCH(QStringList, tail);
        QList<WindowEntry> docs;
        // Each entry gets the caption Docn and the data 100 + n, and only n = 2 is marked, so D2's
        // data must read 102.
        for (int i = 1; i <= documents; ++i)
            docs.append({QString("Doc%1").arg(i), 100 + i, i == 2});
        PopupMenu m;
        CreateBaseMenu(m, nullptr);
        // The checker flag is passed straight through; row "eight" passes false to show that W7's
        // check follows it rather than staying on.
        BuildWindowMenu(m, docs, checker);
        const QStringList items = under(m, "mnuWindowTOP");
        const QStringList head{"Tile &Horizontally", "Tile &Vertically", "&Cascade", "&Arrange Icons", "-",
                               "&Previous Data File\tCtrl+Shift+F6", "&Next Data File\tCtrl+F6", "-",
                               "Syntax Checker Window"};
        QCOMPARE(items, head + tail);
        QCOMPARE(m.Checked(m.IndexForKey("W7")), checker);
        if (documents >= 2) {
            QCOMPARE(m.ItemData(m.IndexForKey("D2")), 102L);
            // The marked document, D2, is the one with icon 38 and a check; D1 has no check.
            QCOMPARE(m.ItemIcon(m.IndexForKey("D2")), 38);
            QVERIFY(m.Checked(m.IndexForKey("D2")));
            QVERIFY(!m.Checked(m.IndexForKey("D1")));
        }
        // The test treats an index above 0 as found: a D9 key exists only once there are more than
        // eight documents, even though only eight numbered entries are listed.
        QCOMPARE(m.IndexForKey("D9") > 0, documents > 8);
    }

    // Overlapping dialogs restore twice: each top menu still holds its items once.
    void clearAndRestore()
    {
        PopupMenu base;
        CreateBaseMenu(base, nullptr);
        PopupMenu m;
        CreateBaseMenu(m, nullptr);
        // Clearing keeps the six top items and removes everything under them.
        ClearMainMenus(m);
        QCOMPARE(itemsUnder(m, 0).size(), 6);
        for (const QString &key : TopMenuKeys())
            QVERIFY(under(m, key).isEmpty());
        RestoreMainMenus(m);
        // Restoring twice must not duplicate: each top menu again matches a freshly built base
        // menu, and equal Count() values show nothing extra was added anywhere, submenus included.
        RestoreMainMenus(m);
        for (const QString &key : TopMenuKeys())
            QCOMPARE(under(m, key), under(base, key));
        QCOMPARE(m.Count(), base.Count());
    }

    void mainMenuStates_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<long>("selStart");
        QTest::addColumn<long>("selLength");
        QTest::addColumn<long>("line");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("clipboard");
        // enabled states of Cut/Copy, Delete, Undo, Paste, and the Undo caption
        QTest::addColumn<QString>("states");
        // States read as Cut/Copy, Delete, Undo, Paste, then the Undo caption; without a document
        // all four are off and Undo reads "Can't Undo" even though modified is true.
        QTest::newRow("no document") << false << 0L << 0L << 0L << true << "x" << "---- Can't Undo";
        QTest::newRow("caret 9, 5 selected") << true << 9L << 5L << 0L << false << "" << "---- Can't Undo";
        QTest::newRow("caret 10, nothing selected") << true << 10L << 0L << 1L << false << "x"
                                                    << "-+-+ Can't Undo";
        QTest::newRow("selection on the third line") << true << 40L << 3L << 2L << true << ""
                                                     << "+++- Undo";
        QTest::newRow("clipboard, first line") << true << 3L << 0L << 0L << true << "x" << "--+- Undo";
        QTest::newRow("clipboard, later line") << true << 20L << 0L << 1L << false << "x"
                                               << "-+-+ Can't Undo";
    }
    void mainMenuStates()
    {
        QFETCH(bool, document);
        QFETCH(long, selStart);
        QFETCH(long, selLength);
        QFETCH(long, line);
        QFETCH(bool, modified);
        QFETCH(QString, clipboard);
        QFETCH(QString, states);
        PopupMenu m;
        CreateBaseMenu(m, nullptr);
        // File and Window are built first, with no recent files or documents, because the keyed
        // File and Window items checked below appear only after those builds.
        BuildFileMenu(m, {});
        BuildWindowMenu(m, {}, true);
        // The last field is the document's caption, which the Save item takes up as "Save TQX3".
        MenuStateInput in{document, selStart, selLength, line, modified, clipboard, "TQX3"};
        UpdateMainMenuStates(m, in);
        auto on = [&m](const char *key) { return m.Enabled(m.IndexForKey(key)) ? '+' : '-'; };
        // Cut and Copy always share a state, so the state string records E2 alone for both.
        QCOMPARE(on("E2"), on("E3"));
        const QString undo = m.Caption(m.IndexForKey("E1"));
        const QString got = QString() + on("E2") + on("E5") + on("E1") + on("E4") + ' '
                            + undo.section('\t', 0, 0);
        QCOMPARE(got, states);
        // Whatever caption the update gives Undo, the text after the tab stays "Ctrl+Z".
        QCOMPARE(undo.section('\t', 1), QString("Ctrl+Z"));
        // Document-wide items follow the document; the others stay enabled.
        for (const char *key : {"E6", "E7", "E8", "E9", "F3", "F4", "F5", "I1", "I6", "I11", "W1", "W6", "T6"})
            QCOMPARE(m.Enabled(m.IndexForKey(key)), document);
        // These stay enabled with or without a document, W7 included, whose check only the checker
        // flag sets.
        for (const char *key : {"F1", "F2", "F6", "T1", "T5", "W7", "H1", "H10"})
            QVERIFY(m.Enabled(m.IndexForKey(key)));
        // Save names the document only when there is one; the shortening of the caption itself is
        // covered by saveCaption.
        QCOMPARE(m.Caption(m.IndexForKey("F4")),
                 document ? QString("Save TQX3\tCtrl+S") : QString("Save\tCtrl+S"));
    }

    // A caption set by an update keeps the item's shortcut text, however
    // often the menu is updated, with or without a rebuild in between.
    void updatedCaptionsKeepTheirShortcut()
    {
        PopupMenu m;
        CreateBaseMenu(m, nullptr);
        BuildFileMenu(m, {});
        // Starts modified with a full path as caption, then a second update changes both; the
        // checks see only the second, so text set by the first update must not carry over.
        MenuStateInput in{true, 20, 0, 1, true, QString(), "/d/Mine.tqx"};
        UpdateMainMenuStates(m, in);
        in.caption = "TQX2";
        in.modified = false;
        UpdateMainMenuStates(m, in);
        QCOMPARE(m.Caption(m.IndexForKey("F4")), QString("Save TQX2\tCtrl+S"));
        QCOMPARE(m.Caption(m.IndexForKey("E1")), QString("Can't Undo\tCtrl+Z"));
        BuildFileMenu(m, {});
        // After rebuilding File, a default-constructed input must bring Save back to its plain
        // caption with the shortcut, as in the no-document row of saveCaption.
        UpdateMainMenuStates(m, MenuStateInput{});
        QCOMPARE(m.Caption(m.IndexForKey("F4")), QString("Save\tCtrl+S"));

        PopupMenu popup;
        BuildPopupMenus(popup, nullptr);
        popup.Restore("MainRTFPopup");
        // The popup keeps the shortcut too: updated first unmodified, since in.modified is false
        // by now, then modified, ending at "Undo\tCtrl+Z".
        UpdateMainPopupStates(popup, in);
        UpdateMainPopupStates(popup, {true, 20, 0, 1, true, QString(), "x"});
        QCOMPARE(popup.Caption(1), QString("Undo\tCtrl+Z"));
    }

    void popupStates_data()
    {
        QTest::addColumn<long>("selStart");
        QTest::addColumn<long>("selLength");
        QTest::addColumn<long>("line");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("states");     // Cut/Copy, Delete, Undo, Paste, Undo caption
        // Unlike the main menu, the popup turns Delete off when nothing is selected: the same
        // input gives "-+-+" there and "---+" here.
        QTest::newRow("caret 10, nothing selected") << 10L << 0L << 1L << false << "x" << "---+ Can't Undo";
        QTest::newRow("selection, modified") << 40L << 3L << 2L << true << "" << "+++- Undo";
        QTest::newRow("selection in the version line") << 2L << 5L << 0L << true << "x" << "--+- Undo";
    }
    void popupStates()
    {
        QFETCH(long, selStart);
        QFETCH(long, selLength);
        QFETCH(long, line);
        QFETCH(bool, modified);
        QFETCH(QString, clipboard);
        QFETCH(QString, states);
        PopupMenu m;
        BuildPopupMenus(m, nullptr);
        m.Restore("MainRTFPopup");
        // Every row has a document; popup items are addressed by number, 1 Undo, 3 Cut, 4 Copy, 5
        // Paste, 6 Delete, matching editItemsShareNumbers.
        UpdateMainPopupStates(m, {true, selStart, selLength, line, modified, clipboard, "x"});
        auto on = [&m](int i) { return m.Enabled(i) ? '+' : '-'; };
        QCOMPARE(on(3), on(4));
        QCOMPARE(QString() + on(3) + on(6) + on(1) + on(5) + ' ' + m.Caption(1).section('\t', 0, 0), states);
        // Items 7, 9, 17, 20 and 21 stay enabled in every row; in this set 7 is Edit Line, 9 the
        // Ad/Disad/Quirk/Power item and 21 Comment.
        for (int i : {7, 9, 17, 20, 21})
            QVERIFY(m.Enabled(i));
    }

    void saveCaption_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        // Without a document the caption is plain "Save" whatever text is given.
        QTest::newRow("none") << false << "" << "Save";
        QTest::newRow("new document") << true << "TQX3" << "Save TQX3";
        // Only the part after the last slash or backslash is kept, and a name without a separator,
        // such as tqx1, stays as it is whatever its case.
        QTest::newRow("windows path") << true << "C:\\Data\\Mine.tqx" << "Save Mine.tqx";
        QTest::newRow("path") << true << "/home/a/TQX.tqx" << "Save TQX.tqx";
        QTest::newRow("lower-case tqx is a name") << true << "tqx1" << "Save tqx1";
        // An ampersand in the name is doubled so it shows rather than marking an access key: "a &
        // b.tqx" becomes "a && b.tqx", and the "R&D" folder goes with the rest of the path.
        QTest::newRow("ampersand in the name") << true << "/home/R&D/a & b.tqx" << "Save a && b.tqx";
    }
    void saveCaption()
    {
        QFETCH(bool, document);
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(SaveCaption(document, caption), expected);
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
