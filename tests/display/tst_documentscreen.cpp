// What a real display shows of the document windows: after every open,
// switch, new document, close, Tile, Cascade, resize and colouring pass, the
// screen shows of each document's text area exactly what a paint of that
// document gives, never black, never another document's text, never a window
// that was on top of it. Runs with and without a window manager, in several
// styles and at several scale factors (see tests/CMakeLists.txt).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/modfunctions.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "frame/startup.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;

namespace {

// A data file of its own for each name: sections, items, comments and faults,
// so that a pass colours it in many looks and no two documents look alike.
QByteArray dataFile(const QString &name, int lines)
{
    QByteArray text = "Version=2\r\n* " + name.toLatin1() + "\r\n[SKILLS]\r\n<Animal>\r\n";
    for (int i = 0; i < lines; ++i) {
        switch (i % 4) {
        case 0: text += name.toLatin1() + " Riding " + QByteArray::number(i) + ", P/A, default(DX-5)\r\n"; break;
        case 1: text += "* a comment about " + name.toLatin1() + "\r\n"; break;
        case 2: text += "Bogus " + QByteArray::number(i) + " NEEDS(ST >= 12\r\n"; break;
        default: text += "[ADS]\r\nLuck " + QByteArray::number(i) + ", 15/30, page(B" + QByteArray::number(i) + ")\r\n"; break;
        }
    }
    return text;
}

} // namespace

class tst_DocumentScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    testsupport::MsgBoxRecorder *m_boxes = nullptr;
    frmMDITQXEditor *m_main = nullptr;
    int m_step = 0;

    QString file(const QString &name, int lines)
    {
        const QString path = m_dir.filePath(name);
        return testsupport::WriteFileBytes(path, dataFile(name, lines)) ? path : QString();
    }

    // The documents whose text areas no other window covers: the active one,
    // or all of them when they are tiled.
    QList<frmTQXEditor *> uncovered(bool all) const
    {
        if (!all)
            return {m_main->ActiveDocument()};
        return m_main->Documents();
    }

    // Whether the screen shows what each document paints; the pictures of a
    // failure are saved under the step's name.
    bool screenShowsDocuments(const char *step, bool all = false)
    {
        ++m_step;
        const QList<frmTQXEditor *> docs = uncovered(all);
        if (docs.isEmpty() || !docs.first())
            return false;
        for (frmTQXEditor *doc : docs) {
            const QString name = u"documentscreen-%1-%2-%3"_s.arg(m_step)
                                     .arg(QString::fromLatin1(step).replace(u' ', u'-'),
                                          QFileInfo(doc->windowTitle()).fileName());
            if (!testsupport::ScreenShowsPaint(doc->RichTextBox1->viewport(), name)) {
                qWarning("%s: %s is not what the screen shows (pictures: %s in %s)", step,
                         qPrintable(doc->windowTitle()), qPrintable(name), qPrintable(QDir::tempPath()));
                return false;
            }
        }
        return true;
    }

    // The main window active, so that its shortcuts take keys (a window
    // manager may still be handing the keyboard around after a switch).
    bool activeMain()
    {
        m_main->activateWindow();
        return QTest::qWaitForWindowActive(m_main);
    }

    // The main window shown as at the end of start-up.
    bool showMain()
    {
        m_main->RestoreAndRaise();
        return activeMain();
    }

    RichTextBox *activeBox() const
    {
        frmTQXEditor *doc = m_main->ActiveDocument();
        return doc ? doc->RichTextBox1 : nullptr;
    }

    void runMenu(const char *key)
    {
        m_main->ctbrMenubar_InitMenu();
        m_main->cM_Click(m_main->cM->IndexForKey(QString::fromLatin1(key)));
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        AppVersion = modVariables::MakeAppVersion(modVariables::VersionMajor, modVariables::VersionMinor,
                                                  modVariables::VersionRevision);
        // A caret that does not blink between the reads of the screen.
        QApplication::setCursorFlashTime(0);
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        testsupport::ClearSettings();
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"AutoSyntaxCheck"_s, u"True"_s);
        m_boxes = new testsupport::MsgBoxRecorder;
        if (QByteArray(QTest::currentTestFunction()) == "openSwitchNewClose")
            return;   // the start-up makes its own
        m_main = MainForm();
        m_main->ctbrMenubar_InitMenu();
        m_main->resize(900, 700);
        m_main->move(20, 20);
    }

    void cleanup()
    {
        if (m_main)
            for (frmTQXEditor *doc : m_main->Documents())
                doc->SetModified(false);
        delete ExistingMainForm();
        m_main = nullptr;
        delete m_boxes;
        m_boxes = nullptr;
    }

    // Several documents opened at once by the start-up, from its command
    // line, switched with Ctrl+F6 and the Window menu, a new document and
    // back, one closed.
    void openSwitchNewClose()
    {
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"VYN Version"_s, u"1"_s);
        QStringList names;
        for (const char *name : {"alpha.tqx", "beta.tqx", "gamma.tqx"})
            names << file(QString::fromLatin1(name), 60);
        // The tip of the day, shown at the end, closed once it is there.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(50);
        QVERIFY(modVariables::StartUp(names));
        closer.stop();
        m_main = ExistingMainForm();
        QVERIFY(m_main);
        QCOMPARE(m_main->Documents().size(), 3);
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        QVERIFY(screenShowsDocuments("opened"));
        // (Without a window manager nothing gives the main window the
        // keyboard back when the tip closes.)
        QVERIFY(activeMain());

        for (int i = 0; i < 3; ++i) {
            frmTQXEditor *before = m_main->ActiveDocument();
            QVERIFY(activeMain());
            QTest::keyClick(activeBox(), Qt::Key_F6, Qt::ControlModifier);
            TRY_VERIFY(m_main->ActiveDocument() != before);
            QVERIFY(screenShowsDocuments("Ctrl+F6"));
        }
        runMenu("D1");
        TRY_COMPARE(m_main->ActiveDocument(), m_main->Documents().at(0));
        QVERIFY(screenShowsDocuments("Window menu"));

        frmTQXEditor *first = m_main->ActiveDocument();
        QVERIFY(activeMain());
        QTest::keyClick(activeBox(), Qt::Key_N, Qt::ControlModifier);
        TRY_COMPARE(m_main->Documents().size(), 4);
        QVERIFY(m_main->ActiveDocument() != first);
        QVERIFY(screenShowsDocuments("new document"));
        QVERIFY(activeMain());
        QTest::keyClick(activeBox(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
        TRY_VERIFY(m_main->ActiveDocument() != m_main->Documents().last());
        QVERIFY(screenShowsDocuments("back from the new document"));

        // The new document closed: the window shown next shows its own text.
        runMenu(QString(u"D%1"_s.arg(m_main->Documents().size())).toLatin1().constData());
        TRY_COMPARE(m_main->ActiveDocument(), m_main->Documents().last());
        QVERIFY(activeMain());
        QTest::keyClick(activeBox(), Qt::Key_F4, Qt::ControlModifier);
        TRY_COMPARE(m_main->Documents().size(), 3);
        QVERIFY(screenShowsDocuments("closed one"));
    }

    // Tile and Cascade, and the main window resized smaller and larger.
    void arrangeAndResize()
    {
        QVERIFY(showMain());
        for (const char *name : {"one.tqx", "two.tqx", "three.tqx"})
            QVERIFY(OpenDataFile(file(QString::fromLatin1(name), 40), true));
        runMenu("W1");
        QVERIFY(screenShowsDocuments("Tile Horizontally", true));
        runMenu("W2");
        QVERIFY(screenShowsDocuments("Tile Vertically", true));
        runMenu("W3");
        QVERIFY(screenShowsDocuments("Cascade"));
        m_main->resize(640, 480);
        QVERIFY(screenShowsDocuments("smaller"));
        m_main->resize(1000, 760);
        QVERIFY(screenShowsDocuments("larger"));
        runMenu("W2");
        QVERIFY(screenShowsDocuments("Tile Vertically, larger", true));
    }

    // A colouring pass while another window is on top (the checker window
    // shows over the document while the pass runs; a dialog stays over it),
    // and the screen once that window is gone.
    void colouringUnderAnotherWindow()
    {
        QVERIFY(showMain());
        QVERIFY(OpenDataFile(file(u"covered.tqx"_s, 120), true));
        QVERIFY(OpenDataFile(file(u"front.tqx"_s, 30), true));
        runMenu("W2");
        QVERIFY(screenShowsDocuments("tiled", true));
        QWidget cover;
        cover.setWindowFlag(Qt::Tool);
        cover.setAutoFillBackground(true);
        QPalette pal = cover.palette();
        pal.setColor(QPalette::Window, Qt::magenta);
        cover.setPalette(pal);
        const QRect area(m_main->mapToGlobal(QPoint(0, 0)), m_main->size());
        cover.setGeometry(area.adjusted(40, 120, -40, -60));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        for (frmTQXEditor *doc : m_main->Documents()) {
            QVERIFY(activeMain());
            m_main->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
            QTest::keyClick(doc->RichTextBox1, Qt::Key_K, Qt::ControlModifier);
        }
        cover.hide();
        QVERIFY(screenShowsDocuments("uncovered after the passes", true));
        // The same with the cover gone while the pass runs.
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        RichTextBox *box = activeBox();
        box->SetRedraw(false);
        cover.hide();
        QCoreApplication::processEvents();
        box->SetRedraw(true);
        QVERIFY(screenShowsDocuments("uncovered while redraw was off", true));
    }
};

QTEST_MAIN(tst_DocumentScreen)
#include "tst_documentscreen.moc"
