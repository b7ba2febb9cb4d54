// PopupMenu: numbering, keys, sub-menus, store/restore, choosing.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "platform/popupmenu.h"
#include "platform/vbimagelist.h"
#include "testsupport.h"

class tst_PopupMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    // The chooser is static, so each test resets it afterwards; a row's scripted answer must not
    // carry over into tests that show a real menu.
    void cleanup() { PopupMenu::SetChooser({}); }

    void indexesCountEveryItem();
    void clearSubItemsRemovesTheWholeSubtree();
    void storeAndRestoreAreDeepCopies();
    void restoreOfUnknownNameLeavesEmptySet();
    void outOfRangeIndexesAnswerNothing();
    void shownMenuMirrorsTheModel();
    void choosingRaisesClick_data();
    void choosingRaisesClick();
    void shownMenuAnswersTheChosenIndex();
    void tooWideLabelsLoseTheirMiddle_data();
    void tooWideLabelsLoseTheirMiddle();
    void titledSeparatorShowsItsWholeTitle();
};

// A small main menu: File with two items, Tools with a sub-menu of two.
static void buildMenu(PopupMenu &m)
{
    // Judging by the checks below, the arguments are: caption, then data, then parent index (0 for
    // top level), then icon, checked, enabled and key. AddItem returns the new item's index,
    // counted from 1, as noted at the end of each line.
    const int file = m.AddItem("&File", "", 0, 0, -1, false, true, "mnuFileTOP");   // 1
    m.AddItem("&New\tCtrl+N", "", 0, file, 0, false, true, "F1");                  // 2
    // A caption of "-" adds a plain separator; "-Keywords" adds a titled separator whose title is
    // the text after the dash.
    m.AddItem("-", "", 0, file);                                                    // 3
    const int tools = m.AddItem("&Tools", "", 0, 0, -1, false, true, "mnuToolsTOP"); // 4
    const int bars = m.AddItem("&Toolbars", "", 0, tools, -1, false, true, "mnuTToolbars"); // 5
    m.AddItem("&Default", "", 0, bars, -1, true, true, "mnuTTDefault");            // 6
    m.AddItem("&Wizards", "", 0, bars, -1, true, true, "mnuTTWizards");            // 7
    m.AddItem("-Keywords", "", 0, tools);                                           // 8
    m.AddItem("Pre&ferences...", "", 42, tools, 9, false, false, "T1");             // 9
}

void tst_PopupMenu::indexesCountEveryItem()
{
    PopupMenu m;
    buildMenu(m);
    QCOMPARE(m.Count(), 9);
    QCOMPARE(m.IndexForKey("mnuTTWizards"), 7);
    QCOMPARE(m.IndexForKey("T1"), 9);
    // An unknown key answers 0, which is never the index of an item.
    QCOMPARE(m.IndexForKey("nothing"), 0);
    QCOMPARE(m.ItemData(9), 42L);
    QCOMPARE(m.ItemKey(2), QString("F1"));
    QCOMPARE(m.Caption(2), QString("&New\tCtrl+N"));
    QVERIFY(m.Checked(6));
    QVERIFY(!m.Enabled(9));
    QCOMPARE(m.ItemParent(6), 5);
    // Clear restarts the numbering, so the next item added is 1 again.
    m.Clear();
    QCOMPARE(m.AddItem("again"), 1);
}

void tst_PopupMenu::clearSubItemsRemovesTheWholeSubtree()
{
    PopupMenu m;
    buildMenu(m);
    // Removes everything under Tools, items 5 to 9 (nine minus five leaves four); Tools itself
    // stays, with no sub-items.
    m.ClearSubItems("mnuToolsTOP");
    QCOMPARE(m.Count(), 4);
    QCOMPARE(m.IndexForKey("mnuToolsTOP"), 4);
    QCOMPARE(m.IndexForKey("mnuTTDefault"), 0);
    QVERIFY(!m.HasSubItems(4));
    // Items after a removed subtree are numbered again and keep their parent.
    m.Restore("none");
    buildMenu(m);
    // Removing New and its separator (2 and 3) moves every later item down by two: Tools 4→2,
    // Default 6→4. The parent indexes stored in items are renumbered as well.
    m.ClearSubItems(1);
    QCOMPARE(m.Count(), 7);
    QCOMPARE(m.IndexForKey("mnuToolsTOP"), 2);
    QCOMPARE(m.IndexForKey("mnuTTDefault"), 4);
    QCOMPARE(m.ItemParent(4), m.IndexForKey("mnuTToolbars"));
    QCOMPARE(m.ItemParent(m.IndexForKey("T1")), 2);
    // New sub-items are appended and shown under their parent.
    const int n = m.AddItem("&Open...", "", 0, 1, 1, false, true, "F2");
    QCOMPARE(n, 8);
    QCOMPARE(m.ItemParent(n), 1);
}

void tst_PopupMenu::storeAndRestoreAreDeepCopies()
{
    PopupMenu m;
    buildMenu(m);
    // Store keeps a copy under the name; the current set is left in place, as the next check
    // shows.
    m.Store("BaseMenu");
    QCOMPARE(m.Count(), 9);                        // the current set stays
    // Edits made after Store do not reach the stored copy, as the restore below shows.
    m.setCaption(2, "changed");
    m.setEnabled(2, false);
    m.Clear();
    m.AddItem("&Undo\tCtrl+Z", "", 0, 0, 3);
    m.Store("Edit");
    QVERIFY(m.Restore("BaseMenu"));
    QCOMPARE(m.Count(), 9);
    QCOMPARE(m.Caption(2), QString("&New\tCtrl+N"));
    QVERIFY(m.Enabled(2));
    // Restore hands out a copy: this change is lost when BaseMenu is restored again.
    m.setChecked(6, false);                        // changes the copy only
    QVERIFY(m.Restore("BaseMenu"));
    QVERIFY(m.Checked(6));
    QVERIFY(m.Restore("Edit"));
    QCOMPARE(m.Count(), 1);
    QCOMPARE(m.ItemIcon(1), 3);
}

void tst_PopupMenu::restoreOfUnknownNameLeavesEmptySet()
{
    PopupMenu m;
    buildMenu(m);
    QVERIFY(!m.Restore("Nope"));
    QCOMPARE(m.Count(), 0);
    // With no items there is nothing to choose, so showing the menu answers 0.
    QCOMPARE(m.ShowPopupMenu(0, 0), 0);
}

void tst_PopupMenu::outOfRangeIndexesAnswerNothing()
{
    PopupMenu m;
    buildMenu(m);
    // 0, -1 and 10 (one past Count) are all out of range: getters answer empty or false, and
    // setEnabled and ClearSubItems change nothing.
    for (int i : {0, -1, 10}) {
        QCOMPARE(m.ItemKey(i), QString());
        QCOMPARE(m.Caption(i), QString());
        QVERIFY(!m.Enabled(i));
        m.setEnabled(i, true);
        m.ClearSubItems(i);
    }
    QCOMPARE(m.Count(), 9);
    m.ClearSubItems(QString("missing key"));
    QCOMPARE(m.Count(), 9);
}

void tst_PopupMenu::shownMenuMirrorsTheModel()
{
    vbImageList icons;
    // Item 9 asks for icon 9, so the list must hold the main icons for the created action to get
    // one.
    QVERIFY(icons.AddImagesFromBitmap(vbImageList::MainIcons) >= 50);
    PopupMenu m;
    m.setImageList(&icons);
    buildMenu(m);
    // CreateMenu(0) builds a QMenu from the top-level items, File and Tools; the unique_ptr
    // deletes it afterwards.
    std::unique_ptr<QMenu> top(m.CreateMenu(0));
    QCOMPARE(top->actions().size(), 2);
    QMenu *tools = top->actions().at(1)->menu();
    QVERIFY(tools);
    const QList<QAction *> a = tools->actions();
    QCOMPARE(a.size(), 3);
    QVERIFY(a[0]->menu());                         // Toolbars opens a sub-menu
    QCOMPARE(a[0]->menu()->actions().size(), 2);
    QVERIFY(a[0]->menu()->actions().at(0)->isChecked());
    QVERIFY(a[1]->isSeparator());                  // titled separator
    QCOMPARE(a[1]->text(), QString("Keywords"));
    // Each action carries its item's index as data, which is how a chosen action maps back to an
    // item.
    QCOMPARE(a[2]->data().toInt(), 9);
    QVERIFY(!a[2]->isEnabled());
    QVERIFY(!a[2]->icon().isNull());
    QMenu *file = top->actions().at(0)->menu();
    QCOMPARE(file->actions().at(0)->text(), QString("&New\tCtrl+N"));
    QVERIFY(file->actions().at(1)->isSeparator());
}

// Only an enabled item with no sub-menu is answered and raises Click; separators, titled
// separators, disabled items, sub-menu parents and a choice of 0 all answer 0.
void tst_PopupMenu::choosingRaisesClick_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain item") << 2 << 2;
    QTest::newRow("checked sub-item") << 7 << 7;
    QTest::newRow("nothing chosen") << 0 << 0;
    QTest::newRow("separator") << 3 << 0;
    QTest::newRow("titled separator") << 8 << 0;
    QTest::newRow("disabled item") << 9 << 0;
    QTest::newRow("sub-menu parent") << 5 << 0;
}

void tst_PopupMenu::choosingRaisesClick()
{
    QFETCH(int, choice);
    QFETCH(int, expected);
    PopupMenu m;
    buildMenu(m);
    QSignalSpy clicks(&m, &PopupMenu::Click);
    // The chooser replaces the real menu and returns the index of the chosen item.
    PopupMenu::SetChooser([choice](const PopupMenu &, int) { return choice; });
    QCOMPARE(m.ShowPopupMenu(150, 150, 0, 0, 0, 0, -1), expected);
    QCOMPARE(clicks.size(), expected ? 1 : 0);
    if (expected)
        QCOMPARE(clicks.at(0).at(0).toInt(), expected);
}

void tst_PopupMenu::shownMenuAnswersTheChosenIndex()
{
    // Through a real QMenu: pick "Wizards" in Tools > Toolbars with the keyboard.
    PopupMenu m;
    buildMenu(m);
    QWidget owner;
    owner.resize(200, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    m.setHWndOwner(&owner);
    QSignalSpy clicks(&m, &PopupMenu::Click);
    // The items above Wizards: Tools, then Toolbars.
    QStringList way;
    // Walks up from Wizards through its parents until index 0 (top level), collecting Toolbars and
    // then Tools.
    for (int i = m.ItemParent(m.IndexForKey("mnuTTWizards")); i > 0; i = m.ItemParent(i))
        way << m.Caption(i);
    QCOMPARE(way, (QStringList{"&Toolbars", "&Tools"}));
    bool found = false;
    // Runs on each poll. When the open popup holds Wizards, it makes it current and presses
    // Return. Otherwise it opens the next sub-menu on the way with Right and waits for the next
    // poll to see it open. When neither applies, it closes the popup so ShowPopupMenu returns.
    auto pick = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction *a : menu->actions())
            if (a->data().toInt() == m.IndexForKey("mnuTTWizards")) {
                found = true;
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return true;
            }
        for (QAction *a : menu->actions())
            if (a->menu() && way.contains(a->text())) {     // open the way down
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Right);
                return false;
            }
        menu->close();
        return true;
    };
    // Polls from the menu's own event loop until the item is chosen.
    QTimer poll;
    // ShowPopupMenu blocks in the menu's own event loop, and this timer fires inside that loop.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (pick())
            poll.stop();
    });
    poll.start(20);
    // Closing the open popup after five seconds makes ShowPopupMenu return even when pick never
    // finds its way.
    QTimer::singleShot(5000, &poll, [&] {          // never hang the run
        poll.stop();
        if (QWidget *w = QApplication::activePopupWidget())
            w->close();
    });
    const int chosen = m.ShowPopupMenu(75, 75);
    QVERIFY(found);
    // 7 is Wizards' index in buildMenu.
    QCOMPARE(chosen, 7);
    QCOMPARE(clicks.size(), 1);
}


void tst_PopupMenu::tooWideLabelsLoseTheirMiddle_data()
{
    QTest::addColumn<QString>("caption");   // the item's caption as added
    // head is what is shown of the caption before its access key is processed away: "&1 " shows "1
    // ".
    QTest::addColumn<QString>("head");      // shown whole at the start
    QTest::addColumn<QString>("whole");     // the rest as shown unshortened
    QTest::addColumn<QString>("end");       // shown whole at the end of the label
    QTest::addColumn<QString>("shortcut");
    // Each of the 30 segments holds a single "&" and a doubled "&&", so many of the widths below
    // would cut near a pair.
    QString path = QStringLiteral("/data");
    for (int i = 0; i < 30; ++i)
        path += QStringLiteral("/R&D&&%1").arg(i);
    path += QStringLiteral("/end.tqx");
    QTest::newRow("recent file, ampersands everywhere")
        << "&1 " + PopupMenu::Literal(path) << "1 " << path << "/end.tqx" << "";
    // 80 repetitions of "word " make the label far too wide for any width tried.
    const QString words = QString("word ").repeated(80) + "last";
    QTest::newRow("access key inside, shortcut")
        << "Open &Recent " + words + "\tCtrl+R" << "Open Recent " << words << "last" << "Ctrl+R";
    QTest::newRow("no access key") << PopupMenu::Literal(path) << "" << path << "/end.tqx" << "";
}

void tst_PopupMenu::tooWideLabelsLoseTheirMiddle()
{
    QFETCH(QString, caption);
    QFETCH(QString, head);
    QFETCH(QString, whole);
    QFETCH(QString, end);
    QFETCH(QString, shortcut);
    PopupMenu m;
    m.AddItem("&New\tCtrl+N");
    m.AddItem(caption);
    // Every width moves the cut: none may fall inside a "&&".
    for (int width = 280; width < 330; ++width) {
        std::unique_ptr<QMenu> menu(m.CreateMenu(0));
        PopupMenu::FitToWidth(menu.get(), width);
        // The fitted menu must fit within the width it was given.
        QVERIFY2(menu->sizeHint().width() <= width, qPrintable(QString::number(width)));
        // The short first item is left as it was.
        QCOMPARE(menu->actions().at(0)->text(), QString("&New\tCtrl+N"));
        const QString text = menu->actions().at(1)->text();
        // The shortcut after the tab is kept whole.
        QCOMPARE(text.section('\t', 1), shortcut);
        int keys = 0;
        // keys counts the access keys still in the label: exactly one when the caption had one and
        // none otherwise, so the cut has left no stray single "&".
        const QString shown = testsupport::ShownMenuLabel(text, &keys);
        QCOMPARE(keys, head.isEmpty() ? 0 : 1);
        QVERIFY2(shown.startsWith(head), qPrintable(shown));
        const QString rest = shown.mid(head.size());
        // An ellipsis marks the cut; cut > 0 means some of the text after the head is shown before
        // it.
        const qsizetype cut = rest.indexOf(QChar(0x2026));
        QVERIFY2(cut > 0, qPrintable(shown));
        QVERIFY2(whole.startsWith(rest.left(cut)), qPrintable(shown));
        // The text before the ellipsis must be a start of whole, and the text after it an end of
        // whole that finishes with end.
        QVERIFY2(whole.endsWith(rest.mid(cut + 1)) && rest.endsWith(end), qPrintable(shown));
    }
    // Room enough: nothing changes.
    std::unique_ptr<QMenu> menu(m.CreateMenu(0));
    // Given its own preferred width, the menu leaves the caption unchanged.
    PopupMenu::FitToWidth(menu.get(), menu->sizeHint().width());
    QCOMPARE(menu->actions().at(1)->text(), caption);
}

void tst_PopupMenu::titledSeparatorShowsItsWholeTitle()
{
    // A title longer than every item: QMenu gave it the items' width and it
    // read "@Functions: Right hand side onl". The style draws it 5 pixels in
    // from each end of its row.
    PopupMenu m;
    const QString title = QStringLiteral("@Functions: Right hand side only");
    m.AddItem(QStringLiteral("Name"));
    m.AddItem(QLatin1Char('-') + title);
    m.AddItem(QStringLiteral("Amount"));
    std::unique_ptr<QMenu> menu(m.CreateMenu(0));
    QAction *section = menu->actions().value(1);
    QVERIFY(section && section->isSeparator());
    QCOMPARE(section->text(), title);
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    // Ten pixels more than the title itself: five are drawn in from each end of the row.
    const int need = menu->fontMetrics().horizontalAdvance(title) + 10;
    QVERIFY2(menu->actionGeometry(section).width() >= need,
             qPrintable(QStringLiteral("%1 < %2").arg(menu->actionGeometry(section).width()).arg(need)));
    // The section's right end lies inside the menu window, so the window's edge does not clip the
    // title.
    QVERIFY(menu->geometry().contains(menu->mapToGlobal(menu->actionGeometry(section).topRight())));
}

QTEST_MAIN(tst_PopupMenu)
#include "tst_popupmenu.moc"
