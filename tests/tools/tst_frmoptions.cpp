#include <QTemporaryDir>
#include <QtTest>

#include "editing/modfunctions.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmtqxeditor.h"
#include "platform/cregsettings.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/resstrings.h"
#include "platform/vbimagelist.h"
#include "platform/richtextbox.h"
#include "platform/vbodcombolist.h"
#include "platform/vbsgrid.h"
#include "platform/vbtabcontrol.h"
#include "testsupport.h"
#include "tools/frmoptions.h"
#include "tools/optionspages.h"
#include "version.h"

namespace {
QString option(const char *key) { return platform::GetSetting("TQXEdit", "Options", key, "<none>"); }

// Reads from FormatSettings, the store the Editor Format page writes to. Its company and app name
// are set once in initTestCase, so this reads the same place the page writes.
QString formatValue(const QString &category, const char *key)
{
    return FormatSettings.GetSetting(category, key, "<none>");
}

// Uses isHidden rather than isVisible, so a child counts as shown even while the dialog itself was
// never put on screen.
bool shown(QWidget *w) { return !w->isHidden(); }
} // namespace

// Holds the dialog opened by the current test so cleanup can unload it, whether the test left it
// open or replaced it.
class TestFrmOptions : public QObject
{
    Q_OBJECT

    QPointer<frmOptions> m_dlg;

    // Opens the dialog on a page as the Tools menu does (Busy held while it
    // is open) or as start-up does (modeless, Busy clear).
    frmOptions *open(int page, std::unique_ptr<BusyGuard> &busy, bool fromMenu = true)
    {
        // The guard is made before Create, so the dialog is created while Busy is already held.
        // Rows that imitate start-up leave the pointer empty and Busy clear.
        if (fromMenu)
            busy = std::make_unique<BusyGuard>();
        // Assigning to the QPointer lets cleanup see a null pointer when Done!, Cancel or a reset
        // has already destroyed this dialog.
        m_dlg = frmOptions::Create(nullptr);
        // Selects the requested page the same way a click on the tab strip does, so the page's own
        // switch handling runs.
        m_dlg->vbTabControl1_TabClick(page);
        return m_dlg;
    }

private slots:
    void initTestCase()
    {
        // Points the settings store at a temporary location, so tests never read or write the real
        // settings.
        testsupport::UseTemporarySettings();
        // Gives FormatSettings the same company and app name the Editor Format page uses, so
        // formatValue reads what the page stores.
        FormatSettings.setCompany("VB and VBA Program Settings\\TQXEdit");
        FormatSettings.setAppName("Editor Format");
    }
    void init()
    {
        // Every test starts with nothing stored. Opening the dialog then writes the first-run
        // author profiles again.
        testsupport::ClearSettings();
        // A known starting size. generalStorage expects MaxFileCount to still be 4 when nothing
        // was stored.
        MRUList.setMaxFileCount(4);
    }
    void cleanup()
    {
        // Skipped when the dialog already destroyed itself, for example after Done! or Cancel.
        if (m_dlg)
            m_dlg->Unload();
        // Flushes deleteLater requests, so a dialog that is closing is really gone before Instance
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each test's local BusyGuard is destroyed when the test function returns, before cleanup
        // runs. A dialog or guard that outlives its test therefore fails here.
        QVERIFY(!frmOptions::Instance());
        QVERIFY(!Busy());
    }

    // The openers name the page; the strip shows it.
    void pages_data()
    {
        // One row per page, numbered from 1 as the tab strip numbers them.
        QTest::addColumn<int>("page");
        for (int p = 1; p <= 4; ++p)
            QTest::newRow(qPrintable(QString("page %1").arg(p))) << p;
    }
    void pages()
    {
        QFETCH(int, page);
        // Made before the dialog opens, so any box raised while opening a page is counted too.
        testsupport::MsgBoxRecorder boxes;
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(page, busy);
        QCOMPARE(d->windowTitle(), QString("Preferences"));
        QCOMPARE(d->vbTabControl1->SelectedTab(), page);
        // The page panels are named Picture1_0 to Picture1_3 from zero, while pages count from 1.
        // Only the panel with i + 1 equal to page may show.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(shown(d->findChild<QWidget *>(QString("Picture1_%1").arg(i))), i + 1 == page);
        // Opening a page is not a change, so Apply starts disabled.
        QVERIFY(!d->Apply->isEnabled());
        // The dialog has one size whatever page it opens on: the author grid
        // is not squeezed to the height of its buttons.
        d->show();
        // Measured after show, so the size is the one the layout actually produced.
        const QSize size = d->size();
        for (int other = 1; other <= 4; ++other) {
            d->vbTabControl1_TabClick(other);
            // Lets queued layout events run before the size is compared again.
            QCoreApplication::processEvents();
            QCOMPARE(d->size(), size);
        }
        // Returns to the opened page before checking that nothing was stored.
        d->vbTabControl1_TabClick(page);
        // Nothing stored by opening the dialog but the first-run profiles.
        QCOMPARE(option("Maximum Nested @Functions"), QString("<none>"));
        QVERIFY(boxes.calls.isEmpty());
    }

    // A typed or pasted value: its limit and message, digits only, and the
    // spin bar running opposite to the number.
    void generalLimits_data()
    {
        // field is the edit box, typed is what is put in it, text is what it must hold afterwards,
        // bar and barValue name its spin bar and position, and message is the expected box, empty
        // for none.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("barValue");
        QTest::addColumn<QString>("message");
        // The MRU bar runs as 10 minus the count. 12 is cut to 9, giving 1. An emptied box reads
        // 0, giving 10. "a7b" keeps only 7, giving 3.
        QTest::newRow("MRU 12") << "Text1" << "12" << "9" << "VScroll1" << 1
                                << "You are not allowed to have more than 9 MRU files.";
        QTest::newRow("MRU emptied") << "Text1" << "" << "0" << "VScroll1" << 10 << "";
        QTest::newRow("MRU pasted with letters") << "Text1" << "a7b" << "7" << "VScroll1" << 3 << "";
        // The nesting bar runs as 100 minus the value. 150 is cut to 100, giving 0. 42 gives 58.
        QTest::newRow("nesting 150") << "Text2" << "150" << "100" << "VScroll2" << 0
                                     << "You're not allowed to have more than 100 nested @Functions.";
        QTest::newRow("nesting 42") << "Text2" << "42" << "42" << "VScroll2" << 58 << "";
        // The maximum length is capped at 200 and the bar then sits at 0.
        QTest::newRow("maximum length 999") << "Text4" << "999" << "200" << "VScroll4" << 0
                                            << "Seriously, breaking lines after that much characters is meaningless...";
        // The tolerance is capped at 20 and its bar runs as 20 minus the value. "1-2" keeps the
        // digits as 12, giving 8.
        QTest::newRow("tolerance 25") << "Text5" << "25" << "20" << "VScroll5" << 0
                                      << "Sorry, you're not cleared for this much.";
        QTest::newRow("tolerance pasted 1-2") << "Text5" << "1-2" << "12" << "VScroll5" << 8 << "";
    }
    void generalLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, bar);
        QFETCH(int, barValue);
        QFETCH(QString, message);
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(1, busy);
        // Made after opening, so only boxes raised by the typed value are counted.
        testsupport::MsgBoxRecorder boxes;
        auto *box = d->findChild<RichTextBox *>(field);
        // setText goes through the same change handling as typing or pasting.
        box->setText(typed);
        QCOMPARE(box->Text(), text);
        QCOMPARE(d->findChild<QScrollBar *>(bar)->value(), barValue);
        // A box appears only when a limit is passed, and then exactly one.
        QCOMPARE(boxes.calls.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(boxes.calls[0].prompt, message);
            QCOMPARE(boxes.calls[0].buttons, int(platform::vbInformation));
        }
        // Every row, including an emptied box or a clamped value, counts as an edit and enables
        // Apply.
        QVERIFY(d->Apply->isEnabled());
    }

    void generalCoupling()
    {
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(1, busy);
        // The defaults shown when nothing is stored: maximum length 80, tolerance 10.
        QCOMPARE(d->Text4->Text(), QString("80"));
        QCOMPARE(d->Text5->Text(), QString("10"));
        // The length is set low first, so the tolerance set next is above it.
        d->Text4->setText("10");
        d->Text5->setText("15");           // the tolerance pushes the maximum length up
        QCOMPARE(d->Text4->Text(), QString("15"));
        d->Text4->setText("5");            // and the maximum length pushes the tolerance down
        QCOMPARE(d->Text5->Text(), QString("5"));

        d->VScroll1->setValue(3);          // the upper arrow raises the number
        QCOMPARE(d->Text1->Text(), QString("7"));
        // The bar starts at 50, matching the default of 50 nested functions. One step down gives
        // 49, and the text shows 100 minus 49, which is 51.
        d->VScroll2->setValue(d->VScroll2->value() - 1);
        QCOMPARE(d->Text2->Text(), QString("51"));

        d->Text4->setText("");             // an emptied maximum length turns breaking off
        QVERIFY(!d->Check4->isChecked());
        // Emptying the length also zeroes the tolerance, and both show 0.
        QCOMPARE(d->Text4->Text(), QString("0"));
        QCOMPARE(d->Text5->Text(), QString("0"));
        QVERIFY(!d->Text4->isEnabled());
        QVERIFY(!d->VScroll5->isEnabled());
        QVERIFY(!d->Label4[3]->isEnabled());
        // Checking the box again restores the defaults 80 and 10, not the 0 values shown just
        // before.
        d->Check4->setChecked(true);
        QCOMPARE(d->Text4->Text(), QString("80"));
        QCOMPARE(d->Text5->Text(), QString("10"));
        QVERIFY(d->Text5->isEnabled());
    }

    // Digit keys only; other keys, Backspace included, change nothing.
    void digitKeys()
    {
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(1, busy);
        // Shown so that key events reach the box.
        d->show();
        d->Text2->setText("4");
        // The caret sits after the "4", so a Backspace that got through would remove it.
        d->Text2->setSelStart(1);
        QTest::keyClick(d->Text2, Qt::Key_A);
        QTest::keyClick(d->Text2, Qt::Key_Minus);
        QTest::keyClick(d->Text2, Qt::Key_Backspace);
        QCOMPARE(d->Text2->Text(), QString("4"));
        // A digit at the caret is appended, giving 42.
        QTest::keyClick(d->Text2, Qt::Key_2);
        QCOMPARE(d->Text2->Text(), QString("42"));
    }

    // What each way of leaving or switching stores of the General page.
    void generalStorage_data()
    {
        // action names how the page is left, fromMenu picks the Busy-held opening, and stored says
        // whether the edits reach the settings.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Apply") << "apply" << true << true;
        QTest::newRow("Done!") << "done" << true << true;
        // Opened from the menu, a page change disables Apply and stores nothing of the General
        // page.
        QTest::newRow("page change, opened from the menu") << "page" << true << false;
        // Opened modeless, the same page change stores the edits.
        QTest::newRow("page change, opened modeless") << "page" << false << true;
        // Edits left pending by a page change from the menu are still stored by a later Done!.
        QTest::newRow("page change, then Done!") << "page+done" << true << true;
        QTest::newRow("Cancel") << "cancel" << true << false;
    }
    void generalStorage()
    {
        QFETCH(QString, action);
        QFETCH(bool, fromMenu);
        QFETCH(bool, stored);
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(1, busy, fromMenu);
        // Four kinds of edit: nesting text, MRU count, a check box and the version combo. The
        // asserts below expect them to store as "33", a count of 6, "False" and "1".
        d->Text2->setText("33");
        d->Text1->setText("6");
        d->Check1->setChecked(false);
        d->Combo1->setCurrentIndex(1);
        QVERIFY(d->Apply->isEnabled());
        if (action == "apply") {
            d->Apply_Click();
            QVERIFY(!d->Apply->isEnabled());
        } else if (action.startsWith("page")) {
            d->vbTabControl1_TabClick(2);
            // In both modes the page change leaves Apply disabled, whether or not it stored
            // anything.
            QVERIFY(!d->Apply->isEnabled());
            if (action == "page+done")
                d->Done_Click();
        } else if (action == "done") {
            d->Done_Click();
        } else {
            d->Cancelbttn_Click();
        }
        QCOMPARE(option("Maximum Nested @Functions"), stored ? QString("33") : QString("<none>"));
        QCOMPARE(option("AutoComplete"), stored ? QString("False") : QString("<none>"));
        QCOMPARE(option("VYN Version"), stored ? QString("1") : QString("<none>"));
        // The MRU cap moves from the 4 set in init to 6 only when the page was stored.
        QCOMPARE(MRUList.MaxFileCount(), stored ? 6 : 4);
        // Released explicitly before cleanup checks Busy.
        busy.reset();
    }

    // 0 is a size like any other: no recent files are kept, and the next
    // start reads 0 back.
    void mruSizeZero()
    {
        // One file is listed first, so shrinking the list to 0 has something to drop.
        MRUList.AddFile("/d/a.tqx");
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(1, busy);
        d->Text1->setText("0");
        d->Apply_Click();
        QCOMPARE(MRUList.MaxFileCount(), 0);
        QCOMPARE(MRUList.FileCount(), 0);
        // Closes the dialog and releases Busy before the reload, as a new start would find them.
        d->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        busy.reset();
        // A fresh list object, so the 0 cannot come from memory. LoadMRUList must read it back
        // from the store.
        MRUList = cMRUFileList();
        LoadMRUList();
        QCOMPARE(MRUList.MaxFileCount(), 0);
        // Reopening must show the stored 0, not a default.
        d = open(1, busy);
        QCOMPARE(d->Text1->Text(), QString("0"));
        busy.reset();
    }

    void storedValuesShown()
    {
        platform::SaveSetting("TQXEdit", "Options", "Maximum Nested @Functions", "abc");   // unreadable
        platform::SaveSetting("TQXEdit", "Options", "LineBreaker Maximum Length", "0");
        platform::SaveSetting("TQXEdit", "Options", "LineBreaker Tolerance", "0");
        platform::SaveSetting("TQXEdit", "Options", "ShowStatusBar", "False");
        platform::SaveSetting("TQXEdit", "Options", "VYN Version", "1");
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(1, busy);
        // The unreadable nesting value falls back to the default 50.
        QCOMPARE(d->Text2->Text(), QString("50"));
        // A stored maximum length of 0 shows breaking as off, with 0 in the box.
        QVERIFY(!d->Check4->isChecked());
        QCOMPARE(d->Text4->Text(), QString("0"));
        QVERIFY(!d->Check3->isChecked());
        // AutoComplete is not stored here, and the box still shows as checked.
        QVERIFY(d->Check1->isChecked());
        QCOMPARE(d->Combo1->currentText(), QString::fromUtf8("2.2ß"));
        // With version index 1 stored, Command7 and Command8 are enabled and the Program Paths
        // page shows its sub-tab strip.
        QVERIFY(d->Command7->isEnabled());
        QVERIFY(d->Command8->isEnabled());
        QVERIFY(shown(d->PathsPage->vbTabControl2));
        // Loading stored values is not an edit.
        QVERIFY(!d->Apply->isEnabled());
        d->Combo1->setCurrentIndex(0);
        // Selecting index 0 disables Command7 and hides the sub-tab strip again.
        QVERIFY(!d->Command7->isEnabled());
        QVERIFY(!shown(d->PathsPage->vbTabControl2));
    }

    void resetAllSettings_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(platform::vbNo);
        QTest::newRow("Yes") << int(platform::vbYes);
    }
    void resetAllSettings()
    {
        QFETCH(int, answer);
        // Stored values for the reset to drop. "First Time" is False, so opening the dialog keeps
        // the stored profile rather than rewriting it.
        platform::SaveSetting("TQXEdit", "Options", "Maximum Nested @Functions", "20");
        platform::SaveSetting("Authors", "0", "Name", "Someone Else");
        platform::SaveSetting("TQXEdit", "frmAuthorWizard", "First Time", "False");
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(1, busy);
        // This edit is never applied, so after the reopen it is lost whichever answer is given.
        d->Text2->setText("77");                       // not saved: gone after the reopen
        testsupport::MsgBoxRecorder boxes;
        // The chosen reply is returned for the confirmation box.
        boxes.answer(answer);
        d->Command4_Click();
        // Two boxes appear even on No: the confirmation, then the notice that the window reopens.
        QCOMPARE(boxes.calls.size(), 2);
        QCOMPARE(boxes.calls[0].prompt,
                 QString("This will reset ALL settings to installation defaults!\r\nAre you want to continue?"));
        QCOMPARE(boxes.calls[0].buttons,
                 int(platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2));
        QCOMPARE(boxes.calls[1].prompt,
                 QString("TQX Editor will now close and reopen the frmOptions window to refresh the settings."));
        // The reset replaces the dialog with a new instance that is visible, modeless and on page
        // 1.
        frmOptions *again = frmOptions::Instance();
        QVERIFY(again && again != d);
        QVERIFY(again->isVisible());
        QVERIFY(!again->isModal());
        QCOMPARE(again->vbTabControl1->SelectedTab(), 1);
        // Yes restores the default 50. No shows the stored 20 again.
        QCOMPARE(again->Text2->Text(), answer == platform::vbYes ? QString("50") : QString("20"));
        // Yes rewrites profile 0 from the installation resource. No keeps the stored name.
        QCOMPARE(modFunctions::AuthorProfileValue(0, "Name"),
                 answer == platform::vbYes ? platform::LoadResString(7000) : QString("Someone Else"));
        busy.reset();
        QVERIFY(!Busy());
        // Hands the new dialog to cleanup so that it gets unloaded.
        m_dlg = again;
    }

    // ---- Program Paths -------------------------------------------------------

    void pathsStorage()
    {
        // Three files with mixed letter case, used to check the filters on both sub-tabs.
        QTemporaryDir data;
        QFile(data.filePath("a.TQX")).open(QIODevice::WriteOnly);
        QFile(data.filePath("notes.txt")).open(QIODevice::WriteOnly);
        QFile(data.filePath("Vyn.ini")).open(QIODevice::WriteOnly);
        // A folder that does not exist, to check the fallback to the home folder.
        platform::SaveSetting("TQXEdit", "TQXEditor", "Data Files Path", "/no/such/folder");
        // Version index 1 makes the VYN.INI sub-tab available, as storedValuesShown shows.
        platform::SaveSetting("TQXEdit", "Options", "VYN Version", "1");
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(2, busy);
        ProgramPathsPage *p = d->PathsPage;
        // A folder that cannot be shown: the home folder is shown, never stored.
        QCOMPARE(p->Dir1Path(), QDir::homePath());
        QCOMPARE(p->FullPath->Text(), QDir::homePath());
        // Apply keeps the stored folder rather than writing the home folder shown in its place.
        d->Apply_Click();
        QCOMPARE(platform::GetSetting("TQXEdit", "TQXEditor", "Data Files Path"), QString("/no/such/folder"));

        // Switching sub-tabs without a change asks nothing and shows the
        // other folder with VYN.INI in any letter case.
        platform::SaveSetting("TQXEdit", "Options", "VYNINIPath", data.path());
        testsupport::MsgBoxRecorder boxes;
        // Sub-tab 2 is the VYN.INI folder. It is read from VYNINIPath, set just above.
        p->vbTabControl2->setSelectedTab(2);
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(p->Dir1Path(), data.path());
        // The pattern matches Vyn.ini without regard to case and excludes the other two files.
        QCOMPARE(p->FilePattern(), QString("VYN.INI"));
        QCOMPARE(p->File1->count(), 1);
        QCOMPARE(p->File1->item(0)->text(), QString("Vyn.ini"));

        // A changed folder, then a sub-tab change answered No: nothing stored.
        QVERIFY(p->SetDir1Path(QDir::tempPath(), true));
        QVERIFY(d->Apply->isEnabled());
        // The save question on leaving the sub-tab is answered No.
        boxes.answer(platform::vbNo);
        p->vbTabControl2->setSelectedTab(1);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QString("Do you wish to save the changes to the VYN.INI Path?"));
        // After No, VYNINIPath keeps the temporary folder and Apply is disabled again.
        QCOMPARE(platform::GetSetting("TQXEdit", "Options", "VYNINIPath"), data.path());
        QVERIFY(!d->Apply->isEnabled());
        // Back on the data-files sub-tab, "*.tqx" lists only a.TQX, so this filter also ignores
        // case.
        QCOMPARE(p->FilePattern(), QString("*.tqx"));

        // The data-files folder chosen by the user is stored by Done!.
        QVERIFY(p->SetDir1Path(data.path(), true));
        QCOMPARE(p->File1->count(), 1);
        QCOMPARE(p->File1->item(0)->text(), QString("a.TQX"));
        // Done! writes the chosen data folder. VYNINIPath is left as it was.
        d->Done_Click();
        QCOMPARE(platform::GetSetting("TQXEdit", "TQXEditor", "Data Files Path"), data.path());
        QCOMPARE(platform::GetSetting("TQXEdit", "Options", "VYNINIPath"), data.path());
    }

    // ---- Edit Author Profiles ------------------------------------------------

    void authorsShown_data()
    {
        // count and last are stored before opening, empty meaning not stored. rows and marked are
        // the expected grid size and marked row, with 0 for no mark.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("marked");
        QTest::newRow("nothing stored") << "" << "" << 8 << 0;
        // "Last Author" counts from 0 and grid rows from 1, so 2 marks row 3.
        QTest::newRow("default 2") << "" << "2" << 8 << 3;
        // The stored count of 3 decides the rows. "Last Author" 5 would be row 6, which does not
        // exist, so nothing is marked.
        QTest::newRow("default beyond the rows") << "3" << "5" << 3 << 0;
        // A count of 10 gives 10 rows. "Last Author" -1 marks nothing.
        QTest::newRow("none") << "10" << "-1" << 10 << 0;
    }
    void authorsShown()
    {
        QFETCH(QString, count);
        QFETCH(QString, last);
        QFETCH(int, rows);
        QFETCH(int, marked);
        if (!count.isEmpty())
            platform::SaveSetting("Authors", "Number", "Value", count);
        if (!last.isEmpty())
            platform::SaveSetting("TQXEdit", "frmAuthorWizard", "Last Author", last);
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(3, busy);
        vbSGrid *g = d->AuthorsPage->vbAuthorList;
        QCOMPARE(g->Rows(), rows);
        QCOMPARE(d->AuthorsPage->MarkedRow(), marked);
        // The first run wrote the installation profiles.
        QCOMPARE(g->CellText(1, 1), platform::LoadResString(7000));
        QCOMPARE(g->CellText(1, 2), platform::LoadResString(7100));
        QCOMPARE(platform::GetSetting("TQXEdit", "frmAuthorWizard", "First Time"), QString("False"));
        // Rows beyond the eight stored profiles show empty cells.
        if (rows > 8)
            QCOMPARE(g->CellText(9, 1), QString());
    }

    void authorsStorage()
    {
        // Profile 1 is the default, so row 2 starts marked.
        platform::SaveSetting("TQXEdit", "frmAuthorWizard", "Last Author", "1");
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(3, busy);
        AuthorProfilesPage *a = d->AuthorsPage;
        vbSGrid *g = a->vbAuthorList;
        testsupport::MsgBoxRecorder boxes;

        // Edited cells and Done!: nothing stored.
        a->Command1_Click();
        QCOMPARE(g->Rows(), 9);
        QCOMPARE(g->CellText(9, 1), QString("New Author"));
        QCOMPARE(g->SelectedRow(), 9);
        // Marks the selected row as default. It is coloured cyan and the old mark on row 2 loses
        // its colour.
        a->Command5_Click();
        QCOMPARE(a->MarkedRow(), 9);
        QCOMPARE(g->CellBackColor(9, 1), QColor(0, 255, 255));
        QVERIFY(!g->CellBackColor(2, 1).isValid());

        // Apply on this page stores the grid and the mark.
        d->Apply_Click();
        // Row 9 is stored as profile "8", and the mark is stored as "Last Author" 8, both counted
        // from 0.
        QCOMPARE(platform::GetSetting("Authors", "Number", "Value"), QString("9"));
        QCOMPARE(platform::GetSetting("Authors", "8", "Name"), QString("New Author"));
        QCOMPARE(platform::GetSetting("TQXEdit", "frmAuthorWizard", "Last Author"), QString("8"));

        // Deleting the marked row: the count drops, "Last Author" stays.
        g->setCellSelected(9, 1, true);
        a->Command2_Click();
        QCOMPARE(g->Rows(), 8);
        d->Apply_Click();
        QCOMPARE(platform::GetSetting("Authors", "Number", "Value"), QString("8"));
        // The count drops to 8, but "Last Author" keeps 8 and profile "8" keeps its stored name.
        QCOMPARE(platform::GetSetting("TQXEdit", "frmAuthorWizard", "Last Author"), QString("8"));
        QCOMPARE(platform::GetSetting("Authors", "8", "Name"), QString("New Author"));
        QVERIFY(boxes.calls.isEmpty());

        // With no row selected.
        g->clearSelection();
        a->Command2_Click();
        a->Command5_Click();
        QCOMPARE(boxes.calls.size(), 2);
        QCOMPARE(boxes.calls[0].prompt, QString("Must select an author to delete!"));
        QCOMPARE(boxes.calls[1].prompt, QString("Must select an author to be default!"));
        QCOMPARE(boxes.calls[1].buttons, int(platform::vbExclamation));

        // A cell edit kept by Enter, then Done!: the store takes the new name.
        g->setCellSelected(2, 1, true);
        // Opens txtEdit over the cell with the cell's text. While it is open, Done! is not the
        // default button, so Enter does not close the dialog.
        a->vbAuthorList_RequestEdit(2, 1);
        QVERIFY(shown(a->txtEdit));
        QCOMPARE(a->txtEdit->Text(), g->CellText(2, 1));
        QVERIFY(!d->Done->isDefault());
        a->txtEdit->setText("Renamed");
        // The key code is passed by reference. The handler sets it to 0 once it has taken the
        // Enter key.
        int key = 13;
        a->txtEdit_KeyDown(key, 0);
        QCOMPARE(key, 0);
        QCOMPARE(g->CellText(2, 1), QString("Renamed"));
        QVERIFY(!shown(a->txtEdit));
        // Ending the edit makes Done! the default button again.
        QVERIFY(d->Done->isDefault());
        d->Done_Click();
        // Row 2 is profile 1, so Done! stored the new name.
        QCOMPARE(modFunctions::AuthorProfileValue(1, "Name"), QString("Renamed"));
    }

    // An author added and named with the keyboard, then the dialog left in
    // each way: Done! stores it, also after a page change (which leaves it to
    // Apply on its page too); Cancel drops it. Done! with nothing changed on
    // the page writes no profile.
    void authorsStoredByDone_data()
    {
        // added says whether an author is added and named. leave is a "+"-joined sequence of page
        // change, return, Apply and the final Done! or Cancel. stored is whether profile 8 must
        // exist afterwards.
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Done!") << true << "done" << true;
        QTest::newRow("page change, then Done!") << true << "page+done" << true;
        // The Apply after coming back stores the profile, and the later Cancel does not undo it.
        QTest::newRow("page change and back, Apply, then Cancel") << true << "page+back+apply+cancel" << true;
        // Edits kept across a page change are still dropped by Cancel.
        QTest::newRow("page change, then Cancel") << true << "page+cancel" << false;
        QTest::newRow("Cancel") << true << "cancel" << false;
        QTest::newRow("nothing changed, Done!") << false << "done" << false;
    }
    void authorsStoredByDone()
    {
        QFETCH(bool, added);
        QFETCH(QString, leave);
        QFETCH(bool, stored);
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(3, busy);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        AuthorProfilesPage *a = d->AuthorsPage;
        vbSGrid *g = a->vbAuthorList;
        // A real mouse click on the tab strip. tabRect counts tabs from 0, while SelectedTab
        // counts from 1.
        auto clickTab = [d](int tab) {
            QTest::mouseClick(d->vbTabControl1, Qt::LeftButton, {}, d->vbTabControl1->tabRect(tab - 1).center());
            QCOMPARE(d->vbTabControl1->SelectedTab(), tab);
        };
        if (added) {
            QTest::mouseClick(a->Command1, Qt::LeftButton);
            QCOMPARE(g->Rows(), 9);
            QCOMPARE(g->SelectedRow(), 9);
            // F2 on the selected row opens the editor on it.
            QTest::keyClick(g, Qt::Key_F2);
            QVERIFY(shown(a->txtEdit));
            QTest::keyClicks(a->txtEdit, "Ann Author");     // over the selected "New Author"
            QTest::keyClick(a->txtEdit, Qt::Key_Return);
            QVERIFY(!shown(a->txtEdit));
            QCOMPARE(g->CellText(9, 1), QString("Ann Author"));
        }
        if (leave.startsWith("page")) {
            // Leaving the page from the menu disables Apply but keeps the grid edits for Done!.
            clickTab(1);
            QVERIFY(!d->Apply->isEnabled());
        }
        if (leave.contains("back")) {
            clickTab(3);
            // Returning to a page that still holds edits enables Apply again.
            QVERIFY(d->Apply->isEnabled());
            QTest::mouseClick(d->Apply, Qt::LeftButton);
        }
        QTest::mouseClick(leave.endsWith("done") ? d->Done : d->Cancelbttn, Qt::LeftButton);
        // Done! and Cancel both destroy the dialog.
        QVERIFY(!frmOptions::Instance());
        busy.reset();
        if (stored) {
            QCOMPARE(modFunctions::AuthorProfileCount(), 9);
            QCOMPARE(modFunctions::AuthorProfileValue(8, "Name"), QString("Ann Author"));
        } else {
            // Neither the profile count nor profile 8 was written.
            QCOMPARE(platform::GetSetting("Authors", "Number", "Value", "<none>"), QString("<none>"));
            QCOMPARE(platform::GetSetting("Authors", "8", "Name", "<none>"), QString("<none>"));
        }
        // The installation profiles as the first run wrote them.
        QCOMPARE(modFunctions::AuthorProfileValue(0, "Name"), platform::LoadResString(7000));
    }

    // Add Author as a user clicks it: what is typed next names the new row,
    // Return ends that edit and leaves the dialog open, and Done! stores the
    // name. A new row below the visible ones is scrolled to, its editor on it.
    void addAuthorTypesItsName_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::newRow("the installation profiles") << 8;
        QTest::newRow("more profiles than the grid shows") << 40;
    }
    void addAuthorTypesItsName()
    {
        QFETCH(int, profiles);
        // For the larger row, the first run is turned off and 40 profiles are stored, so the new
        // row falls below the visible rows.
        if (profiles != 8) {
            platform::SaveSetting("TQXEdit", "frmAuthorWizard", "First Time", "False");
            platform::SaveSetting("Authors", "Number", "Value", QString::number(profiles));
            for (int i = 0; i < profiles; ++i)
                platform::SaveSetting("Authors", QString::number(i), "Name", QString("Author %1").arg(i));
        }
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(3, busy);
        d->show();
        // The window must be active, so the typed keys reach the focus widget.
        QVERIFY(QTest::qWaitForWindowActive(d));
        AuthorProfilesPage *a = d->AuthorsPage;
        vbSGrid *g = a->vbAuthorList;
        QTest::mouseClick(a->Command1, Qt::LeftButton);
        // The added row comes after all stored profiles: 9 with the installation profiles, 41 with
        // 40 stored.
        const int row = profiles + 1;
        QCOMPARE(g->Rows(), row);
        // Taken right after the click, this is where the user's typing goes. It is checked below
        // to be txtEdit.
        QWidget *typedInto = QApplication::focusWidget();
        const QPoint editorAt = a->txtEdit->pos();
        // The new cell's rectangle in the page's coordinates. The row is found from 0, so it is
        // row - 1.
        const QRect cell(g->viewport()->mapTo(a, g->visualItemRect(g->item(row - 1, 0)).topLeft()),
                         g->visualItemRect(g->item(row - 1, 0)).size());
        QVERIFY(typedInto);
        QTest::keyClicks(typedInto, "Tour Seven");
        QTest::keyClick(typedInto, Qt::Key_Return);
        // Return ended the edit without closing the dialog.
        QCOMPARE(frmOptions::Instance(), d);
        QVERIFY(d->isVisible());
        QCOMPARE(typedInto, a->txtEdit);
        QVERIFY(!shown(a->txtEdit));
        QCOMPARE(g->CellText(row, 1), QString("Tour Seven"));
        // The editor opened exactly over the new cell.
        QCOMPARE(editorAt, cell.topLeft());
        // The cell lies inside the grid's viewport, so even row 41 was scrolled into view.
        QVERIFY(QRect(g->viewport()->mapTo(a, QPoint()), g->viewport()->size()).contains(cell));
        QVERIFY(a->Changed());
        QVERIFY(d->Apply->isEnabled());
        QTest::mouseClick(d->Done, Qt::LeftButton);
        QVERIFY(!frmOptions::Instance());
        busy.reset();
        // Done! stored the count as row and the name under index row - 1.
        QCOMPARE(modFunctions::AuthorProfileCount(), row);
        QCOMPARE(modFunctions::AuthorProfileValue(row - 1, "Name"), QString("Tour Seven"));
    }

    void authorCellEscape()
    {
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(3, busy);
        AuthorProfilesPage *a = d->AuthorsPage;
        const QString before = a->vbAuthorList->CellText(1, 1);
        a->vbAuthorList_RequestEdit(1, 1);
        a->txtEdit->setText("typed");
        // Escape. The cell keeps its text.
        int key = 27;
        a->txtEdit_KeyDown(key, 0);
        QCOMPARE(a->vbAuthorList->CellText(1, 1), before);
        // Apply was enabled by the typing before Escape and stays enabled after it.
        QVERIFY(d->Apply->isEnabled());    // the text differed from the cell's
    }

    void authorResetDefaults_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(platform::vbNo);
        QTest::newRow("Yes") << int(platform::vbYes);
    }
    void authorResetDefaults()
    {
        QFETCH(int, answer);
        // Two stored profiles with "First Time" off. "Last Author" 3 points at row 4, beyond the
        // rows shown at first.
        platform::SaveSetting("TQXEdit", "frmAuthorWizard", "First Time", "False");
        platform::SaveSetting("Authors", "Number", "Value", "2");
        platform::SaveSetting("Authors", "0", "Name", "Mine");
        platform::SaveSetting("TQXEdit", "frmAuthorWizard", "Last Author", "3");
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(3, busy);
        // One author is added first, making 3 rows.
        d->AuthorsPage->Command1_Click();
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(answer);
        // Restore Defaults asks once, under the program title.
        d->AuthorsPage->Command6_Click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].title, QString(tqxversion::ProgramTitle));
        vbSGrid *g = d->AuthorsPage->vbAuthorList;
        if (answer == platform::vbNo) {
            // No keeps the three grid rows and the stored "Mine".
            QCOMPARE(g->Rows(), 3);
            QCOMPARE(modFunctions::AuthorProfileValue(0, "Name"), QString("Mine"));
            return;
        }
        // Yes reloads the installation profiles as 8 rows and clears the pending change.
        QCOMPARE(g->Rows(), 8);
        QCOMPARE(g->CellText(1, 1), platform::LoadResString(7000));
        QCOMPARE(d->AuthorsPage->MarkedRow(), 4);    // "Last Author" untouched
        QVERIFY(!d->Apply->isEnabled());
    }

    // ---- Editor Format ------------------------------------------------------

    void formatShown_data()
    {
        // row is a style row, color and bold are stored before opening, empty meaning not stored.
        // index and isBold are what the controls must show.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("isBold");
        // With nothing stored, Version Information shows index 17 in bold and Normal Text shows
        // index 0 not bold.
        QTest::newRow("Version Information, nothing stored") << 13 << "" << "" << 17 << true;
        QTest::newRow("Normal Text, nothing stored") << 1 << "" << "" << 0 << false;
        QTest::newRow("Keywords, stored") << 3 << "7" << "True" << 7 << true;
        // For Comments, an out-of-range colour shows index 2 and a bold value other than "True"
        // shows as not bold.
        QTest::newRow("Comments, out of range") << 6 << "42" << "maybe" << 2 << false;
        // For Sections, a non-numeric colour shows index 17.
        QTest::newRow("Sections, not a number") << 8 << "red" << "" << 17 << false;
    }
    void formatShown()
    {
        QFETCH(int, row);
        QFETCH(QString, color);
        QFETCH(QString, bold);
        QFETCH(int, index);
        QFETCH(bool, isBold);
        // Category gives the settings section name for a row, so values are stored where the page
        // reads them.
        const QString category = EditorFormatPage::Category(row);
        if (!color.isEmpty())
            FormatSettings.SaveSetting(category, "Color", color);
        if (!bold.isEmpty())
            FormatSettings.SaveSetting(category, "Bold", bold);
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(4, busy);
        EditorFormatPage *f = d->FormatPage;
        // Selecting a row loads its description, colour and effects into the controls.
        f->vbCodeColors->setCellSelected(row, 1, true);
        QCOMPARE(f->lblInfo->text(), EditorFormatPage::Description(row));
        QCOMPARE(f->excmbColor->ListIndex(), index);
        QCOMPARE(f->chkEffects[0]->isChecked(), isBold);
        QVERIFY(!f->chkEffects[1]->isChecked());
    }

    // The style list has no empty column beside its names, every name shows
    // whole, and the sample is drawn in the documents' face and size.
    void formatListAndSample()
    {
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(4, busy);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        EditorFormatPage *f = d->FormatPage;
        vbSGrid *list = f->vbCodeColors;
        // The names column ends at the viewport's right edge, with no empty column beside it.
        QCOMPARE(list->columnViewportPosition(0) + list->columnWidth(0), list->viewport()->width());
        // Each of the 13 names is narrower than the column, so none is cut off.
        for (int row = 1; row <= 13; ++row)
            QVERIFY2(list->fontMetrics().horizontalAdvance(list->CellText(row, 1)) < list->columnWidth(0),
                     qPrintable(list->CellText(row, 1)));

        // A document window whose text box font the sample label must match.
        frmTQXEditor document;
        const QFontInfo sample(f->Label5->font()), shown(document.RichTextBox1->font());
        QCOMPARE(sample.family(), shown.family());
        QCOMPARE(sample.pixelSize(), shown.pixelSize());
        QVERIFY(!sample.bold() && !sample.italic());
    }

    void formatStorage()
    {
        std::unique_ptr<BusyGuard> busy;
        frmOptions *d = open(4, busy);
        EditorFormatPage *f = d->FormatPage;
        // Row 3 is Keywords.
        QCOMPARE(f->vbCodeColors->Rows(), 13);
        f->vbCodeColors->setCellSelected(3, 1, true);
        QCOMPARE(f->vbCodeColors->CellText(3, 1), QString("Keywords"));
        // Moves away from 5 first, so that setting 5 next is a real change that the page stores.
        f->excmbColor->setListIndex(5 == f->excmbColor->ListIndex() ? 6 : 5);
        f->excmbColor->setListIndex(5);
        // The colour is stored as soon as it is picked.
        QCOMPARE(formatValue("Keywords", "Color"), QString("5"));
        QCOMPARE(f->Label5->palette().color(QPalette::WindowText), f->excmbColor->ItemColor(5));
        // The sample is painted in that colour (its text role, not one taken
        // from the white box around it).
        QCOMPARE(f->Label5->palette().color(f->Label5->foregroundRole()), f->excmbColor->ItemColor(5));
        f->chkEffects[1]->setChecked(true);
        // The italic box also stores at once and changes the sample's font.
        QCOMPARE(formatValue("Keywords", "Italic"), QString("True"));
        QVERIFY(f->Label5->font().italic());
        QVERIFY(!d->Apply->isEnabled());       // this page never enables Apply
        d->Apply_Click();                      // and Apply stores nothing of it
        QCOMPARE(option("AutoComplete"), QString("<none>"));

        // Reset: every category's values go; the selected one shows its defaults.
        FormatSettings.SaveSetting("Comments", "Color", "9");
        // Reset clears the Comments colour stored just before.
        f->Command9_Click();
        QCOMPARE(formatValue("Comments", "Color"), QString("<none>"));
        QCOMPARE(f->excmbColor->ListIndex(), 5);     // Keywords' default index
        QVERIFY(!f->chkEffects[1]->isChecked());
        QCOMPARE(formatValue("Keywords", "Italic"), QString("False"));

        // Cancel keeps what this page stored.
        f->excmbColor->setListIndex(12);
        // Cancel does not undo what this page already stored.
        d->Cancelbttn_Click();
        QCOMPARE(formatValue("Keywords", "Color"), QString("12"));
    }
};

// Creates the application object that the dialog's widgets need and runs every test slot in order.
QTEST_MAIN(TestFrmOptions)
#include "tst_frmoptions.moc"
