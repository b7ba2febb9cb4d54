// Keys pressed on a real X display (xdotool) while a document is checked:
// they wait in the window system's queue, in order, and run once the check
// is done: typing lands in the document, Escape closes the Replace dialog
// only after the Replace All that started the check.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/frmfind.h"
#include "editing/modfunctions.h"
#include "engine/enginestate.h"
#include "engine/frmtqxchecker.h"
#include "engine/passes.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/doevents.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;
namespace hl = modTQXSyntaxHighlighter;

namespace {
// Presses keys now, without letting this program take any event meanwhile:
// they reach its window system queue while a command of it runs.
bool pressNow(const QStringList &args)
{
    return QProcess::execute(u"xdotool"_s, args) == 0;
}

// Moves the pointer onto a point of widget (its own coordinates) once its
// window shows, at the pauses of a running check. The point is given relative
// to the window on the X server: a place that a window manager gave the
// window and Qt has not heard of yet cannot send the pointer elsewhere.
bool pointAt(QWidget *widget, QPoint local)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (window && !window->isExposed() && waited.elapsed() < 10000)
        platform::DoEvents();
    if (!window || !window->isExposed())
        return false;
    const QPoint at = (QPointF(widget->mapTo(top, local)) * top->devicePixelRatioF()).toPoint();
    return pressNow({u"mousemove"_s, u"--window"_s, QString::number(top->winId()), QString::number(at.x()),
                     QString::number(at.y())});
}
} // namespace

class tst_CheckKeys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    frmMDITQXEditor *m_main = nullptr;
    int m_interval = 0;

    // The keyboard to w's window, once the window shows (a window manager
    // may still be mapping a window just opened: asked again then).
    bool focusWindow(QWidget *w)
    {
        QWidget *window = w->window();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        for (int tries = 0; tries < 5; ++tries)
            if (testsupport::Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(window->winId())})
                && QTest::qWaitForWindowActive(window, 2000))
                return true;
        return false;
    }

    // A data file opened with the keyboard at its end, in its window.
    frmTQXEditor *openToType(const QString &name, int headers)
    {
        const QString path = m_dir.filePath(name);
        frmTQXEditor *doc = testsupport::WriteFileBytes(path, testsupport::CheckedText(headers)) ? OpenDataFile(path, false)
                                                                                    : nullptr;
        if (!doc || !focusWindow(m_main))
            return nullptr;
        RichTextBox *box = doc->RichTextBox1;
        box->setFocus();
        box->SetSel(box->TextLength(), box->TextLength());
        return doc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        testsupport::UseTemporarySettings();
        modFunctions::RegisterForms();
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"AutoSyntaxCheck"_s, u"False"_s);
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"Show TQX Checker Window"_s, u"1"_s);
        m_interval = hl::SetPassYieldInterval(0);
        m_main = MainForm();
        m_main->ctbrMenubar_InitMenu();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }
    void cleanupTestCase()
    {
        hl::SetPassYieldInterval(m_interval);
        delete m_main;
    }
    void cleanup() { platform::SetDoEventsObserver({}); }

    // Ctrl+K, and letters typed at the check's pauses: the document takes
    // them once the check is done, in order, at the caret; the checker window
    // never has the keyboard.
    void typingDuringACheckArrivesAfterIt()
    {
        QPointer<frmTQXEditor> doc = openToType(u"typed.tqx"_s, 20);
        QVERIFY(doc);
        RichTextBox *box = doc->RichTextBox1;
        const QString before = box->Text();
        const QStringList typed{u"A"_s, u"x"_s, u"e"_s, u"comma"_s, u"space"_s, u"3"_s};
        int next = 0;
        QStringList active;
        bool pressed = true;
        platform::SetDoEventsObserver([&] {
            if (!hl::IsColoring || next >= typed.size())
                return;
            if (QWidget *w = QApplication::activeWindow())
                active << w->windowTitle();
            pressed = pressNow({u"key"_s, typed.at(next++)}) && pressed;
        });
        QTest::keyClick(m_main, Qt::Key_K, Qt::ControlModifier);   // the check runs in here
        platform::SetDoEventsObserver({});
        QVERIFY(pressed);
        QCOMPARE(next, typed.size());
        QCOMPARE(box->Text(), before);
        QVERIFY2(!active.contains(u"TQX Editor Syntax Checker"_s), qPrintable(active.join(u", "_s)));
        TRY_COMPARE(box->Text(), before + u"Axe, 3"_s);
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(platform::vbNo);   // not saved
        doc->parentWidget()->close();
    }

    // The checker window's button is the one thing that answers during the
    // check: clicked there, it unlocks the document at the next pause; a key
    // typed just before the click still waits for the check.
    void lockButtonAnswersDuringTheCheck()
    {
        QPointer<frmTQXEditor> doc = openToType(u"lock.tqx"_s, 30);
        QVERIFY(doc);
        RichTextBox *box = doc->RichTextBox1;
        const QString before = box->Text();
        int count = 0;
        bool pressed = false;
        QStringList captions;
        platform::SetDoEventsObserver([&] {
            frmTQXChecker *checker = frmTQXChecker::DefaultInstance();
            if (!hl::IsColoring || !checker || !checker->isVisible())
                return;
            captions << checker->cmdToggleLock->text();
            if (count++ != 2)
                return;
            pressed = pressNow({u"key"_s, u"x"_s})
                      && pointAt(checker->cmdToggleLock, checker->cmdToggleLock->rect().center())
                      && pressNow({u"click"_s, u"1"_s});
            // The check's next pauses take the click once it has come from
            // the X server: paused here until it has (at most 10 s), so that a
            // busy machine cannot end the check first.
            QElapsedTimer waited;
            waited.start();
            while (checker->cmdToggleLock->text() == u"Unlock"_s && waited.elapsed() < 10000)
                platform::DoEvents();
        });
        QTest::keyClick(m_main, Qt::Key_K, Qt::ControlModifier);
        platform::SetDoEventsObserver({});
        QVERIFY(pressed);
        QVERIFY(captions.size() > 10);
        QCOMPARE(captions.first(), u"Unlock"_s);
        QCOMPARE(captions.last(), u"Lock"_s);
        QCOMPARE(box->Text(), before);
        TRY_COMPARE(box->Text(), before + u"x"_s);
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(platform::vbNo);   // not saved
        doc->parentWidget()->close();
    }

    // Replace All, and Escape pressed at a pause of the check it starts: the
    // replacement and its check end whole; the dialog closes after them.
    void escapeDuringReplaceAll_data()
    {
        QTest::addColumn<int>("pause");
        QTest::newRow("first pause") << 0;
        QTest::newRow("second pause") << 1;
        QTest::newRow("fifth pause") << 4;
    }
    void escapeDuringReplaceAll()
    {
        QFETCH(int, pause);
        const QString path = m_dir.filePath(u"replace.tqx"_s);
        QVERIFY(testsupport::WriteFileBytes(path, testsupport::CheckedText(20)));
        QPointer<frmTQXEditor> doc = OpenDataFile(path, false);
        QVERIFY(doc);
        RichTextBox *box = doc->RichTextBox1;
        QString after = box->Text();
        after.replace(u"Sword"_s, u"Lance"_s);
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmFind> f = frmFind::OpenReplace();
        f->Combo1->setEditText(u"Sword"_s);
        f->Combo2->setEditText(u"Lance"_s);
        QVERIFY(focusWindow(f));
        int count = 0;
        bool pressed = false;
        platform::SetDoEventsObserver([&] {
            if (count++ == pause)
                pressed = pressNow({u"key"_s, u"Escape"_s});
        });
        f->cmdFindReplace[2]->click();
        platform::SetDoEventsObserver({});
        QVERIFY(pressed);
        QCOMPARE(box->Text(), after);
        QVERIFY(box->RangeHasProtected(0, 9));
        QVERIFY2(f && f->isVisible(), "the dialog closed inside Replace All");
        TRY_VERIFY(!f);
        QCOMPARE(box->Text(), after);
        boxes.answer(platform::vbNo);   // not saved
        doc->parentWidget()->close();
    }

    // The window manager's close of a dialog (openbox's Alt+F4) asked for
    // while a document is checked waits for the check, with the pointer
    // anywhere, on the checker window too (where the window system's input
    // is taken at the pauses).
    void windowManagersCloseWaits_data()
    {
        QTest::addColumn<bool>("onChecker");
        QTest::newRow("pointer elsewhere") << false;
        QTest::newRow("pointer on the checker window") << true;
    }
    void windowManagersCloseWaits()
    {
        QFETCH(bool, onChecker);
        if (qEnvironmentVariable("TQX_WM") != u"openbox"_s)
            QSKIP("Alt+F4 is a window manager's key");
        const QString path = m_dir.filePath(u"close.tqx"_s);
        // Long enough that the check goes on well after the window manager
        // has sent the close: thousands of pauses after the key.
        QVERIFY(testsupport::WriteFileBytes(path, testsupport::CheckedText(4000)));
        QPointer<frmTQXEditor> doc = OpenDataFile(path, false);
        QVERIFY(doc);
        QPointer<frmFind> f = frmFind::OpenReplace();
        QVERIFY(focusWindow(f));
        int count = 0;
        bool pressed = false, closedDuring = false;
        platform::SetDoEventsObserver([&] {
            frmTQXChecker *checker = frmTQXChecker::DefaultInstance();
            if (!hl::IsColoring || !checker || !checker->isVisible())
                return;
            closedDuring = closedDuring || !f || !f->isVisible();
            if (count++ != 2)
                return;
            // Elsewhere: a corner of the screen no window of the editor covers.
            const QPoint corner = checker->screen()->geometry().bottomRight() - QPoint(5, 5);
            pressed = (onChecker ? pointAt(checker, checker->rect().center())
                                 : pressNow({u"mousemove"_s, QString::number(corner.x()),
                                             QString::number(corner.y())}))
                      && pressNow({u"key"_s, u"alt+F4"_s});
        });
        hl::ColorDocument(doc->RichTextBox1);
        platform::SetDoEventsObserver({});
        QVERIFY(pressed);
        QVERIFY(count > 3000);
        QVERIFY2(!closedDuring, "the dialog closed during the check");
        QVERIFY(f && f->isVisible());
        TRY_VERIFY(!f);
        doc->parentWidget()->close();
    }
};

QTEST_MAIN(tst_CheckKeys)
#include "tst_checkkeys.moc"
