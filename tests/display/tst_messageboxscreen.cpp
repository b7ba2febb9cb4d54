// Message boxes on a real display, driven by real keys (xdotool): the
// keyboard comes back to the window that had it when a box closes, also
// without a window manager, and the save questions of a closing main window
// all appear at one place, centred on it.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "editing/dialogbase.h"
#include "editing/frmfind.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "frame/startup.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace {

// Sends keys through the X server, as a user's keyboard does: they reach
// whichever window has the keyboard, or none.
bool xdotool(const QStringList &args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// The message box on screen that has the keyboard, if any.
QMessageBox *activeBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() && QApplication::activeWindow() == box ? box : nullptr;
}

} // namespace

class tst_MessageBoxScreen : public QObject
{
    Q_OBJECT

    QPointer<frmMDITQXEditor> m_main;

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        AppVersion = modVariables::MakeAppVersion(modVariables::VersionMajor, modVariables::VersionMinor,
                                                  modVariables::VersionRevision);
    }

    void init()
    {
        testsupport::ClearSettings();
        m_main = MainForm();
        m_main->ctbrMenubar_InitMenu();
        m_main->resize(900, 700);
        m_main->move(20, 20);
        m_main->RestoreAndRaise();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
    }

    void cleanup()
    {
        if (m_main)
            for (frmTQXEditor *doc : m_main->Documents())
                doc->SetModified(false);
        delete ExistingMainForm();
    }

    // Ctrl+F, a text that is not found, Escape on the "not found" box: the
    // Find dialog has the keyboard again (Escape closes it) and then the
    // document takes what is typed.
    void keyboardComesBackAfterABox()
    {
        frmTQXEditor *doc = OpenDataFile(QString(), false);
        QVERIFY(doc);
        RichTextBox *text = doc->RichTextBox1;
        TRY_VERIFY(QApplication::activeWindow() == m_main && text->hasFocus());
        text->SetSel(text->TextLength(), text->TextLength());

        QVERIFY(xdotool({"key", "ctrl+f"}));
        TRY_VERIFY(qobject_cast<frmFind *>(QApplication::activeWindow()));
        QPointer<QWidget> find = QApplication::activeWindow();
        bool escaped = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&escaped] {
            if (!escaped && activeBox())
                escaped = xdotool({"key", "Escape"});
        });
        answer.start(10);
        QVERIFY(xdotool({"type", "qqq"}));
        QVERIFY(xdotool({"key", "Return"}));
        TRY_VERIFY(escaped && !QApplication::activeModalWidget());
        answer.stop();

        QVERIFY(xdotool({"key", "Escape"}));
        TRY_VERIFY(!find || !find->isVisible());
        QVERIFY(xdotool({"key", "ctrl+End"}));
        QVERIFY(xdotool({"type", "xyz"}));
        TRY_VERIFY(text->Text().endsWith(QLatin1String("xyz")));
    }

    // A dialog of the program's own that has no owner (the tip of the day at
    // start-up), closed by Escape: the main window has the keyboard again,
    // so that its shortcuts work (Ctrl+F opens Find), not only typing.
    void keyboardComesBackAfterAnUnownedDialog()
    {
        QVERIFY(OpenDataFile(QString(), false));
        TRY_VERIFY(QApplication::activeWindow() == m_main);
        // Unloading deletes the dialog later, as the program's forms go.
        QPointer<DialogBase> dialog = new DialogBase(nullptr, QStringLiteral("frmUnowned"), {});
        dialog->resize(240, 120);
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->raise();
            dialog->activateWindow();
        });
        bool escaped = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            if (!escaped && dialog && QApplication::activeWindow() == dialog)
                escaped = xdotool({"key", "Escape"});
        });
        answer.start(10);
        dialog->exec();
        answer.stop();
        QVERIFY(escaped);
        TRY_VERIFY(QApplication::activeWindow() == m_main);
        QVERIFY(xdotool({"key", "ctrl+f"}));
        TRY_VERIFY(qobject_cast<frmFind *>(QApplication::activeWindow()));
        QVERIFY(xdotool({"key", "Escape"}));
        TRY_VERIFY(QApplication::activeWindow() == m_main);
    }

    // Two changed documents when the main window closes: both questions at
    // the place of the first, centred on the main window.
    void saveQuestionsShareOnePlace()
    {
        for (int i = 0; i < 2; ++i) {
            frmTQXEditor *doc = OpenDataFile(QString(), false);
            QVERIFY(doc);
            doc->SetModified(true);
        }
        const QRect main = m_main->geometry();
        QList<QRect> places;
        QPointer<QMessageBox> seen;
        QRect last;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            QMessageBox *box = activeBox();
            if (!box || box == seen)
                return;
            // Its place once shown and settled: the window manager may still
            // move or size it just after it maps.
            const bool exposed = box->windowHandle() && box->windowHandle()->isExposed();
            if (!exposed || box->geometry() != last) {
                last = exposed ? box->geometry() : QRect();
                return;
            }
            seen = box;
            last = QRect();
            places << box->geometry();
            box->button(QMessageBox::No)->click();
        });
        answer.start(10);
        QVERIFY(m_main->close());
        answer.stop();
        QCOMPARE(places.size(), 2);
        // Where each stands: its width may settle a little later (the room
        // its title needs is added once it shows).
        QCOMPARE(places.at(1).topLeft(), places.at(0).topLeft());
        const QPoint off = places.at(0).center() - main.center();
        QVERIFY2(qAbs(off.x()) <= main.width() / 8 && qAbs(off.y()) <= main.height() / 8,
                 qPrintable(QStringLiteral("box at %1,%2, main window centred at %3,%4")
                                .arg(places.at(0).center().x()).arg(places.at(0).center().y())
                                .arg(main.center().x()).arg(main.center().y())));
    }
};

QTEST_MAIN(tst_MessageBoxScreen)
#include "tst_messageboxscreen.moc"
