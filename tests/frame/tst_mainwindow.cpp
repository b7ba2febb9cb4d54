// The main window: first-run layout, placement and bars kept across starts,
// migration of older settings, command dispatch from menus, toolbars and the
// document's context menu, shortcuts, shut-down, the editing commands and the
// file dialog's rules.
#include <QClipboard>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QStatusBar>
#include <QToolBar>
#include <QContextMenuEvent>
#include <QtTest>

#include "editing/dialogbase.h"
#include "editing/frmfind.h"
#include "editing/modcommonmenus.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "platform/frmhelp.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/menupoint.h"
#include "frame/mainlayout.h"
#include "editing/doctext.h"
#include "editing/modfunctions.h"
#include "frame/startup.h"
#include "platform/commondialog.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/vbrebar.h"
#include "platform/vbtabcontrol.h"
#include "platform/vbtoolbar.h"
#include "testsupport.h"

namespace {
// The application name all settings here are stored under.
const QString kApp = QStringLiteral("TQXEdit");

QString setting(const QString &section, const QString &key)
{
    return platform::GetSetting(kApp, section, key, QStringLiteral("<none>"));
}

void typeInto(frmTQXEditor *doc, const QString &text)
{
    RichTextBox *box = doc->RichTextBox1;
    // The caret goes to the end first, so the keystrokes append. Typing them, rather than setting
    // the text, edits the document as a user would.
    box->SetSel(box->TextLength(), box->TextLength());
    QTest::keyClicks(box, text);
}

// Settings given as "app|section|key=value".
void store(const QStringList &entries)
{
    for (const QString &e : entries) {
        // The part before the first '=' is split on '|' into app, section and key; everything
        // after it is the value. For example, "TQXEdit|Toolbar|DefaultLeft=400" saves 400 as
        // DefaultLeft in the Toolbar section.
        const QStringList p = e.section(QLatin1Char('='), 0, 0).split(QLatin1Char('|'));
        platform::SaveSetting(p.at(0), p.at(1), p.at(2), e.section(QLatin1Char('='), 1));
    }
}
} // namespace

// What the main window looks like when it is first shown and first painted.
class FirstShowWatch : public QObject
{
public:
    // The filter is installed on construction, so the watch must exist before show() to see the
    // first Show and Paint.
    explicit FirstShowWatch(frmMDITQXEditor *main) : m_main(main) { main->installEventFilter(this); }
    // Geometries of the menu host, both toolbars and the status bar, in that order.
    static QList<QRect> bars(const frmMDITQXEditor *main)
    {
        return {main->ctbrMenuHost->geometry(), main->ctbrToolbar[0]->geometry(),
                main->ctbrToolbar[1]->geometry(), main->statusBar()->geometry()};
    }
    // Whether Timer2 was already running when the window was first shown.
    bool relayoutPendingAtShow = false;
    bool painted = false;
    QList<QRect> barsAtPaint;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only the first Show is recorded; later ones leave the value alone.
        if (o == m_main && e->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            relayoutPendingAtShow = m_main->Timer2->isActive();
        }
        // The bar geometries are captured at the first Paint only, to compare with their settled
        // places later.
        if (o == m_main && e->type() == QEvent::Paint && !painted) {
            painted = true;
            barsAtPaint = bars(m_main);
        }
        // Returning false lets every event reach the window unchanged.
        return false;
    }

private:
    frmMDITQXEditor *m_main;
    bool m_shown = false;
};

// A stand-in for a dialog another subsystem installs: it records how it was
// opened and closes at once.
class RecordingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RecordingDialog(QWidget *owner) : QDialog(owner)
    {
        // The page strip the openers choose a page on, as frmOptions has it.
        auto *tabs = new vbTabControl(this);
        // The name and the four pages match what the openers look up, so an opener that picks a
        // page is logged as "page N".
        tabs->setObjectName("vbTabControl1");
        for (const char *page : {"General", "Paths", "Authors", "Format"})
            tabs->AddTab(page);
        connect(tabs, &vbTabControl::TabClick, this, [](int page) { log << QString("page %1").arg(page); });
    }
    // One log shared by every instance; installedDialogs clears it before each row.
    static inline QStringList log;

    int exec() override
    {
        // Records the owner's object name, Busy() as 0 or 1, and whether WizardTarget is set, for
        // example "frmTip owner=none busy=0 target=0".
        log << objectName() + QString(" owner=%1 busy=%2 target=%3")
                                  .arg(parentWidget() ? parentWidget()->objectName() : QString("none"))
                                  .arg(Busy())
                                  .arg(WizardTarget ? 1 : 0);
        // exec returns at once without showing anything, so the command under test never waits on
        // a modal loop.
        return QDialog::Rejected;
    }

};

class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_ran;       // procedures the dispatch chose

    frmMDITQXEditor *newMain()
    {
        // The menu is built right away, so cM keys resolve and cM_Click dispatches without showing
        // the window.
        auto *main = MainForm();
        main->ctbrMenubar_InitMenu();
        return main;
    }

    // Records the procedures and lets none of them run.
    void watchCommands()
    {
        // The list is emptied on each call, so a test can restart the recording midway.
        m_ran.clear();
        frmMDITQXEditor::SetCommandObserver([this](const QString &p) {
            m_ran << p;
            return false;
        });
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        // Files go into the test's temporary folder; the same name overwrites the earlier bytes.
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        // AppVersion is set once from the version constants; firstRun and migration compare stored
        // versions with it.
        AppVersion = modVariables::MakeAppVersion(modVariables::VersionMajor, modVariables::VersionMinor,
                                                  modVariables::VersionRevision);
    }

    void init()
    {
        // Every test starts from empty settings, with AutoSyntaxCheck off, an empty recent-files
        // list and the document count at zero.
        testsupport::ClearSettings();
        platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("AutoSyntaxCheck"),
                              QStringLiteral("False"));
        MRUList = cMRUFileList();
        DocumentCount = 0;
    }

    void cleanup()
    {
        // The observer and popup chooser are reset so the next test runs real commands and real
        // menus.
        frmMDITQXEditor::SetCommandObserver({});
        PopupMenu::SetChooser({});
        delete ExistingMainForm();
        // Each test must end with Busy clear, including tests whose commands set it.
        QVERIFY(!Busy());
    }

    void focusReturnsToTheDocumentWhenADialogUnloads()
    {
        frmMDITQXEditor *main = newMain();
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        frmTQXEditor *doc = OpenDataFile(file("focus.tqx", "Version=2\r\n"), false);
        QVERIFY(doc);
        // A DialogBase made with Refocus, so its Unload is expected to hand the focus back to the
        // document.
        auto *dlg = new DialogBase(main, QStringLiteral("frmTestDialog"), DialogBase::Refocus);
        auto *field = new QLineEdit(dlg);
        dlg->show();
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        field->setFocus();
        TRY_VERIFY(field->hasFocus());
        // Timer1 is stopped first, so seeing it active after Unload shows that Unload started it.
        main->Timer1->stop();
        QVERIFY(dlg->Unload());
        QVERIFY(main->Timer1->isActive());
        TRY_VERIFY(doc->RichTextBox1->hasFocus());
        // Once the document has the focus, the timer stops by itself.
        TRY_VERIFY(!main->Timer1->isActive());
    }

    // Cascade after a few Ctrl+F6 switches: every window's title bar shows
    // (no window above it in the stacking order covers it, none lies outside
    // the area), and the active window stays active and on top.
    void cascadeShowsEveryTitleBar()
    {
        frmMDITQXEditor *main = newMain();
        main->resize(900, 700);
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        // Five untitled documents, then three Ctrl+F6 switches, so the active window is no longer
        // the last one opened.
        for (int i = 0; i < 5; ++i)
            QVERIFY(OpenDataFile(QString(), false));
        for (int i = 0; i < 3; ++i) {
            frmTQXEditor *before = main->ActiveDocument();
            QTest::keyClick(before->RichTextBox1, Qt::Key_F6, Qt::ControlModifier);
            TRY_VERIFY(main->ActiveDocument() != before);
        }
        frmTQXEditor *active = main->ActiveDocument();
        // W3 is the cascade item.
        main->cM_Click(main->cM->IndexForKey(QStringLiteral("W3")));
        QCOMPARE(main->ActiveDocument(), active);
        // In StackingOrder the last window is the topmost, so it must be the active one.
        const QList<QMdiSubWindow *> stack = main->mdiArea->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stack.size(), 5);
        QCOMPARE(stack.last()->widget(), active);
        const QRect area = main->mdiArea->viewport()->rect();
        for (int i = 0; i < stack.size(); ++i) {
            // The title bar is taken as the window's top contents margin across its full width.
            const QRect bar(stack[i]->pos(), QSize(stack[i]->width(), stack[i]->contentsMargins().top()));
            QVERIFY(bar.height() > 0);
            QVERIFY(area.contains(bar));
            // Only windows later in the list lie above window i, so only they can cover its title
            // bar.
            for (int j = i + 1; j < stack.size(); ++j)
                QVERIFY2(!stack[j]->geometry().intersects(bar),
                         qPrintable(QStringLiteral("%1 covers the title bar of %2")
                                        .arg(stack[j]->windowTitle(), stack[i]->windowTitle())));
        }
    }

    void firstRun()
    {
        frmMDITQXEditor *main = newMain();
        // Sizes and positions are the stored defaults divided by 15: 9330 and 7020 give 622 by 468
        // pixels, and 150 and 105 give 10 and 7.
        QCOMPARE(main->size(), QSize(9330 / 15, 7020 / 15));
        QCOMPARE(main->pos(), QPoint(150 / 15, 105 / 15));
        QCOMPARE(main->windowTitle(), QString(tqxversion::ProgramTitle));
        // Three bars, each on its own row, in band order.
        QCOMPARE(main->toolBarBreak(main->ctbrToolbar[0]), true);
        QCOMPARE(main->toolBarBreak(main->ctbrToolbar[1]), true);
        // The bars are laid out when the window is first shown and painted,
        // not again by a timer after it appeared.
        FirstShowWatch watch(main);
        main->show();
        TRY_VERIFY(watch.painted);
        // Left and top place the frame: the title bar is on the screen.
        QCOMPARE(main->frameGeometry().topLeft(), QPoint(150 / 15, 105 / 15));
        QVERIFY(main->geometry().top() >= main->frameGeometry().top());
        QVERIFY(!watch.relayoutPendingAtShow);
        // Activation lays the bars out again (Timer2): once that has run and
        // the layouts have settled, they are where they were first painted.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        TRY_VERIFY(!main->Timer2->isActive());
        // Posted layout requests are flushed so the geometries compared are the settled ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(watch.barsAtPaint, FirstShowWatch::bars(main));
        TRY_VERIFY(main->ctbrMenuHost->y() < main->ctbrToolbar[0]->y());
        QVERIFY(main->ctbrToolbar[0]->y() < main->ctbrToolbar[1]->y());
        QVERIFY(main->BandVisible("A1") && main->BandVisible("A2"));
        for (const char *key : {"A1", "A2"}) {
            // Both toolbar bands keep a minimum size of 32 by 22.
            const int band = main->cReBar1->BandIndexForKey(key);
            QCOMPARE(main->cReBar1->BandMinWidth(band), 32);
            QCOMPARE(main->cReBar1->BandMinHeight(band), 22);
        }
        // The first run stores the current version, so the next start knows which migrations are
        // already done.
        QCOMPARE(setting("TQXEditor", "Version"), AppVersion);
        // Six top menus, matching the key prefixes F, E, I, T, W and H that the menu items use.
        QCOMPARE(main->ctbrMenubar->actions().size(), 6);
        // Panel 3 shows the caret's line and column, separated by 15 spaces.
        QCOMPARE(main->PanelText(3), QString("Line 1") + QString(15, ' ') + "Column 1");
        // Panel 1 shows the last image in the image list.
        QCOMPARE(main->PanelIcon(1), main->vbalImageList1->ImageCount() - 1);
        QVERIFY(main->CommonDialog1->InitDir().size() > 0);
    }

    void toolbarButtons_data()
    {
        QTest::addColumn<int>("toolbar");
        QTest::addColumn<QStringList>("tips");     // "" marks a separator
        QTest::newRow("Default") << 0 << QStringList{
            "New (Ctrl+N)", "Open (Ctrl+O)", "Save (Ctrl+S)", "", "Undo (Ctrl+Z)", "", "Cut (Ctrl+X)",
            "Copy (Ctrl+C)", "Paste (Ctrl+V)", "Delete (Del)", "", "Find (Ctrl+F)", "", "Preferences",
            "Program Paths", "Modify Author List", "Editor Format", "", "Help (F1)"};
        QTest::newRow("Wizards") << 1 << QStringList{
            "Ads/Disads/Powers/Quirks Wizard (Ctrl+F1)", "Skills Wizard (Ctrl+F2)",
            "Spells Wizard (Ctrl+F3)", "Stats Wizard (Ctrl+F5)", "Bonus Wizard (Ctrl+F8)",
            "Group Wizard (Ctrl+F9)", "Mods Wizard (Ctrl+F11)", "", "Author Section Wizard",
            "Insert Package (Ctrl+F7)", "", "Insert Comment", "Insert Comment Line", "",
            "TQX Merger (Ctrl+M)", "TQX Syntax Checker (Ctrl+K)", "", "Exit (Alt+F4)"};
    }
    void toolbarButtons()
    {
        QFETCH(int, toolbar);
        QFETCH(QStringList, tips);
        frmMDITQXEditor *main = newMain();
        // The button count includes separators, so it equals the number of entries including the
        // empty ones.
        QCOMPARE(main->ButtonCount(toolbar), tips.size());
        for (int pos = 0; pos < tips.size(); ++pos) {
            QCOMPARE(main->IsSeparator(toolbar, pos), tips.at(pos).isEmpty());
            QCOMPARE(main->ButtonToolTip(toolbar, pos), tips.at(pos));
        }
    }

    void bandOrder_data()
    {
        QTest::addColumn<QList<long>>("tops");
        QTest::addColumn<QList<long>>("lefts");
        QTest::addColumn<QList<int>>("order");
        // BandOrder sorts bands by row, then by left edge. For "one row by left", lefts 300, 0 and
        // 100 give band 1, then band 2, then band 0.
        QTest::newRow("first run") << QList<long>{0, 1, 2} << QList<long>{0, 0, 0} << QList<int>{0, 1, 2};
        QTest::newRow("tops reversed") << QList<long>{2, 1, 0} << QList<long>{0, 0, 0} << QList<int>{2, 1, 0};
        QTest::newRow("one row by left") << QList<long>{0, 0, 0} << QList<long>{300, 0, 100}
                                         << QList<int>{1, 2, 0};
        // On equal rows and lefts, the higher index comes first. Band 2 at left 1 leads, then
        // bands 1 and 0, both at left 5, give 2, 1, 0.
        QTest::newRow("equal lefts on one row") << QList<long>{0, 0, 0} << QList<long>{5, 5, 1}
                                                << QList<int>{2, 1, 0};
        // Bands 0 and 1 share row 0 and are ordered by left (0 before 200); band 2 alone on row 1
        // comes last: 1, 0, 2.
        QTest::newRow("two share the first row") << QList<long>{0, 0, 1} << QList<long>{200, 0, 0}
                                                 << QList<int>{1, 0, 2};
        QTest::newRow("two share the second row") << QList<long>{1, 0, 1} << QList<long>{50, 0, 10}
                                                  << QList<int>{1, 2, 0};
    }
    void bandOrder()
    {
        QFETCH(QList<long>, tops);
        QFETCH(QList<long>, lefts);
        QFETCH(QList<int>, order);
        mainlayout::BandPlace bands[3];
        // Each band gets its left and top from the row; the third field is left at 0.
        for (int i = 0; i < 3; ++i)
            bands[i] = {lefts.at(i), tops.at(i), 0};
        QCOMPARE(mainlayout::BandOrder(bands), order);
    }

    void placementAndBarsSurviveARestart()
    {
        frmMDITQXEditor *main = newMain();
        main->show();
        main->move(40, 50);
        main->resize(700, 500);
        main->SetBandVisible("A2", false);
        QVERIFY(main->close());
        QCOMPARE(setting("TQXEditor", "WindowState"), QString("0"));
        // Stored placement is 15 times the pixel values: left 40 is stored as 600 and width 700 as
        // 10500.
        QCOMPARE(setting("TQXEditor", "Left"), QString::number(40 * 15));
        QCOMPARE(setting("TQXEditor", "Width"), QString::number(700 * 15));
        QCOMPARE(setting("Toolbar", "WizardsVisible"), QString("False"));
        QCOMPARE(setting("Toolbar", "WizardsTop"), QString("<none>"));   // hidden: not saved
        QCOMPARE(setting("Toolbar", "MenubarTop"), QString("0"));
        QCOMPARE(setting("Toolbar", "DefaultTop"), QString("1"));
        // The window is deleted and MainForm creates a new one, which must read the placement and
        // bars back from the settings.
        delete ExistingMainForm();

        main = MainForm();
        QCOMPARE(main->pos(), QPoint(40, 50));
        QCOMPARE(main->size(), QSize(700, 500));
        QVERIFY(main->BandVisible("A1"));
        QVERIFY(!main->BandVisible("A2"));
        QVERIFY(!main->cM->Checked(main->cM->IndexForKey("mnuTTWizards")));
        // The bars' right-click menu shows the hidden bar unchecked and shows it again.
        PopupMenu::SetChooser([](const PopupMenu &m, int) { return m.Checked(2) ? 0 : 2; });
        main->ctbrToolbar_MouseUp(0, 2);
        QVERIFY(main->BandVisible("A2"));
        QVERIFY(main->cM->Checked(main->cM->IndexForKey("mnuTTWizards")));
    }

    void sharedRowIsRestored()
    {
        // The menu and the Default bar both sit in row 0, with Default at left 400, so it is
        // rebuilt on the menu's row, to its right.
        store({"TQXEdit|Toolbar|MenubarTop=0", "TQXEdit|Toolbar|DefaultTop=0", "TQXEdit|Toolbar|DefaultLeft=400",
               "TQXEdit|Toolbar|WizardsTop=1"});
        frmMDITQXEditor *main = newMain();
        main->resize(1000, 500);
        main->show();
        TRY_VERIFY(main->ctbrToolbar[0]->isVisible());
        QCOMPARE(main->ctbrToolbar[0]->y(), main->ctbrMenuHost->y());
        QVERIFY(main->ctbrToolbar[0]->x() > main->ctbrMenuHost->x());
        QVERIFY(main->ctbrToolbar[1]->y() > main->ctbrMenuHost->y());
    }

    // Closing while minimised keeps the normal placement and starts normal.
    void closedMinimised()
    {
        frmMDITQXEditor *main = newMain();
        main->show();
        main->move(30, 40);
        main->resize(640, 480);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // The window is first shown at a known normal placement, then minimised before the close.
        main->showMinimized();
        TRY_VERIFY(main->isMinimized());
        QVERIFY(main->close());
        QCOMPARE(setting("TQXEditor", "WindowState"), QString("0"));
        // Top 40 and height 480 are stored as 600 and 7200, the normal placement rather than the
        // minimised one.
        QCOMPARE(setting("TQXEditor", "Top"), QString::number(40 * 15));
        QCOMPARE(setting("TQXEditor", "Height"), QString::number(480 * 15));
    }

    void closedMaximisedKeepsTheNormalPlacement()
    {
        // The placement stored before the window was maximised must come through the maximised
        // close unchanged.
        store({"TQXEdit|TQXEditor|Top=300", "TQXEdit|TQXEditor|Left=450"});
        frmMDITQXEditor *main = newMain();
        main->showMaximized();
        TRY_VERIFY(main->isMaximized());
        QVERIFY(main->close());
        // State "2" records the maximised window; Top and Left keep the 300 and 450 stored before
        // it.
        QCOMPARE(setting("TQXEditor", "WindowState"), QString("2"));
        QCOMPARE(setting("TQXEditor", "Top"), QString("300"));
        QCOMPARE(setting("TQXEditor", "Left"), QString("450"));
    }

    // Nothing usable stored: the user's documents folder, or home without
    // one (never the program's folder); a stored folder that exists is kept.
    void dataFilesPath_data()
    {
        QTest::addColumn<QString>("stored");      // "<none>": nothing stored
        QTest::addColumn<bool>("documents");       // a documents folder exists
        QTest::addColumn<QString>("expected");     // "<default>": the default folder
        QTest::newRow("first start") << "<none>" << true << "<default>";
        QTest::newRow("first start, no documents folder") << "<none>" << false << "<default>";
        QTest::newRow("deleted folder") << "gone" << true << "<default>";
        QTest::newRow("stored folder kept") << "kept" << true << "kept";
    }
    void dataFilesPath()
    {
        QFETCH(QString, stored);
        QFETCH(bool, documents);
        QFETCH(QString, expected);
        // A fake home folder under the temporary folder is used, with Documents made in it or
        // removed again as the row asks.
        const QString home = m_dir.filePath("home");
        QVERIFY(QDir().mkpath(home + "/Documents") && QDir().mkpath(m_dir.filePath("kept")));
        if (!documents)
            QVERIFY(QDir(home + "/Documents").removeRecursively());
        // No user-dirs file in an empty config home: documents is ~/Documents.
        const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
        // HOME and XDG_CONFIG_HOME point at the fake home. The guard restores both, unsetting the
        // config variable if it was unset, and removes the fake home.
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        auto restore = qScopeGuard([&] {
            qputenv("HOME", savedHome);
            if (savedConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", savedConfig);
            QDir(home).removeRecursively();
        });
        // "gone" is never created, so that row stores a folder that does not exist.
        if (stored != "<none>")
            store({"TQXEdit|TQXEditor|Data Files Path=" + m_dir.filePath(stored)});
        const QString want = expected == "<default>" ? (documents ? home + "/Documents" : home)
                                                     : m_dir.filePath(expected);
        // The default folder follows only whether Documents exists, whatever folder is stored.
        QCOMPARE(frmMDITQXEditor::DefaultDataFolder(), documents ? home + "/Documents" : home);
        frmMDITQXEditor *main = newMain();
        QCOMPARE(main->CommonDialog1->InitDir(), want);
        // The chosen folder is written back into the settings.
        QCOMPARE(setting("TQXEditor", "Data Files Path"), want);
        QVERIFY(main->CommonDialog1->InitDir() != QCoreApplication::applicationDirPath());
    }

    void migration_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");       // "section|key=value" under TQXEdit, or "Authors|..."
        const QString v = modVariables::MakeAppVersion(modVariables::VersionMajor, modVariables::VersionMinor,
                                                       modVariables::VersionRevision);
        QTest::newRow("first run") << QStringList{}
                                   << QStringList{"TQXEditor|Version=" + v, "MRU|MaxCount=4",
                                                  "Toolbar|DefaultTop=<none>", "Options|AutoComplete=<none>"};
        // An older version turns AutoComplete "0" into "False" and leaves no MaxCount under MRU.
        QTest::newRow("before 1.53.0002")
            << QStringList{"TQXEdit|TQXEditor|Version=1.52.0001", "TQXEdit|Options|AutoComplete=0",
                           "TQXEdit|Options|Max MRU Files=6"}
            << QStringList{"TQXEditor|Version=" + v, "Options|AutoComplete=False", "MRU|MaxCount=<none>"};
        // Recent files stored under "TQXEDit" come back under TQXEdit's MRU section, with Count 2
        // and MaxCount 4.
        QTest::newRow("recent files of older versions")
            << QStringList{"TQXEdit|TQXEditor|Version=1.53.0001", "TQXEDit|MRU|RecentFile1=/d/a.tqx",
                           "TQXEDit|MRU|RecentFile2=/d/b.tqx"}
            << QStringList{"MRU|RecentFile1=/d/a.tqx", "MRU|RecentFile2=/d/b.tqx", "MRU|Count=2",
                           "MRU|MaxCount=4"};
        // From 1.60.0010, WizardsTop 5 becomes 6 and DefaultTop is set to 2.
        QTest::newRow("toolbar rows of 1.60.0010")
            << QStringList{"TQXEdit|TQXEditor|Version=1.60.0010", "TQXEdit|Toolbar|WizardsTop=5"}
            << QStringList{"TQXEditor|Version=" + v, "Toolbar|DefaultTop=2", "Toolbar|WizardsTop=6"};
        // A version string with a suffix still counts as older; the second E-Mail of the author
        // named by ProfileFixAuthor is replaced by ProfileFixAddress(1).
        QTest::newRow("over-long version")
            << QStringList{"TQXEdit|TQXEditor|Version=1.60.0053 beta", "Authors|0|Name=Someone",
                           "Authors|1|Name=" + mainlayout::ProfileFixAuthor(), "Authors|1|E-Mail 2=old"}
            << QStringList{"TQXEditor|Version=" + v, "Authors|1|E-Mail 2=" + mainlayout::ProfileFixAddress(1),
                           "Toolbar|DefaultTop=<none>", "MRU|MaxCount=4"};
        QTest::newRow("profile of 1.60.0052")
            << QStringList{"TQXEdit|TQXEditor|Version=1.60.0052",
                           "Authors|0|Name=" + mainlayout::ProfileFixAuthor(), "Authors|0|E-Mail 2=old"}
            << QStringList{"TQXEditor|Version=" + v, "Authors|0|E-Mail 2=" + mainlayout::ProfileFixAddress(2),
                           "Toolbar|DefaultTop=<none>"};
        // At the current version nothing migrates, so the profile address and MaxCount stay
        // absent.
        QTest::newRow("current version") << QStringList{"TQXEdit|TQXEditor|Version=" + v,
                                                        "Authors|0|Name=" + mainlayout::ProfileFixAuthor()}
                                         << QStringList{"Authors|0|E-Mail 2=<none>", "MRU|MaxCount=<none>"};
    }
    void migration()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // The rows that name profiles need the string table's default authors.
        QVERIFY(!mainlayout::ProfileFixAuthor().isEmpty());
        store(before);
        mainlayout::MigrateSettings(AppVersion);
        for (const QString &e : after) {
            QStringList p = e.section(QLatin1Char('='), 0, 0).split(QLatin1Char('|'));
            // Two-part names are under TQXEdit; names with three parts, such as "Authors|1|E-Mail
            // 2", carry their own first part.
            if (p.size() == 2)
                p.prepend(kApp);
            const QString got = platform::GetSetting(p.at(0), p.at(1), p.at(2), QStringLiteral("<none>"));
            // The whole "key=value" text is compared, so a failure shows the key next to the value
            // found.
            QCOMPARE(e.section(QLatin1Char('='), 0, 0) + "=" + got, e);
        }
    }

    void menuDispatch_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("procedure");
        // Each menu key and the one procedure the dispatch must report for it. The shell items
        // report OpenWithShell with their address.
        const char *const rows[][2] = {
            {"F1", "mnuFNew_Click"}, {"F2", "mnuFOpen_Click"}, {"F3", "mnuFClose_Click"},
            {"F4", "mnuFSave_Click"}, {"F5", "mnuFSaveAs_Click"}, {"F6", "mnuFExit_Click"},
            {"E1", "mnuEUndo_Click"}, {"E2", "mnuECut_Click"}, {"E3", "mnuECopy_Click"},
            {"E4", "mnuEPaste_Click"}, {"E5", "mnuEDelete_Click"}, {"E6", "mnuEEditLine_Click"},
            {"E7", "mnuESelectAll_Click"}, {"E8", "mnuEFind_Click"}, {"E9", "mnuEReplace_Click"},
            {"I1", "mnuIAdWizard_Click"}, {"I2", "mnuISkill_Click"}, {"I3", "mnuISpell_Click"},
            {"I4", "mnuIStat_Click"}, {"I5", "mnuIBonus_Click"}, {"I6", "mnuIGroup_Click"},
            {"I7", "mnuIMod_Click"}, {"I8", "mnuIAuthor_Click"}, {"I9", "mnuIPackage_Click"},
            {"I10", "mnuICommentLine_Click"}, {"I11", "mnuIComment_Click"},
            {"T1", "mnuTPreferences_Click"}, {"T2", "mnuTProgramPaths_Click"},
            {"T3", "mnuTAuthorList_Click"}, {"T4", "mnuTEditorFormat_Click"},
            {"T5", "mnuTMerger_Click"}, {"T6", "mnuTSyntaxChecker_Click"},
            {"W1", "mnuWTileHorizontally_Click"}, {"W2", "mnuWTileVertically_Click"},
            {"W3", "mnuWCascade_Click"}, {"W4", "mnuWArrangeIcons_Click"},
            {"W5", "mnuWPrevious_Click"}, {"W6", "mnuWNext_Click"},
            {"H1", "mnuHContents_Click"}, {"H2", "mnuHSearch_Click"}, {"H3", "mnuHTips_Click"},
            {"H4", "OpenWithShell https://vyn.example.org/"},
            {"H5", "OpenWithShell https://vyn.example.org/datafiles/"},
            {"H6", "OpenWithShell https://vyn.example.org/addons/"},
            {"H7", "OpenWithShell https://vyn.example.org/docs/"},
            {"H8", "OpenWithShell https://tqxeditor.example.org/"},
            {"H9", "OpenWithShell https://tqxeditor.example.org/programs/"},
            {"H10", "mnuHAbout_Click"},
        };
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString(r[0]) << QString(r[1]);
    }
    void menuDispatch()
    {
        QFETCH(QString, key);
        QFETCH(QString, procedure);
        frmMDITQXEditor *main = newMain();
        const int item = main->cM->IndexForKey(key);
        // A key that is not in the menu gives an index below 1.
        QVERIFY(item > 0);
        watchCommands();
        main->cM_Click(item);
        // Exactly one procedure is reported, and none of them runs.
        QCOMPARE(m_ran, QStringList{procedure});
    }

    void toolbarDispatch_data()
    {
        QTest::addColumn<int>("toolbar");
        QTest::addColumn<QStringList>("procedures");     // by position; "" for separators
        // One entry per position, plus one past the last button. Position 19 on Default and 18 on
        // Wizards click nothing, and value(0) gives "" when nothing was reported.
        QTest::newRow("Default") << 0 << QStringList{
            "mnuFNew_Click", "mnuFOpen_Click", "mnuFSave_Click", "", "mnuEUndo_Click", "",
            "mnuECut_Click", "mnuECopy_Click", "mnuEPaste_Click", "mnuEDelete_Click", "",
            "mnuEFind_Click", "", "mnuTPreferences_Click", "mnuTProgramPaths_Click",
            "mnuTAuthorList_Click", "mnuTEditorFormat_Click", "", "mnuHContents_Click", ""};
        QTest::newRow("Wizards") << 1 << QStringList{
            "mnuIAdWizard_Click", "mnuISkill_Click", "mnuISpell_Click", "mnuIStat_Click",
            "mnuIBonus_Click", "mnuIGroup_Click", "mnuIMod_Click", "", "mnuIAuthor_Click",
            "mnuIPackage_Click", "", "mnuIComment_Click", "mnuICommentLine_Click", "",
            "mnuTMerger_Click", "mnuTSyntaxChecker_Click", "", "mnuFExit_Click", ""};
    }
    void toolbarDispatch()
    {
        QFETCH(int, toolbar);
        QFETCH(QStringList, procedures);
        frmMDITQXEditor *main = newMain();
        watchCommands();
        for (int pos = 0; pos < procedures.size(); ++pos) {
            m_ran.clear();
            main->ctbrToolbar_ButtonClick(toolbar, pos);
            QCOMPARE(m_ran.value(0), procedures.at(pos));
        }
    }

    void contextMenuDispatch()
    {
        // Index 0, the separators and the index past the last item report nothing.
        const QStringList expected{
            "", "mnuEUndo_Click", "", "mnuECut_Click", "mnuECopy_Click", "mnuEPaste_Click",
            "mnuEDelete_Click", "mnuEEditLine_Click", "", "mnuIAdWizard_Click", "mnuISkill_Click",
            "mnuISpell_Click", "mnuIStat_Click", "mnuIBonus_Click", "mnuIGroup_Click", "mnuIMod_Click",
            "", "mnuIAuthor_Click", "mnuIPackage_Click", "", "mnuICommentLine_Click",
            "mnuIComment_Click", ""};
        frmMDITQXEditor *main = newMain();
        watchCommands();
        for (int item = 0; item < expected.size(); ++item) {
            m_ran.clear();
            main->pMainRTFTranslateMenuClick(item);
            QCOMPARE(m_ran.value(0), expected.at(item));
        }
    }

    // The document's right click shows its 21 items with their states and
    // hands the choice to the dispatch.
    void documentContextMenu()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        main->show();
        RichTextBox *box = doc->RichTextBox1;
        box->SetSel(2, 2);
        QStringList seen;
        // The chooser sees the menu before a choice is made and records each item's enabled state,
        // items numbered from 1. It then picks item 21, Comment.
        PopupMenu::SetChooser([&seen](const PopupMenu &m, int) {
            for (int i = 1; i <= m.Count(); ++i)
                seen << (m.Enabled(i) ? "+" : "-");
            return 21;     // Comment
        });
        watchCommands();
        // The caret is at 2, inside the version line, and the document is unmodified, which
        // decides the states checked below.
        QTest::mouseClick(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(seen.size(), 21);
        // Undo (not modified), Cut, Copy, Paste (first line) and Delete are off.
        QCOMPARE(seen.mid(0, 7).join(""), QString("-+----+"));
        QCOMPARE(m_ran, QStringList{"mnuIComment_Click"});
    }

    // The keyboard's menu key shows the same menu, at the caret.
    void documentContextMenuByKey()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        RichTextBox *box = doc->RichTextBox1;
        box->setFocus();
        box->SetSel(12, 12);
        int items = 0;
        QPoint shownAt;
        PopupMenu::SetChooser([&](const PopupMenu &m, int) {
            items = m.Count();
            shownAt = platform::ContextMenuPoint();
            return 21;     // Comment
        });
        watchCommands();
        // A keyboard context-menu event, as the menu key sends, at the caret.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, box->cursorRect().center(),
                              box->viewport()->mapToGlobal(box->cursorRect().center()));
        QApplication::sendEvent(box->viewport(), &key);
        QCOMPARE(items, 21);
        // The menu opens at the bottom-left of the caret rectangle, in global coordinates.
        QCOMPARE(shownAt, box->viewport()->mapToGlobal(box->cursorRect().bottomLeft()));
        QCOMPARE(m_ran, QStringList{"mnuIComment_Click"});
    }

    void specialKeys()
    {
        frmMDITQXEditor *main = newMain();
        watchCommands();
        // W7 inverts its mark and stores it as 1 or 0.
        const int w7 = main->cM->IndexForKey("W7");
        QVERIFY(main->cM->Checked(w7));
        main->cM_Click(w7);
        QCOMPARE(setting("Options", "Show TQX Checker Window"), QString("0"));
        main->cM_Click(w7);
        QCOMPARE(setting("Options", "Show TQX Checker Window"), QString("1"));
        // The Toolbars items hide and show their bar; the next drop reads the bar.
        const int def = main->cM->IndexForKey("mnuTTDefault");
        // mnuTTDefault hides band A1 and clears its own check.
        main->cM_Click(def);
        QVERIFY(!main->BandVisible("A1"));
        QVERIFY(!main->cM->Checked(def));
        main->SetBandVisible("A1", true);
        // The band is shown directly, and rebuilding the menu reads the check back from the bar.
        main->ctbrMenubar_InitMenu();
        QVERIFY(main->cM->Checked(main->cM->IndexForKey("mnuTTDefault")));
        // These items act inside the main window and never go through the command observer.
        QVERIFY(m_ran.isEmpty());
    }

    void recentFiles()
    {
        const QString a = file("a.tqx", "Version=2\r\na");
        const QString b = file("b.tqx", "Version=2\r\nb");
        frmMDITQXEditor *main = newMain();
        MRUList.AddFile(a);
        MRUList.AddFile(b);           // entry 1 is b, entry 2 is a
        main->ctbrMenubar_InitMenu();
        // With its key changed to lower case, the entry still opens file a, so the dispatch does
        // not depend on the key's case.
        main->cM->setItemKey(main->cM->IndexForKey("RecentMenu2"), "recentmenu2");
        main->cM_Click(main->cM->IndexForKey("recentmenu2"));
        QCOMPARE(main->Documents().size(), 1);
        QCOMPARE(main->Documents().constFirst()->FilePath(), a);
        testsupport::MsgBoxRecorder boxes;
        // Item 1 is given the key of a seventh recent file, which does not exist, so one "not
        // found" box appears and no document opens.
        main->cM->setItemKey(1, "RecentMenu7");
        main->cM_Click(1);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.at(0).prompt,
                 QString("The specified data file was not found.\r\nMake sure the path/name is correct."));
        QCOMPARE(main->Documents().size(), 1);
    }

    // A list of size 0: an opened file is not kept, and the File menu lists
    // no recent file (nor the rule that would close their group).
    void recentFilesOff()
    {
        const QString b = file("b.tqx", "Version=2\r\nb");
        frmMDITQXEditor *main = newMain();
        MRUList.AddFile(b);
        // A maximum of 0 empties the list, and the file opened next is not added either.
        MRUList.setMaxFileCount(0);
        QVERIFY(OpenDataFile(b, false));
        main->ctbrMenubar_InitMenu();
        QCOMPARE(MRUList.FileCount(), 0);
        // No recent entries exist. Exactly one separator stands before Exit, directly after Save
        // As (F5).
        QVERIFY(main->cM->IndexForKey("RecentMenu1") < 1);
        const int exitItem = main->cM->IndexForKey("F6");
        QCOMPARE(main->cM->Caption(exitItem - 1), QString("-"));
        QCOMPARE(main->cM->ItemKey(exitItem - 2), QString("F5"));
    }

    void windowItems()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *first = OpenDataFile(QString(), true);
        frmTQXEditor *second = OpenDataFile(QString(), true);
        main->show();
        TRY_COMPARE(main->ActiveDocument(), second);
        main->ctbrMenubar_InitMenu();
        // The D items list the open documents, and the active one carries the check.
        QVERIFY(main->cM->Checked(main->cM->IndexForKey("D2")));
        main->cM_Click(main->cM->IndexForKey("D1"));
        TRY_COMPARE(main->ActiveDocument(), first);
        QVERIFY(main->cM->Checked(main->cM->IndexForKey("D1")));
        QVERIFY(!main->cM->Checked(main->cM->IndexForKey("D2")));
        main->cM_Click(main->cM->IndexForKey("D1"));      // already active: stays
        QCOMPARE(main->ActiveDocument(), first);
        // The next window after the first document is the second.
        main->mnuWNext_Click();
        QCOMPARE(main->ActiveDocument(), second);
    }

    // A path of about 250 characters, in the File menu's recent files or the
    // Window menu's documents: the menu stays within its screen, the entry
    // keeps its access key and the file's name with the middle of the path
    // left out, the status bar shows the whole path while the entry is
    // highlighted, and choosing the entry opens or activates that path. An
    // "&" in a path shows as it stands; a short path shows whole.
    void longPathsInMenus_data()
    {
        QTest::addColumn<int>("top");            // 0 File, 4 Window
        QTest::addColumn<QString>("folder");     // one level of the path below the temporary folder
        QTest::addColumn<bool>("nested");        // that level repeated to a long path
        QTest::newRow("recent file, long") << 0 << "Research and Development" << true;
        QTest::newRow("recent file, long with &") << 0 << "R&D && Q&&&A" << true;
        QTest::newRow("recent file, short with &") << 0 << "R&D" << false;
        QTest::newRow("document, long") << 4 << "Research and Development" << true;
        QTest::newRow("document, long with &") << 4 << "R&D && Q&&&A" << true;
        QTest::newRow("document, short") << 4 << "Data" << false;
    }
    void longPathsInMenus()
    {
        QFETCH(int, top);
        QFETCH(QString, folder);
        QFETCH(bool, nested);
        QTemporaryDir dir;
        QString path = dir.path() + '/' + folder;
        // The folder is repeated until the path reaches 238 characters. Adding "/report.tqx" (11
        // characters) then gives at least 249, which passes the 245 check.
        while (nested && path.size() < 238)
            path += '/' + folder;
        path += "/report.tqx";
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(testsupport::WriteFileBytes(path, "Version=2\r\n"));
        QVERIFY(!nested || path.size() >= 245);
        const QString other = file("other.tqx", "Version=2\r\n");

        frmMDITQXEditor *main = newMain();
        if (top == 0) {
            MRUList.AddFile(path);
        } else {
            // On the Window menu the long path is document D1, while the other file is active, so
            // choosing D1 activates rather than opens.
            QVERIFY(OpenDataFile(path, false));       // the first document entry
            QVERIFY(OpenDataFile(other, false));      // the active one
        }
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        // Index 0 is the File menu and index 4 the Window menu, opened below by Alt+F or Alt+W.
        QMenu *menu = main->ctbrMenubar->actions().at(top)->menu();
        QTest::keyClick(main, top == 0 ? Qt::Key_F : Qt::Key_W, Qt::AltModifier);
        TRY_VERIFY(menu->isVisible());

        const int item = main->cM->IndexForKey(top == 0 ? "RecentMenu1" : "D1");
        QAction *entry = nullptr;
        // Each action's data holds its cM item index, which is how the entry is found.
        for (QAction *a : menu->actions())
            if (a->data().toInt() == item)
                entry = a;
        QVERIFY(entry);
        const QRect screen = menu->screen()->availableGeometry();
        QVERIFY2(menu->sizeHint().width() <= screen.width(), qPrintable(QString::number(menu->sizeHint().width())));
        QVERIFY(screen.contains(menu->geometry()));

        int keys = 0;
        // ShownMenuLabel gives the text as displayed and counts access keys. Exactly one key, from
        // the leading "&1 ", shows that any '&' in the path is displayed as a plain character.
        const QString shown = testsupport::ShownMenuLabel(entry->text(), &keys);
        QVERIFY2(entry->text().startsWith("&1 "), qPrintable(entry->text()));
        QCOMPARE(keys, 1);
        if (nested) {
            // The ellipsis character marks the cut. The text between "1 " and it starts the path,
            // and the text after it ends the path in "/report.tqx".
            const qsizetype cut = shown.indexOf(QChar(0x2026));
            QVERIFY2(cut > 2, qPrintable(shown));
            QVERIFY2(path.startsWith(shown.mid(2, cut - 2)), qPrintable(shown));
            QVERIFY2(path.endsWith(shown.mid(cut + 1)) && shown.endsWith("/report.tqx"), qPrintable(shown));
        } else {
            QCOMPARE(shown, "1 " + path);
        }
        QCOMPARE(entry->statusTip(), path);

        // Highlighted by the keyboard, the entry shows its path in the status bar.
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != entry; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), entry);
        TRY_COMPARE(main->statusBar()->currentMessage(), path);

        QTest::keyClick(menu, Qt::Key_Return);
        TRY_VERIFY(main->ActiveDocument() && main->ActiveDocument()->FilePath() == path);
        QCOMPARE(main->ActiveDocument()->Caption(), path);
        QCOMPARE(main->ActiveDocument()->parentWidget()->windowTitle(), path);
        // Choosing a recent file opens one document. Choosing D1 keeps both documents open.
        QCOMPARE(main->Documents().size(), top == 0 ? 1 : 2);
    }

    void moreDocumentsThanTheMenuLists()
    {
        frmMDITQXEditor *main = newMain();
        // With nine documents, D8 is still a direct menu entry.
        for (int i = 0; i < 9; ++i)
            OpenDataFile(QString(), true);
        main->ctbrMenubar_InitMenu();
        QVERIFY(main->cM->IndexForKey("D8") > 0);
        watchCommands();
        main->cM_Click(main->cM->IndexForKey("D9"));
        // D9 opens frmWindows, reported by that name, and does not activate a document.
        QCOMPARE(m_ran, QStringList{"frmWindows"});
    }

    void helpWindow()
    {
        frmMDITQXEditor *main = newMain();
        main->mnuHContents_Click();
        QVERIFY(frmHelp::Instance());
        // The Contents item shows contents.html, and Search shows index.html in the same help
        // window.
        QCOMPARE(frmHelp::Instance()->Browser->source().toString(), QString("qrc:/help/contents.html"));
        QVERIFY(frmHelp::Instance()->Browser->toPlainText().contains("TQX Editor Help"));
        main->mnuHSearch_Click();
        QCOMPARE(frmHelp::Instance()->Browser->source().toString(), QString("qrc:/help/index.html"));
        QVERIFY(main->close());
        // Closing the main window also ends the help window.
        TRY_VERIFY(!frmHelp::Instance());
    }

    // Shortcut texts of the menus are bound and act only while enabled.
    void shortcuts()
    {
        frmMDITQXEditor *main = newMain();
        const QStringList keys = main->ShortcutKeys();
        // ShortcutKeys lists entries as "key=shortcut text", e.g. "H1=F1".
        for (const char *k : {"F1=Ctrl+N", "F3=Ctrl+F4", "F6=Alt+F4", "E5=Del", "E9=Ctrl+R", "I7=Ctrl+F11",
                              "I9=Ctrl+F7", "T6=Ctrl+K", "H1=F1", "W5=Ctrl+Shift+F6", "W6=Ctrl+F6"})
            QVERIFY2(keys.contains(k), k);
        watchCommands();
        // Without a document, I2 is disabled: RunShortcut returns false and nothing is dispatched.
        QVERIFY(!main->RunShortcut("I2"));        // no document: disabled
        QVERIFY(m_ran.isEmpty());
        // The observer is removed so Ctrl+N really creates a document.
        frmMDITQXEditor::SetCommandObserver({});
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(main->Documents().size(), 1);
        watchCommands();
        QTest::keyClick(main->ActiveDocument()->RichTextBox1, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(m_ran, QStringList{"mnuISkill_Click"});
        // Ctrl+K checks the document; the text box's own use of it (delete to
        // the end of the line on some desktops) does not take it.
        RichTextBox *box = main->ActiveDocument()->RichTextBox1;
        const QString before = box->Text();
        // The caret is placed before the end of the line, where the text box's own Ctrl+K would
        // delete text, so an unchanged text shows the menu took the key.
        box->SetSel(11, 11);
        m_ran.clear();
        QTest::keyClick(box, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(m_ran, QStringList{"mnuTSyntaxChecker_Click"});
        QCOMPARE(box->Text(), before);
        // Keys the document area knows itself reach the menu's commands too.
        frmMDITQXEditor::SetCommandObserver({});
        frmTQXEditor *second = OpenDataFile(QString(), true);
        TRY_COMPARE(main->ActiveDocument(), second);
        QTest::keyClick(second->RichTextBox1, Qt::Key_F6, Qt::ControlModifier);
        TRY_VERIFY(main->ActiveDocument() != second);
        // Ctrl+F4 closes the active document, leaving one.
        QTest::keyClick(main->ActiveDocument()->RichTextBox1, Qt::Key_F4, Qt::ControlModifier);
        TRY_COMPARE(main->Documents().size(), 1);
    }

    // Alt with a letter that is no menu's types nothing into the document;
    // Alt+F still opens the File menu; AltGr and a dead key type.
    void altKeys()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        RichTextBox *box = doc->RichTextBox1;
        box->setFocus();
        box->setText("Version=2\r\n* line two");
        box->SetSel(box->TextLength(), box->TextLength());
        // Alt+L is no menu's access key and must type nothing.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_L, QString("l"), Qt::AltModifier);
        QCOMPARE(box->Text(), QString("Version=2\r\n* line two"));
        QMenu *file = main->ctbrMenubar->actions().at(0)->menu();
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_F, QString("f"), Qt::AltModifier);
        TRY_VERIFY(file->isVisible());
        QCOMPARE(box->Text(), QString("Version=2\r\n* line two"));
        file->hide();
        TRY_VERIFY(!file->isVisible());
        box->setFocus();
        // GroupSwitchModifier is how AltGr arrives; the euro sign must be typed. The input-method
        // commit stands for a dead-key accent.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_E, QString("\u20ac"), Qt::GroupSwitchModifier);
        QInputMethodEvent deadKey(QString(), {});
        deadKey.setCommitString(QString("\u00e9"));
        QApplication::sendEvent(box, &deadKey);
        QCOMPARE(box->Text(), QString("Version=2\r\n* line two\u20ac\u00e9"));
    }

    void installedDialogs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("skill wizard") << "I2" << "frmSkillWizard"
                                      << QStringList{"frmSkillWizard owner=frmMDITQXEditor busy=0 target=1"};
        QTest::newRow("mod wizard") << "I7" << "frmModWizard"
                                    << QStringList{"frmModWizard owner=frmMDITQXEditor busy=0 target=0"};
        // Program Paths first selects page 2 of the strip, then opens the dialog modally with Busy
        // set.
        QTest::newRow("program paths") << "T2" << "frmOptions"
                                       << QStringList{"page 2", "frmOptions owner=frmMDITQXEditor busy=1 target=0"};
        QTest::newRow("author section") << "I8" << "frmAuthorWizard"
                                        << QStringList{"frmAuthorWizard owner=frmMDITQXEditor busy=0 target=0"};
        // The tips dialog has no owner, and opening it stores "Show Tips at Startup" as "1".
        QTest::newRow("tips") << "H3" << "frmTip" << QStringList{"frmTip owner=none busy=0 target=0"};
    }
    void installedDialogs()
    {
        QFETCH(QString, key);
        QFETCH(QString, form);
        QFETCH(QStringList, log);
        frmMDITQXEditor *main = newMain();
        OpenDataFile(QString(), true);
        WizardTarget = nullptr;
        RecordingDialog::log.clear();
        // The form name is bound to a factory that makes a RecordingDialog named after the form.
        // The factory is removed again right after the click.
        modFunctions::FormFactories.insert(form, [form](QWidget *owner) {
            auto *d = new RecordingDialog(owner);
            d->setObjectName(form);
            return d;
        });
        main->cM_Click(main->cM->IndexForKey(key));
        modFunctions::FormFactories.remove(form);
        QCOMPARE(RecordingDialog::log, log);
        QVERIFY(!Busy());
        if (key == "H3")
            QCOMPARE(setting("Options", "Show Tips at Startup"), QString("1"));
    }

    void enableToolbarButtons()
    {
        frmMDITQXEditor *main = newMain();
        // With no document open, EnableToolbarButtons(false) leaves enabled only the buttons that
        // need no document.
        modFunctions::EnableToolbarButtons(false);
        QString states;
        // One character per button, separators skipped, and a space after each toolbar. Both bars
        // have 14 buttons.
        for (int t = 0; t < 2; ++t) {
            for (int pos = 0; pos < main->ButtonCount(t); ++pos)
                if (!main->IsSeparator(t, pos))
                    states += main->ButtonEnabled(t, pos) ? '+' : '-';
            states += ' ';
        }
        // New and Open; Preferences to Help; the merger and Exit stay.
        QCOMPARE(states, QString("++-------+++++ -----------+-+ "));
    }

    void openFiles()
    {
        const QString a = file("a.tqx", "Version=2\r\na");
        const QString b = file("b.tqx", "Version=2\r\nb");
        frmMDITQXEditor *main = newMain();
        CommonDialog *cd = main->CommonDialog1;
        cd->setInitDir(m_dir.path());
        // Cancelled: nothing opens and Busy stays clear.
        QMetaObject::Connection c = connect(cd, &CommonDialog::InitDialog, this,
                                            [](QFileDialog *dlg) { dlg->reject(); });
        main->mnuFOpen_Click();
        disconnect(c);
        QVERIFY(main->Documents().isEmpty());
        QVERIFY(!Busy());
        QCOMPARE(cd->DialogTitle(), QString("Select Data File to Open"));
        // Two files chosen at once open in order.
        c = connect(cd, &CommonDialog::InitDialog, this, [cd](QFileDialog *) {
            // Two quoted names in the name field choose both files at once.
            cd->SetSpec("\"a.tqx\" \"b.tqx\"");
            cd->PressOK();
        });
        main->mnuFOpen_Click();
        disconnect(c);
        QCOMPARE(main->Documents().size(), 2);
        QCOMPARE(main->Documents().at(0)->FilePath(), a);
        QCOMPARE(main->Documents().at(1)->FilePath(), b);
        // Save, at position 2 on the Default bar, is enabled once documents are open.
        QVERIFY(main->ButtonEnabled(0, 2));
    }

    void shutDown()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *first = OpenDataFile(QString(), true);
        frmTQXEditor *second = OpenDataFile(QString(), true);
        // Typing marks both documents modified, so closing asks about each.
        typeInto(first, "x");
        typeInto(second, "y");
        platform::SaveSetting(kApp, "Special", "frmAboutBox Easter Egg", "1");
        {
            testsupport::MsgBoxRecorder boxes;
            // The first document is answered No and closes without saving. The second is answered
            // Cancel, which stops the close.
            boxes.answer(platform::vbNo);
            boxes.answer(platform::vbCancel);
            QVERIFY(!main->close());
            QCOMPARE(boxes.calls.size(), 2);
        }
        TRY_COMPARE(main->Documents().size(), 1);
        QCOMPARE(main->Documents().constFirst(), second);
        // The setting survives a cancelled close and is removed by a completed one.
        QCOMPARE(setting("Special", "frmAboutBox Easter Egg"), QString("1"));
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(platform::vbNo);
        QVERIFY(main->close());
        QCOMPARE(setting("Special", "frmAboutBox Easter Egg"), QString("<none>"));
    }

    void comments_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<long>("caret");
        // The caret at 12 sits between "a" and "b". I10 adds a "*" line after that line, leaving
        // the caret at 16, just after the "*".
        QTest::newRow("comment line") << "I10" << "Version=2\r\nab\r\n*\r\ncd" << 16L;
        // I11 appends " // " to the line, and the caret at 17 ends up at the end of that comment.
        QTest::newRow("comment") << "I11" << "Version=2\r\nab // \r\ncd" << 17L;
    }
    void comments()
    {
        QFETCH(QString, command);
        QFETCH(QString, expected);
        QFETCH(long, caret);
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        doc->RichTextBox1->setText("Version=2\r\nab\r\ncd");
        doc->RichTextBox1->SetSel(12, 12);
        main->cM_Click(main->cM->IndexForKey(command));
        QCOMPARE(doc->RichTextBox1->Text(), expected);
        QCOMPARE(doc->RichTextBox1->SelStart(), caret);
    }

    void editCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("selected");
        // At 13, the caret sits on the CRLF, and Delete removes both characters, joining "ab" and
        // "cd".
        QTest::newRow("delete at a line end") << "E5" << 13L << 13L << "Version=2\r\nabcd" << "";
        QTest::newRow("delete a character") << "E5" << 11L << 11L << "Version=2\r\nb\r\ncd" << "";
        // The selection from 12 to 16 is "b\r\nc", so "a" and "d" are left.
        QTest::newRow("delete the selection") << "E5" << 12L << 16L << "Version=2\r\nad" << "";
        QTest::newRow("delete at the end of the text") << "E5" << 17L << 17L << "Version=2\r\nab\r\ncd" << "";
        // Select All takes everything after the version line, not the whole text.
        QTest::newRow("select all") << "E7" << 14L << 14L << "Version=2\r\nab\r\ncd" << "ab\r\ncd";
    }
    void editCommands()
    {
        QFETCH(QString, command);
        QFETCH(long, start);
        QFETCH(long, end);
        QFETCH(QString, expected);
        QFETCH(QString, selected);
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        RichTextBox *box = doc->RichTextBox1;
        box->setText("Version=2\r\nab\r\ncd");
        box->SetSel(start, end);
        main->cM_Click(main->cM->IndexForKey(command));
        QCOMPARE(box->Text(), expected);
        QCOMPARE(box->SelText(), selected);
    }

    void authorSection()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        doc->RichTextBox1->setText("Version=2\r\n[SKILLS]\r\n[AUTHOR]\r\nx");
        main->mnuIAuthor_Click();
        // The Author Section item selects an existing [AUTHOR] header instead of inserting
        // another.
        QCOMPARE(doc->RichTextBox1->SelText(), QString("[AUTHOR]"));
    }

    // The status bar follows the caret that a search moved, found or not.
    void findNextShowsTheMatchInTheStatusBar()
    {
        testsupport::MsgBoxRecorder boxes;
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        doc->RichTextBox1->setText("Version=2\r\nab\r\ncd skill\r\n");
        doc->RichTextBox1->SetSel(12, 12);
        QCOMPARE(main->PanelText(3), frmTQXEditor::LineColumnText(2, 2));
        frmFind *f = frmFind::OpenFind();
        f->Combo1->setEditText("skill");
        f->cmdFindReplace_Click(0);
        QCOMPARE(doc->RichTextBox1->SelStart(), 18L);
        QCOMPARE(main->PanelText(3), frmTQXEditor::LineColumnText(3, 4));
        f->cmdFindReplace_Click(0);
        QCOMPARE(boxes.calls.size(), 1);       // none after it: the caret goes to the start
        QCOMPARE(main->PanelText(3), frmTQXEditor::LineColumnText(1, 1));
        f->Unload();
    }

    void copyEnablesPasteBelowTheVersionLine()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        doc->RichTextBox1->setText("Version=2\r\nab");
        // With no selection in the version line, Copy leaves Paste, button 8 on the Default bar,
        // disabled.
        doc->RichTextBox1->SetSel(3, 3);
        main->mnuECopy_Click();
        QVERIFY(!main->DefaultButtonEnabled(8));
        // Copying "b" from below the version line enables Paste.
        doc->RichTextBox1->SetSel(12, 13);
        main->mnuECopy_Click();
        QVERIFY(main->DefaultButtonEnabled(8));
        // The caret's moves ask the clipboard only after it changed: a
        // clipboard emptied or given text elsewhere shows at the next move.
        QGuiApplication::clipboard()->clear();
        // Once the clipboard has been cleared, the next caret move turns Paste off.
        doc->RichTextBox1->SetSel(12, 12);
        QVERIFY(!main->DefaultButtonEnabled(8));
        doc->RichTextBox1->SetSel(13, 13);
        QVERIFY(!main->DefaultButtonEnabled(8));
        // Clipboard data that is only an image does not enable Paste; plain text does, at the next
        // move.
        auto *image = new QMimeData;
        image->setData("image/png", QByteArray("\x89PNG"));
        QGuiApplication::clipboard()->setMimeData(image);
        doc->RichTextBox1->SetSel(12, 12);
        QVERIFY(!main->DefaultButtonEnabled(8));
        QGuiApplication::clipboard()->setText("b");
        doc->RichTextBox1->SetSel(13, 13);
        QVERIFY(main->DefaultButtonEnabled(8));
    }

    // Paste and Select All, the window's own for other windows, act on the
    // active document as the menu does.
    void pasteAndSelectAllOfTheWindow()
    {
        frmMDITQXEditor *main = newMain();
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        RichTextBox *box = doc->RichTextBox1;
        box->setText("Version=2\r\nab\r\ncd");
        // Positions 11 to 13 are "ab", which is pasted at the end of the text, 17.
        box->SetSel(11, 13);
        main->mnuECopy_Click();
        box->SetSel(17, 17);
        main->mnuEPaste_Click();
        QCOMPARE(box->Text(), QString("Version=2\r\nab\r\ncdab"));
        box->SetSel(12, 12);
        // Select All from the window covers the text below the version line, including the paste.
        main->mnuESelectAll_Click();
        QCOMPARE(box->SelText(), QString("ab\r\ncdab"));
    }

    // Every folder change empties the name; dialogs of other windows refuse
    // BASE names, the merger's Add File dialog greys OK for them. The files
    // are chosen by clicks in the dialog's list, as a user does.
    void fileDialogRules()
    {
        file("Base1.tqx", "Version=2\r\n");
        file("good.tqx", "Version=2\r\n");
        file("notes.txt", "x");
        QDir(m_dir.path()).mkdir("sub");
        frmMDITQXEditor *main = newMain();
        QWidget merger;
        CommonDialog *cd = main->CommonDialog1;
        cd->setDialogTitle("Select Data File");
        cd->setFilter("All (*.*)|*.*");
        cd->setInitDir(m_dir.path());
        cd->setFileName(QString());
        // With a plain widget as owner, the dialog belongs to another window, so BASE names are
        // refused and OK is greyed for them.
        cd->setHWndOwner(&merger);
        QStringList log;
        QMetaObject::Connection c = connect(cd, &CommonDialog::InitDialog, this, [&](QFileDialog *dlg) {
            // The file list the dialog shows (list or detail view).
            QAbstractItemView *view = nullptr;
            for (auto *v : dlg->findChildren<QAbstractItemView *>())
                if (v->isVisible() && (v->objectName() == "listView" || v->objectName() == "treeView"))
                    view = v;
            auto *box = dlg->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            // OK is taken as the button box's first button. If it is missing or does not have the
            // accept role, the dialog is rejected and the log comes out short.
            QPushButton *ok = box ? qobject_cast<QPushButton *>(box->buttons().value(0)) : nullptr;
            if (!view || !ok || box->buttonRole(ok) != QDialogButtonBox::AcceptRole)
                return dlg->reject();
            // The dialog fills its list from a thread: the file is clicked once listed.
            auto listed = [view](const QString &name) {
                // Search the model under the view's root for a row whose first column shows the
                // name.
                const QModelIndex root = view->rootIndex();
                for (int r = 0; r < view->model()->rowCount(root); ++r)
                    if (view->model()->index(r, 0, root).data().toString() == name)
                        return view->model()->index(r, 0, root);
                return QModelIndex();
            };
            auto click = [&](const QString &name) {
                QModelIndex at;
                // The click waits until the name is listed.
                TRY_VERIFY((at = listed(name)).isValid());
                view->scrollTo(at);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
                QCoreApplication::processEvents();
            };
            click("Base1.tqx");
            // After clicking Base1.tqx, both the dialog's OK state and the OK button are off,
            // while the name field shows the file.
            log << QString("base ok=%1 shown=%2 name=%3").arg(cd->OKEnabled()).arg(ok->isEnabled()).arg(cd->Spec());
            QTest::keyClick(view, Qt::Key_Return);     // refused: the dialog stays
            // Enter on a refused name leaves the same dialog open.
            log << QString("enter refused=%1").arg(cd->Dialog() == dlg && dlg->isVisible());
            click("notes.txt");
            log << QString("txt ok=%1 shown=%2").arg(cd->OKEnabled()).arg(ok->isEnabled());
            // Moving from the BASE file to good.tqx enables OK again.
            click("Base1.tqx");
            click("good.tqx");
            log << QString("good ok=%1 shown=%2").arg(cd->OKEnabled()).arg(ok->isEnabled());
            dlg->setDirectory(m_dir.filePath("sub"));
            // The folder change empties the name and leaves OK enabled.
            main->CommonDialog1_FolderChange();
            log << QString("folder ok=%1 name=%2").arg(cd->OKEnabled()).arg(cd->Spec());
            // A typed BASE name is refused by OK as well: the same dialog is still there
            // afterwards.
            cd->SetSpec("mybase.tqx");
            cd->PressOK();
            log << QString("refused=%1").arg(cd->Dialog() == dlg);
            dlg->reject();
        });
        cd->ShowOpen();
        disconnect(c);
        QCOMPARE(log, (QStringList{"base ok=0 shown=0 name=Base1.tqx", "enter refused=1", "txt ok=1 shown=1",
                                   "good ok=1 shown=1", "folder ok=1 name=", "refused=1"}));

        // The main window's own dialog opens a BASE file like any other.
        cd->setHWndOwner(main);
        cd->setDialogTitle("Select Data File to Open");
        c = connect(cd, &CommonDialog::InitDialog, this, [&](QFileDialog *) {
            cd->SetSpec("Base1.tqx");
            cd->PressOK();
        });
        QVERIFY(cd->ShowOpen());
        disconnect(c);
        QCOMPARE(QFileInfo(cd->FileName()).fileName(), QString("Base1.tqx"));
    }

    void fileNameEditPopup()
    {
        frmMDITQXEditor *main = newMain();
        CommonDialog *cd = main->CommonDialog1;
        cd->setInitDir(m_dir.path());
        cd->setDialogTitle("Select Data File to Open");
        QStringList states;
        QString afterSelectAll;
        connect(cd, &CommonDialog::InitDialog, this, [&](QFileDialog *dlg) {
            cd->SetSpec("name.tqx");
            QLineEdit *field = cd->FileNameField();
            // The text is deselected, so the states seen are those with nothing selected.
            field->deselect();
            PopupMenu::SetChooser([&states](const PopupMenu &m, int) {
                for (int i = 1; i <= m.Count(); ++i)
                    states << (m.IsSeparator(i) ? "|" : m.Enabled(i) ? "+" : "-");
                // Item 8 is Select All; the chooser numbers items from 1, while states is indexed
                // from 0.
                return 8;      // Select All
            });
            QTest::mouseClick(field, Qt::RightButton, {}, QPoint(3, 3));
            afterSelectAll = field->selectedText();
            dlg->reject();
        });
        cd->ShowOpen();
        // Ten entries: states.at(2), at(3) and at(5) are items 3, 4 and 6, which must be off.
        // at(7) and at(9) are items 8 and 10, which must be on.
        QCOMPARE(states.size(), 10);
        QCOMPARE(states.at(2) + states.at(3) + states.at(5), QString("---"));
        QCOMPARE(states.at(7) + states.at(9), QString("++"));
        QCOMPARE(afterSelectAll, QString("name.tqx"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
