// The control library: tab events, grid addressing, toolbar positions, the
// menu bar, rebar bands, status panels, colour list, progress bar.
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "platform/resstrings.h"
#include "platform/vbimagelist.h"
#include "platform/vbodcombolist.h"
#include "platform/vbprogressbar.h"
#include "platform/vbrebar.h"
#include "platform/vbsgrid.h"
#include "platform/vbstatusbar.h"
#include "platform/vbtabcontrol.h"
#include "platform/vbtoolbar.h"
#include "testsupport.h"

// The slots drive each control through its public calls and check the values it reports and the
// signals it emits; the tab control, grid, toolbars and status bar are given m_icons as their
// image list.
class tst_Controls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tabEventOrder_data();
    void tabEventOrder();
    void gridAddressing();
    void gridSelectionAndEdit();
    void gridGeometry();
    void toolbarPositionsCountSeparators();
    void toolbarEvents();
    void rebarBands();
    void statusPanels();
    void colourList_data();
    void colourList();
    void progress_data();
    void progress();

private:
    // Filled once in initTestCase and passed by pointer to controls that are locals of the slots,
    // so it outlives all of them.
    vbImageList m_icons;
};

void tst_Controls::initTestCase()
{
    testsupport::UseTemporarySettings();
    // Loads the icons that later slots refer to by index, such as tab images 9 to 11, grid icon 38
    // and status icon 2.
    m_icons.AddImagesFromBitmap(vbImageList::MainIcons);
}

void tst_Controls::tabEventOrder_data()
{
    // Rows give how the tab is chosen (by code, by a mouse click on a tab, or by the Right arrow
    // key) and the expected event log; "before:N" records the tab still selected when
    // BeforeTabClick fires, and "click:N" records the tab TabClick reports.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("events");
    // Going from tab 1 to tab 3 by code reports the old tab first and the new one second.
    QTest::newRow("code selects another") << "code" << 3 << QStringList{"before:1", "click:3"};
    // Selecting the already selected tab by code still raises TabClick, but no BeforeTabClick; a
    // mouse click on it raises nothing at all.
    QTest::newRow("code selects the same") << "code" << 1 << QStringList{"click:1"};
    // There are only three tabs, so tab 9 raises nothing.
    QTest::newRow("code out of range") << "code" << 9 << QStringList{};
    QTest::newRow("user clicks another") << "mouse" << 2 << QStringList{"before:1", "click:2"};
    QTest::newRow("user clicks the same") << "mouse" << 1 << QStringList{};
    // On the "key" path the tab column is not used; the Right arrow from tab 1 is expected to
    // reach tab 2.
    QTest::newRow("keyboard") << "key" << 2 << QStringList{"before:1", "click:2"};
}

void tst_Controls::tabEventOrder()
{
    QFETCH(QString, how);
    QFETCH(int, tab);
    QFETCH(QStringList, events);
    vbTabControl tabs;
    tabs.setImageList(&m_icons);
    QStringList seen;
    connect(&tabs, &vbTabControl::BeforeTabClick, this,
            [&] { seen << "before:" + QString::number(tabs.SelectedTab()); });
    // The selection must already be updated when TabClick fires, so SelectedTab equals the
    // reported tab inside the handler.
    connect(&tabs, &vbTabControl::TabClick, this, [&](int t) {
        QCOMPARE(tabs.SelectedTab(), t);
        seen << "click:" + QString::number(t);
    });
    // Tabs are numbered from 1, and the first tab added becomes the selected one.
    QCOMPARE(tabs.AddTab("General", 9), 1);
    tabs.AddTab("Program Paths", 10);
    tabs.AddTab("Edit Author Profiles", 11);
    QCOMPARE(tabs.SelectedTab(), 1);
    QVERIFY(seen.isEmpty());                      // adding raises nothing
    QCOMPARE(tabs.TabCaption(2), QString("Program Paths"));
    if (how == "code") {
        tabs.setSelectedTab(tab);
    } else if (how == "mouse") {
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // tabRect takes a zero-based index, so tab N is clicked at the centre of tabRect(N - 1);
        // for example, tab 2 uses tabRect(1).
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab - 1).center());
    } else {
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        tabs.setFocus();
        QTest::keyClick(&tabs, Qt::Key_Right);
    }
    QCOMPARE(seen, events);
}

void tst_Controls::gridAddressing()
{
    vbSGrid grid;
    grid.setImageList(&m_icons);
    // Columns are numbered from 1, and AddColumn returns the new column's number; the last
    // argument is the width.
    QCOMPARE(grid.AddColumn("Name", "Authors", 0, -1, 113), 1);
    QCOMPARE(grid.AddColumn("E-Mail 1", "E-Mail #1", 0, -1, 100), 2);
    QCOMPARE(grid.Columns(), 2);
    QCOMPARE(grid.ColumnKey(2), QString("E-Mail 1"));
    QCOMPARE(grid.ColumnIndex("Name"), 1);
    // An unknown key gives column 0, not -1.
    QCOMPARE(grid.ColumnIndex("none"), 0);
    grid.setRows(2);
    grid.setCellText(1, 1, "first");
    grid.setCellText(2, 2, "second");
    QCOMPARE(grid.AddRow(), 3);                   // appended
    grid.setCellText(3, 1, "third");
    // Inserting at row 1 moves every row down by one: "first" goes from (1,1) to (2,1), "second"
    // from (2,2) to (3,2), and "third" from (3,1) to (4,1).
    QCOMPARE(grid.AddRow(1), 1);                  // inserted before row 1
    QCOMPARE(grid.Rows(), 4);
    QCOMPARE(grid.CellText(2, 1), QString("first"));
    QCOMPARE(grid.CellText(3, 2), QString("second"));
    QCOMPARE(grid.CellText(1, 1), QString());
    // Removing row 2, which holds "first", moves the rows back up, so "second" is at row 2 again
    // and "third" is at row 3.
    grid.RemoveRow(2);
    QCOMPARE(grid.CellText(2, 2), QString("second"));
    QCOMPARE(grid.CellText(3, 1), QString("third"));
    // Out of range: nothing read, nothing written, nothing breaks.
    grid.setCellText(0, 1, "x");
    grid.setCellText(9, 1, "x");
    QCOMPARE(grid.CellText(9, 1), QString());
    // Column 3 is past the two columns, so it reads as empty.
    QCOMPARE(grid.CellText(1, 3), QString());
    grid.setCellBackColor(2, 1, QColor(0, 255, 255));
    QCOMPARE(grid.CellBackColor(2, 1), QColor(0, 255, 255));
    // A cell that was never coloured reports an invalid QColor, and a cell with no icon reports
    // -1.
    QVERIFY(!grid.CellBackColor(2, 2).isValid());
    grid.setCellIcon(3, 1, 38);
    QCOMPARE(grid.CellIcon(3, 1), 38);
    QCOMPARE(grid.CellIcon(2, 1), -1);
    grid.setRowHeight(2, grid.RowHeight(2) + 2);
    // RowHeight counts rows from 1, while rowHeight(1) is the zero-based height of the same row,
    // so both calls read grid row 2.
    QCOMPARE(grid.RowHeight(2), grid.rowHeight(1));
    // Clear removes the rows but keeps the column definitions.
    grid.Clear();
    QCOMPARE(grid.Rows(), 0);
    QCOMPARE(grid.Columns(), 2);
}

void tst_Controls::gridSelectionAndEdit()
{
    vbSGrid grid;
    grid.AddColumn("Files", "Files", 0, -1, 300);
    grid.setRows(3);
    // Row 0 and column 0 mean nothing is selected yet.
    QCOMPARE(grid.SelectedRow(), 0);
    QCOMPARE(grid.SelectedCol(), 0);
    QSignalSpy changes(&grid, &vbSGrid::SelectionChange);
    QSignalSpy edits(&grid, &vbSGrid::RequestEdit);
    QSignalSpy hides(&grid, &vbSGrid::HideEditor);
    grid.setCellSelected(2, 1, true);
    QCOMPARE(changes.size(), 1);
    // SelectionChange carries the row and the column, in that order.
    QCOMPARE(changes[0], (QList<QVariant>{2, 1}));
    QCOMPARE(grid.SelectedRow(), 2);
    QVERIFY(grid.CellSelected(2, 1));
    QVERIFY(!grid.CellSelected(1, 1));

    grid.EndEdit();                               // nothing open: no event
    QCOMPARE(hides.size(), 0);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    // F2 asks to edit the selected cell (2,1) through RequestEdit and puts the grid into editing
    // mode.
    QTest::keyClick(&grid, Qt::Key_F2);
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits[0], (QList<QVariant>{2, 1}));
    QVERIFY(grid.Editing());
    grid.setCellSelected(3, 1, true);             // moving on closes the edit
    QCOMPARE(hides.size(), 1);
    QVERIFY(!grid.Editing());

    grid.setMultiSelect(true);
    grid.setCellSelected(1, 1, true);
    QVERIFY(grid.CellSelected(1, 1) && grid.CellSelected(3, 1));
}

void tst_Controls::gridGeometry()
{
    vbSGrid grid;
    grid.AddColumn("A", "A", 0, -1, 80);
    grid.AddColumn("B", "B", 0, -1, 90);
    grid.setRows(4);
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    int left = 0, top = 0, width = 0, height = 0;
    // CellBoundary fills in the cell's left, top, width and height and returns true; the width of
    // column 2 is the 90 given to AddColumn.
    QVERIFY(grid.CellBoundary(3, 2, left, top, width, height));
    QCOMPARE(width, 90);
    int row = 0, col = 0;
    // The centre of cell (3,2) maps back to row 3 and column 2, while (290, 190) lies beyond the
    // 80 + 90 px of columns and is expected to hit no cell; row 5 of 4 has no boundary.
    QVERIFY(grid.CellFromPoint(left + width / 2, top + height / 2, row, col));
    QCOMPARE(row, 3);
    QCOMPARE(col, 2);
    QVERIFY(!grid.CellFromPoint(290, 190, row, col));
    QVERIFY(!grid.CellBoundary(5, 1, left, top, width, height));
}

void tst_Controls::toolbarPositionsCountSeparators()
{
    // The Default toolbar as the main window builds it: the buttons in image
    // order, then separators inserted before the listed positions.
    vbToolbar bar;
    bar.setImageList(&m_icons);
    bar.setToolbarStyle(2);
    bar.CreateToolbar(16);
    // Resource 100 is a comma list of image numbers n. Each button gets image n and the caption
    // resource 1000 + n with a NUL character appended. Resource 101 then lists the positions where
    // separators are inserted.
    for (const QString &n : platform::LoadResString(100).split(','))
        bar.AddButton(platform::LoadResString(1000 + n.toInt()) + QChar(0), n.toInt());
    for (const QString &p : platform::LoadResString(101).split(','))
        bar.AddButton("", -1, p.toInt(), 0, "", vbToolbar::CTBSeparator);
    // Positions are zero-based: 19 items, of which 5 are separators at the listed positions,
    // leaving 14 buttons.
    QCOMPARE(bar.ButtonCount(), 19);
    const QList<int> separators{3, 5, 10, 12, 17};
    for (int i = 0; i < bar.ButtonCount(); ++i)
        QCOMPARE(bar.IsSeparator(i), separators.contains(i));
    // These positions are counted after the separators were inserted, so they check that buttons
    // moved along with the insertions.
    QCOMPARE(bar.ButtonToolTip(4), QString("Undo (Ctrl+Z)"));
    QCOMPARE(bar.ButtonToolTip(9), QString("Delete (Del)"));
    QCOMPARE(bar.ButtonToolTip(18), QString("Help (F1)"));
    QCOMPARE(bar.ButtonImage(11), 8);
    QVERIFY(!bar.ButtonAction(18)->icon().isNull());
    QVERIFY(bar.ToolbarWidth() > 0 && bar.ToolbarHeight() > 0);
}

void tst_Controls::toolbarEvents()
{
    vbToolbar bar;
    bar.setImageList(&m_icons);
    // Layout: "New" at position 0, a separator appended at position 1 (given -1 as its position),
    // and "Open" at position 2.
    bar.AddButton("New", 0);
    bar.AddButton("", -1, -1, 0, "", vbToolbar::CTBSeparator);
    bar.AddButton("Open", 1);
    QSignalSpy clicks(&bar, &vbToolbar::ButtonClick);
    QSignalSpy ups(&bar, &vbToolbar::MouseUp);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // widgetForAction gives the button widget behind position 2, which is used as the target of
    // the clicks.
    QWidget *open = bar.widgetForAction(bar.ButtonAction(2));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks[0][0].toInt(), 2);
    bar.setButtonEnabled(2, false);
    QVERIFY(!bar.ButtonEnabled(2));
    QTest::mouseClick(open, Qt::LeftButton);
    // A click on the disabled button raises no ButtonClick.
    QCOMPARE(clicks.size(), 1);
    // A release is reported once, in bar coordinates, on a disabled button
    // and on a separator too.
    ups.clear();
    QTest::mouseRelease(open, Qt::RightButton, Qt::ShiftModifier, QPoint(3, 4));
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.last()[0].toInt(), 2);
    // For a right-button release with Shift on position 2, the first two arguments are expected to
    // be 2 and 1. The third is the widget-local x of 3 shifted by open->x() into bar coordinates.
    QCOMPARE(ups.last()[1].toInt(), 1);
    QCOMPARE(ups.last()[2].toInt(), open->x() + 3);
    bar.setButtonEnabled(2, true);
    QTest::mouseRelease(open, Qt::RightButton, {}, QPoint(3, 4));
    QCOMPARE(ups.size(), 2);
    // Position 1 is the separator; a release on it is counted as well.
    QTest::mouseRelease(bar.widgetForAction(bar.ButtonAction(1)), Qt::RightButton);
    QCOMPARE(ups.size(), 3);
}

void tst_Controls::rebarBands()
{
    QMainWindow window;
    window.resize(600, 400);
    vbReBar rebar;
    rebar.CreateRebar(&window);
    QSignalSpy heights(&rebar, &vbReBar::HeightChanged);
    auto *menuBar = new vbToolbar(&window);
    menuBar->AddButton("x", 0);
    auto *defaultBar = new vbToolbar(&window);
    defaultBar->AddButton("y", 1);
    auto *wizards = new vbToolbar(&window);
    wizards->AddButton("z", 2);
    // Bands are numbered from 0, unlike tabs, grid rows and panels.
    QCOMPARE(rebar.AddBand(menuBar, "", true, false, "A0"), 0);
    QCOMPARE(rebar.AddBand(defaultBar, "", false, false, "A1"), 1);   // same row
    QCOMPARE(rebar.AddBand(wizards, "", true, false, "A2"), 2);       // next row
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(rebar.BandIndexForKey("A2"), 2);
    QCOMPARE(rebar.BandIndexForKey("nope"), -1);
    int l0, t0, l1, t1, l2, t2;
    // The condition requires band 1 to sit to the right of band 0 once the window is laid out,
    // which shows both share a row.
    TRY_VERIFY(rebar.BandPosition(1, l1, t1) && l1 > 0);
    QVERIFY(rebar.BandPosition(0, l0, t0));
    QVERIFY(rebar.BandPosition(2, l2, t2));
    QCOMPARE(t0, t1);
    QVERIFY(t2 > t0);
    QVERIFY(!rebar.BandAllowVertical(0));
    rebar.setBandMinWidth(1, 140);
    QCOMPARE(rebar.BandMinWidth(1), 140);
    TRY_VERIFY(!heights.isEmpty());
    // twoRows is the last reported rebar height while all three bands are visible; hiding band 2
    // empties the second row, so the height must drop below it.
    const int twoRows = heights.last()[0].toInt();
    rebar.setBandVisible(2, false);
    QVERIFY(!rebar.BandVisible(2));
    TRY_VERIFY(heights.last()[0].toInt() < twoRows);
    rebar.setBandMinHeight(1, 60);
    QCOMPARE(rebar.BandMinHeight(1), 60);
    TRY_VERIFY(defaultBar->height() >= 60);
    // A negative minimum height is stored as 0, and an unknown band reads 0.
    rebar.setBandMinHeight(0, -5);
    QCOMPARE(rebar.BandMinHeight(0), 0);
    QCOMPARE(rebar.BandMinHeight(7), 0);      // no such band
    // The rebar must grow to hold the 60 px minimum of band 1.
    TRY_VERIFY(heights.last()[0].toInt() >= 60);
    rebar.RemoveAllBands();
    QCOMPARE(rebar.BandCount(), 0);
}

void tst_Controls::statusPanels()
{
    vbStatusBar bar;
    bar.setImageList(&m_icons);
    // Panels are numbered from 1; the icon is the last image in the list and the width is 80.
    QCOMPARE(bar.AddPanel(0, "", "", m_icons.ImageCount() - 1, 80), 1);
    QCOMPARE(bar.AddPanel(0, "", "", -1, 96), 2);
    QCOMPARE(bar.AddPanel(0, "Line 1" + QString(15, ' ') + "Column 1", "", -1, 160), 3);
    // A panel added with text keeps it as given, including the 15 spaces.
    QCOMPARE(bar.PanelText(3), "Line 1" + QString(15, ' ') + "Column 1");
    bar.setPanelText(1, "Modified");
    bar.setPanelIcon(1, 2);
    QCOMPARE(bar.PanelText(1), QString("Modified"));
    QCOMPARE(bar.PanelIcon(1), 2);
    // A panel added with -1 has no icon.
    QCOMPARE(bar.PanelIcon(2), -1);
    bar.setPanelText(4, "nothing");               // no such panel
    QCOMPARE(bar.PanelText(4), QString());

    // A panel keeps its width while its text fits and grows when it does
    // not: the caret's column is never cut off (it read "Column 2" at 24).
    bar.resize(900, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Panel texts are looked up as QLabel children of the bar; the lambda returns the first label
    // showing exactly that text, or null if none does.
    const auto textOf = [&](const QString &text) {
        for (QLabel *l : bar.findChildren<QLabel *>())
            if (l->text() == text)
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    bar.setPanelText(3, "Line 1");
    // The short text fits, so panel 3 keeps its given width of 160.
    TRY_COMPARE(bar.PanelWidth(3), 160);
    const QString wide = "Line 1234" + QString(9, ' ') + "Column 12345";
    bar.setPanelText(3, wide);
    TRY_VERIFY(textOf(wide) && textOf(wide)->width() >= textOf(wide)->sizeHint().width());
    QVERIFY(bar.PanelWidth(3) > 160);
    bar.setPanelText(3, "Line 1");
    TRY_COMPARE(bar.PanelWidth(3), 160);

    // A text that still fits is laid out and drawn in its panel alone: the
    // bar is not laid out again (which redraws all of it) at every key, nor
    // drawn beneath the text.
    struct Requests : QObject
    {
        // The filter counts LayoutRequest and Paint events on the object it is installed on and
        // lets every event through. One instance watches the bar, the other watches panel 3's
        // label.
        int layouts = 0, paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            layouts += e->type() == QEvent::LayoutRequest;
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } requests, label;
    // Delivers the events still pending from the resizing above, so they are not counted.
    QCoreApplication::processEvents();
    bar.installEventFilter(&requests);
    textOf("Line 1")->installEventFilter(&label);
    bar.setPanelText(3, "Line 2");
    bar.setPanelText(3, "Line 3" + QString(15, ' ') + "Column 7");
    QCoreApplication::processEvents();
    QCOMPARE(requests.layouts, 0);
    QCOMPARE(requests.paints, 0);
    // Two text changes within one turn must lead to one repaint of the label and none of the bar.
    QCOMPARE(label.paints, 1);
    QCOMPARE(bar.PanelWidth(3), 160);
}

void tst_Controls::colourList_data()
{
    QTest::addColumn<int>("style");
    // Both list styles must give the same results.
    QTest::newRow("drop-down") << int(vbODComboList::DropDownList);
    QTest::newRow("open list") << int(vbODComboList::OpenList);
}

void tst_Controls::colourList()
{
    QFETCH(int, style);
    vbODComboList list(nullptr, vbODComboList::ListStyle(style));
    QSignalSpy clicks(&list, &vbODComboList::Click);
    // Items are numbered from 0. The second argument is the item data and the optional third is a
    // colour; -1 means no selection.
    QCOMPARE(list.AddItem("Black", -1, QColor(0, 0, 0)), 0);
    QCOMPARE(list.AddItem("Red", -1, QColor(255, 0, 0)), 1);
    QCOMPARE(list.AddItem("Window", 42), 2);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(clicks.size(), 0);
    list.setListIndex(1);                         // by code: reported as a choice
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(list.ListIndex(), 1);
    QCOMPARE(list.ItemText(1), QString("Red"));
    QCOMPARE(list.ItemColor(1), QColor(255, 0, 0));
    // An item added without a colour reports an invalid QColor, and its data reads back as a long.
    QVERIFY(!list.ItemColor(2).isValid());
    QCOMPARE(list.ItemData(2), 42L);
    list.setListIndex(1);                         // no change, no event
    QCOMPARE(clicks.size(), 1);
}

void tst_Controls::progress_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    // held is the value read back after clamping to min..max, and percent is the position in that
    // range.
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("percent");
    // (101 - 1) / (201 - 1) = 100 / 200, which gives 50.
    QTest::newRow("middle") << 1 << 201 << 101 << 101 << 50;
    QTest::newRow("end") << 1 << 20 << 20 << 20 << 100;
    // A value of 25 is held at max 20, giving 100 percent; a value of 0 below the start is held at
    // 1, giving 0 percent.
    QTest::newRow("beyond the end") << 1 << 20 << 25 << 20 << 100;
    QTest::newRow("below the start") << 1 << 20 << 0 << 1 << 0;
    // With min equal to max the range is empty, and the expected percent is 100.
    QTest::newRow("one line") << 1 << 1 << 1 << 1 << 100;
}

void tst_Controls::progress()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, held);
    QFETCH(int, percent);
    vbProgressBar bar;
    bar.setMin(min);
    bar.setMax(max);
    bar.setValue(value);
    QCOMPARE(bar.Value(), held);
    QCOMPARE(bar.Percent(), percent);
}

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
