// The input prompt and the window list, driven from code.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "editing/editmenus.h"
#include "editing/frminput.h"
#include "editing/frmwindows.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace {
// Runs action on the input prompt once it is shown modally.
void onPrompt(std::function<void(frmInput *)> action)
{
    // The zero-delay timer fires only when the event loop runs again, which the modal prompt's own
    // loop provides while PromptForText is still blocked. If no frmInput is the active modal
    // widget yet, the check queues itself again, so it keeps polling on each pass of the loop
    // until the dialog appears.
    QTimer::singleShot(0, [action] {
        if (auto *dlg = qobject_cast<frmInput *>(QApplication::activeModalWidget()))
            action(dlg);
        else
            onPrompt(action);
    });
}
}

class TestPrompts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void cleanup() { testsupport::FlushDeletes(); }

    // OK stays off while the answer is empty: it is off at first, on after "a", and off again once
    // Backspace empties the box. The answer comes back exactly as typed, with its leading, doubled
    // and trailing blanks.
    void doneFollowsTheAnswer()
    {
        QStringList seen;
        // The lambda runs inside the prompt's modal loop, so seen is fully filled in before
        // PromptForText returns and the comparisons below run.
        onPrompt([&seen](frmInput *dlg) {
            seen << dlg->windowTitle() << dlg->lblCaption->text();
            seen << (dlg->OKButton->isEnabled() ? "on" : "off");
            QTest::keyClicks(dlg->richReturn, "a");
            seen << (dlg->OKButton->isEnabled() ? "on" : "off");
            QTest::keyClick(dlg->richReturn, Qt::Key_Backspace);
            seen << (dlg->OKButton->isEnabled() ? "on" : "off");
            QTest::keyClicks(dlg->richReturn, " Swim  ming ");
            dlg->OKButton->click();
        });
        QWidget owner;
        // An empty caption argument leaves the dialog with the default title, "TQX Editor Beta",
        // which the first entry of seen checks.
        const QString answer = modCommonMenus::PromptForText("Type the name:", &owner, QString());
        QCOMPARE(seen, QStringList({"TQX Editor Beta", "Type the name:", "off", "on", "off"}));
        QCOMPARE(answer, QString(" Swim  ming "));
    }

    // Both ways of leaving the prompt without OK are tried: the Cancel button, and closing the
    // window as its close box would.
    void cancelAndCloseBoxAnswerNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxAnswerNothing()
    {
        QFETCH(bool, closeBox);
        QString title;
        onPrompt([&](frmInput *dlg) {
            title = dlg->windowTitle();
            // Text is typed before leaving, so the empty result shows that typed text is thrown
            // away, not returned.
            QTest::keyClicks(dlg->richReturn, "typed");
            if (closeBox)
                dlg->close();
            else
                dlg->CancelButton->click();
        });
        // A non-empty third argument replaces the default window title, which the callback records
        // as "Own Caption".
        QCOMPARE(modCommonMenus::PromptForText("Amount:", nullptr, "Own Caption"), QString());
        QCOMPARE(title, QString("Own Caption"));
        // The next prompt starts from a fresh, empty dialog.
        QString start = "unset";
        // start begins as "unset" so that a callback which never ran fails the test. The expected
        // "|TQX Editor Beta" means an empty box and the default title, so neither "typed" nor "Own
        // Caption" carries over to the next prompt.
        onPrompt([&start](frmInput *dlg) {
            start = dlg->richReturn->Text() + "|" + dlg->windowTitle();
            dlg->CancelButton->click();
        });
        modCommonMenus::PromptForText("Again:", nullptr, QString());
        QCOMPARE(start, QString("|TQX Editor Beta"));
    }

    void windowListActivatesTheChosenDocument()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QList<QMdiSubWindow *> subs;
        // Nine documents are added, with one extra window named "frmChecker" after the fourth. The
        // list shows only the frmTQXEditor windows, in the order they were added: nine entries,
        // file1 first and file9 last.
        for (int i = 1; i <= 9; ++i) {
            auto *doc = new QWidget;
            doc->setObjectName("frmTQXEditor");
            doc->setWindowTitle(QString("/data/file%1.tqx").arg(i));
            subs << area->addSubWindow(doc);
            if (i == 4) {
                auto *other = new QWidget;
                other->setObjectName("frmChecker");
                other->setWindowTitle("not a document");
                area->addSubWindow(other);
            }
        }
        main.show();
        // frmWindows reaches the documents through the global MainWindow. It is cleared at the end
        // because main lives on the stack and would leave the pointer dangling for later tests.
        MainWindow = &main;
        // file9 is made active so that choosing another entry is a visible change.
        area->setActiveSubWindow(subs[8]);

        auto *dlg = new frmWindows;
        dlg->show();
        QStringList captions;
        for (int i = 0; i < dlg->lstDataFiles->count(); ++i)
            captions << dlg->lstDataFiles->item(i)->text();
        QCOMPARE(captions.size(), 9);
        QCOMPARE(captions.first(), QString("/data/file1.tqx"));
        QCOMPARE(captions.last(), QString("/data/file9.tqx"));
        // Done stays disabled until an entry is selected.
        QVERIFY(!dlg->cmdDone->isEnabled());

        // Row 2 is file3, whose window is subs[2]. The "frmChecker" window is in neither subs nor
        // the list, so it shifts no index.
        QListWidgetItem *third = dlg->lstDataFiles->item(2);
        const QPoint at = dlg->lstDataFiles->visualItemRect(third).center();
        QTest::mouseClick(dlg->lstDataFiles->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(dlg->cmdDone->isEnabled());
        // The QPointer turns null when the dialog is deleted. A double-click activates the entry
        // and unloads the dialog at once, but the object goes away only once FlushDeletes runs.
        QPointer<frmWindows> guard(dlg);
        QTest::mouseDClick(dlg->lstDataFiles->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(area->activeSubWindow(), subs[2]);
        QVERIFY(dlg->IsUnloaded());
        testsupport::FlushDeletes();
        QVERIFY(!guard);
        MainWindow = nullptr;
    }

    void windowListDoneNeedsASelectedEntry_data()
    {
        QTest::addColumn<int>("firstKey");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Up") << int(Qt::Key_Up);
    }
    void windowListDoneNeedsASelectedEntry()
    {
        QFETCH(int, firstKey);
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QList<QMdiSubWindow *> subs;
        for (int i = 1; i <= 3; ++i) {
            auto *doc = new QWidget;
            doc->setObjectName("frmTQXEditor");
            subs << area->addSubWindow(doc);
        }
        main.show();
        MainWindow = &main;
        area->setActiveSubWindow(subs[2]);
        QPointer<frmWindows> dlg = new frmWindows;
        dlg->show();
        dlg->activateWindow();
        // Keyboard focus can land in the list only once the dialog is the active window, so the
        // test waits for that before giving the list focus.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        dlg->lstDataFiles->setFocus();
        TRY_VERIFY(dlg->lstDataFiles->hasFocus());
        // Focus makes a row current without selecting it: nothing is chosen yet.
        QVERIFY(dlg->lstDataFiles->selectedItems().isEmpty());
        QVERIFY(!dlg->cmdDone->isEnabled());
        // Return with nothing selected does nothing: the dialog stays loaded and file3's window
        // stays active.
        QTest::keyClick(dlg->lstDataFiles, Qt::Key_Return);
        QVERIFY(dlg && !dlg->IsUnloaded());
        QCOMPARE(area->activeSubWindow(), subs[2]);
        // The first Down (or Up) chooses the first entry; later keys move
        // from there.
        auto chosen = [&dlg] {
            const QList<QListWidgetItem *> items = dlg->lstDataFiles->selectedItems();
            return items.size() == 1 ? dlg->lstDataFiles->row(items.first()) : -1;
        };
        QTest::keyClick(dlg->lstDataFiles, Qt::Key(firstKey));
        QCOMPARE(chosen(), 0);
        QVERIFY(dlg->cmdDone->isEnabled());
        QTest::keyClick(dlg->lstDataFiles, Qt::Key_Down);
        QCOMPARE(chosen(), 1);
        QTest::keyClick(dlg->lstDataFiles, Qt::Key_Down);
        // The third Down has no row to move to, so the choice stays on row 2, the last.
        QTest::keyClick(dlg->lstDataFiles, Qt::Key_Down);       // stays on the last
        QCOMPARE(chosen(), 2);
        QTest::keyClick(dlg->lstDataFiles, Qt::Key_Up);
        QTest::keyClick(dlg->lstDataFiles, Qt::Key_Up);
        QCOMPARE(chosen(), 0);
        QTest::keyClick(dlg->lstDataFiles, Qt::Key_Return);
        // The dialog may already be deleted by the time this is checked, so a null guard counts as
        // success as well as an unloaded dialog.
        TRY_VERIFY(!dlg || dlg->IsUnloaded());
        QCOMPARE(area->activeSubWindow(), subs[0]);
        testsupport::FlushDeletes();
        MainWindow = nullptr;
    }

    void windowListCancelKeepsTheActiveDocument()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QList<QMdiSubWindow *> subs;
        for (int i = 1; i <= 2; ++i) {
            auto *doc = new QWidget;
            doc->setObjectName("frmTQXEditor");
            subs << area->addSubWindow(doc);
        }
        main.show();
        MainWindow = &main;
        area->setActiveSubWindow(subs[1]);
        auto *dlg = new frmWindows;
        dlg->show();
        // Row 0 is made current, yet Cancel unloads the dialog without activating it, and subs[1]
        // stays the active document.
        dlg->lstDataFiles->setCurrentRow(0);
        dlg->cmdCancel->click();
        QVERIFY(dlg->IsUnloaded());
        QCOMPARE(area->activeSubWindow(), subs[1]);
        MainWindow = nullptr;
    }
};

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
