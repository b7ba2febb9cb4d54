// Input that comes while a command lets events run (the syntax check's
// pauses, a dialog's first paint) starts no other command there and deletes
// nothing there: it runs, in order, once the command has returned. Driven
// through the real main window, documents and forms.
#include <QApplication>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/dialogbase.h"
#include "editing/frmfind.h"
#include "editing/modfunctions.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "frame/instance.h"
#include "frame/startup.h"
#include "platform/doevents.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace hl = modTQXSyntaxHighlighter;

namespace {
const QString kApp = QStringLiteral("TQXEdit");

// Calls step at the pause of DoEvents numbered at (0: the first) while it
// lives; counts the pauses.
class Pauses
{
public:
    explicit Pauses(int at = -1, std::function<void()> step = {})
    {
        platform::SetDoEventsObserver([this, at, step] {
            if (count++ == at && step)
                step();
        });
    }
    ~Pauses() { platform::SetDoEventsObserver({}); }
    int count = 0;
};
} // namespace

class TestCommandsAtPauses : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_interval = 0;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return testsupport::WriteFileBytes(path, bytes) ? path : QString();
    }

    frmMDITQXEditor *newMain()
    {
        auto *main = MainForm();
        main->ctbrMenubar_InitMenu();
        main->show();
        main->activateWindow();
        return main;
    }

    void showChecker(bool on)
    {
        platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("Show TQX Checker Window"),
                              on ? QStringLiteral("1") : QStringLiteral("0"));
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        modFunctions::RegisterForms();
        // The check pauses at every header, not at most every 40 ms.
        m_interval = hl::SetPassYieldInterval(0);
    }
    void cleanupTestCase() { hl::SetPassYieldInterval(m_interval); }

    void init()
    {
        testsupport::ClearSettings();
        platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("AutoSyntaxCheck"),
                              QStringLiteral("False"));
        platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("VYN Version"), QStringLiteral("1"));
        MRUList = cMRUFileList();
        DocumentCount = 0;
    }

    void cleanup()
    {
        platform::SetDoEventsObserver({});
        frmMDITQXEditor::SetCommandObserver({});
        QCoreApplication::processEvents();
        testsupport::FlushDeletes();
        delete ExistingMainForm();
        testsupport::FlushDeletes();
        QVERIFY(!Busy());
    }

    // Replace All, then the Replace dialog closed (Escape, or a click on
    // Cancel) at each pause of the check that Replace All starts: the
    // replacement and its check end whole, and the dialog closes after them.
    void replaceAllThenCloseAtEachPause_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("checker");
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("Escape, checker window shown") << "Escape" << true;
    }
    void replaceAllThenCloseAtEachPause()
    {
        QFETCH(QString, close);
        QFETCH(bool, checker);
        showChecker(checker);
        frmMDITQXEditor *main = newMain();
        QVERIFY(QTest::qWaitForWindowActive(main));
        frmTQXEditor *doc = OpenDataFile(file("replace.tqx", testsupport::CheckedText(6)), false);
        QVERIFY(doc);
        RichTextBox *box = doc->RichTextBox1;
        const QString before = box->Text();
        QString after = before;
        after.replace(QLatin1String("Sword"), QLatin1String("Lance"));
        testsupport::MsgBoxRecorder boxes;

        int pauses = -1;
        for (int at = 0; pauses < 0 || at < pauses; ++at) {
            box->setText(before);
            QPointer<frmFind> f = frmFind::OpenReplace();
            f->Combo1->setEditText(QStringLiteral("Sword"));
            f->Combo2->setEditText(QStringLiteral("Lance"));
            const Pauses count(pauses < 0 ? -1 : at, [&] {
                if (close == QLatin1String("Escape"))
                    QTest::keyClick(f, Qt::Key_Escape);
                else
                    QTest::mouseClick(f->Command2, Qt::LeftButton);
            });
            QTest::mouseClick(f->cmdFindReplace[2], Qt::LeftButton);
            QCOMPARE(box->Text(), after);
            QVERIFY(box->RangeHasProtected(0, 9));
            QVERIFY2(f && f->isVisible(), "the dialog closed inside Replace All");
            if (pauses < 0) {
                pauses = count.count;
                QVERIFY2(pauses > 6, "the check made too few pauses to test");
                f->Unload();
            } else {
                QCoreApplication::processEvents();
                testsupport::FlushDeletes();
                QVERIFY2(!f, qPrintable(QStringLiteral("not closed after pause %1").arg(at)));
            }
            testsupport::FlushDeletes();
        }
    }

    // A form whose close comes while Preferences lets events run before it
    // shows its page: a close by code is not shown again; Escape closes it
    // once it runs.
    void preferencesWithAClosePending_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("closed") << false;
        QTest::newRow("Escape") << true;
    }
    void preferencesWithAClosePending()
    {
        QFETCH(bool, escape);
        frmMDITQXEditor *main = newMain();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QVERIFY(OpenDataFile(QString(), true));
        bool acted = false;
        platform::SetDoEventsObserver([&] {
            auto *form = qobject_cast<DialogBase *>(modFunctions::FindForm(QStringLiteral("frmOptions")));
            if (acted || !form || !form->findChild<QWidget *>(QStringLiteral("vbTabControl1")))
                return;
            acted = true;
            if (escape)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                form->Unload();
        });
        main->cM_Click(main->cM->IndexForKey(QStringLiteral("T4")));
        QVERIFY(acted);
        TRY_VERIFY(!modFunctions::FindForm(QStringLiteral("frmOptions")));
        QVERIFY(!Busy());
    }

    // Ctrl+K in one document; at each pause of its check, the shortcut of a
    // command of the Edit, Insert, Tools or Window menus (and a click on
    // Replace All) in another document: nothing runs during the check, each runs
    // once it is done.
    void commandsAtTheCheckPauses()
    {
        showChecker(true);
        frmMDITQXEditor *main = newMain();
        QVERIFY(QTest::qWaitForWindowActive(main));
        frmTQXEditor *checked = OpenDataFile(file("checked.tqx", testsupport::CheckedText(40)), false);
        frmTQXEditor *other = OpenDataFile(file("other.tqx", "Version=2\r\n[SKILLS]\r\nSword, 5\r\n"), false);
        QVERIFY(checked && other);
        QStringList keys;
        for (const QString &k : main->ShortcutKeys())
            if (QStringLiteral("EITW").contains(k.at(0)) && !k.startsWith(QLatin1String("T6=")))
                keys << k;
        QVERIFY(keys.size() > 5);
        QStringList ran;
        frmMDITQXEditor::SetCommandObserver([&](const QString &p) {
            ran << p + (hl::IsColoring ? QStringLiteral(" during the check") : QString());
            return false;   // recorded, not run
        });
        checked->RichTextBox1->setFocus();
        const QString checkedBefore = checked->RichTextBox1->Text();
        // Replace in the other document, its dialog open before the check.
        ActiveRichEditHwnd = other->RichTextBox1;
        QPointer<frmFind> f = frmFind::OpenReplace();
        f->Combo1->setEditText(QStringLiteral("Sword"));
        f->Combo2->setEditText(QStringLiteral("Mace"));
        testsupport::MsgBoxRecorder boxes;
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto press = [&](const QString &key) {
            other->RichTextBox1->setFocus();
            const QKeySequence seq = QKeySequence::fromString(key.section('=', 1));
            QTest::keyClick(main, seq[0].key(), seq[0].keyboardModifiers());
        };
        // What the keys run without a check (a command whose menu item is
        // off for this document runs nothing).
        for (const QString &k : std::as_const(keys))
            press(k);
        const QStringList expected = ran;
        QVERIFY(expected.size() > 5);
        ran.clear();
        int next = 0;
        platform::SetDoEventsObserver([&] {
            if (!hl::IsColoring || next > keys.size())
                return;
            // The headless platform activates every window it shows, the
            // checker window too: the main window takes the keyboard back.
            if (QApplication::activeWindow() != main) {
                main->activateWindow();
                return;
            }
            if (next == keys.size()) {
                QTest::mouseClick(f->cmdFindReplace[2], Qt::LeftButton);
            } else {
                press(keys.at(next));
            }
            ++next;
        });
        ActiveRichEditHwnd = checked->RichTextBox1;
        hl::ColorDocument(checked->RichTextBox1);
        platform::SetDoEventsObserver({});
        QCOMPARE(next, keys.size() + 1);
        QVERIFY2(ran.isEmpty(), qPrintable(ran.join(", ")));
        QCOMPARE(other->RichTextBox1->Text(), QStringLiteral("Version=2\r\n[SKILLS]\r\nSword, 5\r\n"));
        QCOMPARE(checked->RichTextBox1->Text().size(), checkedBefore.size());
        ActiveRichEditHwnd = other->RichTextBox1;   // the document the Replace dialog was opened on
        QCoreApplication::processEvents();
        QCOMPARE(ran, expected);
        TRY_COMPARE(other->RichTextBox1->Text(), QStringLiteral("Version=2\r\n[SKILLS]\r\nMace, 5\r\n"));
        if (f)
            f->Unload();
    }

    // Files another start hands over while a document is checked open once
    // the check is done: a hand-over is a command from outside.
    void handOverWaitsForTheCheck()
    {
        showChecker(false);
        frmMDITQXEditor *main = newMain();
        QVERIFY(QTest::qWaitForWindowActive(main));
        frmTQXEditor *doc = OpenDataFile(file("checked.tqx", testsupport::CheckedText(20)), false);
        QVERIFY(doc);
        const QString handed = file("handed.tqx", "Version=2\r\n");
        const bool startupDone = std::exchange(StartupDone, true);
        auto restore = qScopeGuard([&] { StartupDone = startupDone; });
        instance::HandOverServer server;
        QString why;
        QVERIFY2(server.Listen(true, &why), qPrintable(why));
        QLocalSocket sender;
        int pause = 0;
        int documentsDuringCheck = 0;
        bool sent = false;
        platform::SetDoEventsObserver([&] {
            if (!hl::IsColoring)
                return;
            if (pause++ == 1) {
                sender.connectToServer(instance::ServerName());
                sent = sender.waitForConnected(5000)
                       && sender.write(instance::EncodeHandOver({handed})) > 0 && sender.flush();
            }
            documentsDuringCheck = std::max(documentsDuringCheck, int(main->Documents().size()));
        });
        hl::ColorDocument(doc->RichTextBox1);
        platform::SetDoEventsObserver({});
        QVERIFY(sent);
        QVERIFY(pause > 5);
        QVERIFY(server.HasWaiting());   // read during the check, not opened
        QCOMPARE(documentsDuringCheck, 1);
        TRY_COMPARE(main->Documents().size(), 2);
        QCOMPARE(main->Documents().last()->FilePath(), QFileInfo(handed).absoluteFilePath());
    }

    // Keys typed while a document is checked go into it once the check is
    // done, in order, where the caret then is.
    void keysTypedDuringACheckArriveAfterIt()
    {
        showChecker(true);
        frmMDITQXEditor *main = newMain();
        QVERIFY(QTest::qWaitForWindowActive(main));
        frmTQXEditor *doc = OpenDataFile(file("typed.tqx", testsupport::CheckedText(12)), false);
        QVERIFY(doc);
        RichTextBox *box = doc->RichTextBox1;
        box->setFocus();
        box->SetSel(box->TextLength(), box->TextLength());
        const QString before = box->Text();
        const QString typed = QStringLiteral("Axe, 3");
        int next = 0;
        QStringList activeDuringCheck;
        platform::SetDoEventsObserver([&] {
            if (!hl::IsColoring || next >= typed.size())
                return;
            if (QWidget *active = QApplication::activeWindow())
                activeDuringCheck << active->windowTitle();
            QTest::keyClicks(box, typed.mid(next++, 1));
        });
        main->cM_Click(main->cM->IndexForKey(QStringLiteral("T6")));   // Ctrl+K
        platform::SetDoEventsObserver({});
        QCOMPARE(next, typed.size());
        QCOMPARE(box->Text(), before);
        // The checker window takes no keyboard from the document (the
        // headless platform activates whatever it shows: on X only).
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QVERIFY2(!activeDuringCheck.contains(QStringLiteral("TQX Editor Syntax Checker")),
                     qPrintable(activeDuringCheck.join(", ")));
        QCoreApplication::processEvents();
        QCOMPARE(box->Text(), before + typed);
    }
};

QTEST_MAIN(TestCommandsAtPauses)
#include "tst_commandsatpauses.moc"
