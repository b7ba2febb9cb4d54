// What a real display shows of the document windows: after every open,
// switch, new document, close, Tile, Cascade, resize and colouring pass, the
// part of each document's text area that no other window covers shows what
// the same document shows alone (a window of its own holding a new control
// with the same text and looks, at the same size and scroll position):
// never black, never another document's text, never a window that was on top
// of it. Both pictures are read from the screen. A pass during which the
// document goes behind another and comes back shows that a view repaints
// what Qt asked of it while its redraw was off. Runs with and without a
// window manager, in several styles and at several scale factors (see
// tests/CMakeLists.txt).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "editing/modfunctions.h"
#include "engine/enginestate.h"
#include "engine/frmtqxchecker.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "frame/startup.h"
#include "platform/caretlinelayout.h"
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

// The device pixels of a view's viewport that the screen must show as the
// document alone does: those of the part that its window's edges leave
// visible and that no document window above its own and no other window
// (the checker's) covers, less the caret's place (only the view holding the
// keyboard shows a caret), and less the pixels by the edges of that part.
// Empty when none is uncovered.
QRegion comparedPixels(const QMdiArea *area, const RichTextBox *view)
{
    const QWidget *viewport = view->viewport();
    QRegion visible = viewport->visibleRegion();
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = stack.indexOf(qobject_cast<QMdiSubWindow *>(view->parentWidget()->parentWidget())) + 1;
         i > 0 && i < stack.size(); ++i)
        if (stack[i]->isVisible())
            visible -= QRect(viewport->mapFrom(area->viewport(), stack[i]->pos()), stack[i]->size());
    // Another window's frame: Qt learns the window manager's frame of a
    // window that has just appeared (the checker's) only later, so a title
    // bar's height and a border's width beside its geometry are left out
    // whether or not the frame is known yet.
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other->isVisible() && other != view->window()) {
            const QRect frame = other->frameGeometry() | other->geometry().adjusted(-8, -40, 8, 8);
            visible -= QRect(viewport->mapFromGlobal(frame.topLeft()), frame.size());
        }
    // The caret is drawn a pixel wider all round than its rectangle.
    visible -= view->cursorRect().adjusted(-1, -1, 1, 1);
    const qreal ratio = view->window()->devicePixelRatioF();
    QRegion pixels;
    for (const QRect &r : visible)
        pixels += QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio).toAlignedRect();
    // Less two pixels at every edge: one for a fractional edge, one that
    // smoothing there reaches.
    for (int i = 0; i < 2; ++i)
        pixels &= pixels.translated(1, 0) & pixels.translated(-1, 0) & pixels.translated(0, 1)
                  & pixels.translated(0, -1);
    return pixels;
}

// image with everything outside pixels painted one colour, so that two
// pictures compare on those pixels alone.
QImage only(QImage image, const QRegion &pixels)
{
    image.setDevicePixelRatio(1);   // painted in device pixels
    QPainter p(&image);
    p.setClipRegion(QRegion(image.rect()) - pixels);
    p.fillRect(image.rect(), Qt::magenta);
    return image;
}

// The smallest rectangle holding every pixel in which a and b differ.
QRect differing(const QImage &a, const QImage &b)
{
    QRect r;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// What the screen shows of box's text area once it stops changing.
QImage settledTextArea(const RichTextBox *box)
{
    QImage last;
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
        const QImage now = testsupport::ScreenImage(box->viewport());
        if (!now.isNull() && now == last)
            return now;
        last = now;
        QTest::qWait(10);
    }
    return {};
}

// The document of view alone: a new control in a window of its own, built as
// a document window builds its control, holding view's text with view's
// looks and selection, at view's size and scroll position, and at the place
// in its window where view lies in its own (so that at a fractional scale
// factor both are drawn from the same fraction of a device pixel). What the
// screen shows of its text area, or a null picture when it did not show.
QImage shownAlone(const RichTextBox *view)
{
    QWidget window;
    window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
    window.setFixedSize(at.x() + view->width(), at.y() + view->height());
    auto *box = new RichTextBox(&window);
    box->setGeometry(QRect(at, view->size()));
    box->setFont(RichTextBox::MakeFont(u"Courier New"_s, 200));
    platform::CacheCaretLineLayout(box);
    const modTQXSyntaxHighlighter::SyntaxStyle &normal =
        modTQXSyntaxHighlighter::GetStyle(modTQXSyntaxHighlighter::Style::NormalText);
    box->SetDefaultFormat(u"Courier New"_s, 200, modTQXSyntaxHighlighter::ToQColor(normal.Color), normal.Bold,
                          normal.Italic);
    box->setText(view->Text());
    // The looks, run by run.
    const long length = view->TextLength();
    long runStart = 0;
    QTextCharFormat runLook = length > 0 ? view->CharFormatAt(0) : QTextCharFormat();
    bool runProtected = length > 0 && view->IsProtectedAt(0);
    for (long pos = 1; pos <= length; ++pos) {
        const QTextCharFormat look = pos < length ? view->CharFormatAt(pos) : QTextCharFormat();
        const bool isProtected = pos < length && view->IsProtectedAt(pos);
        if (pos < length && look.foreground() == runLook.foreground()
            && look.fontWeight() == runLook.fontWeight() && look.fontItalic() == runLook.fontItalic()
            && isProtected == runProtected)
            continue;
        box->SetRangeFormat(runStart, pos, runLook.foreground().color(), runLook.fontWeight() >= QFont::Bold,
                            runLook.fontItalic(), runProtected);
        runStart = pos;
        runLook = look;
        runProtected = isProtected;
    }
    // The selection the view shows (a pass keeps its own apart until it ends).
    QTextCursor cursor(box->document());
    cursor.setPosition(view->textCursor().anchor());
    cursor.setPosition(view->textCursor().position(), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    window.move(0, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    box->verticalScrollBar()->setValue(view->verticalScrollBar()->value());
    box->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
    if (box->verticalScrollBar()->value() != view->verticalScrollBar()->value()
        || box->horizontalScrollBar()->value() != view->horizontalScrollBar()->value())
        return {};
    return settledTextArea(box);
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

    // Whether the screen shows of every document's text area what the same
    // document shows alone, where no other window covers it (the document
    // in front at least); the pictures of a failure are saved under the
    // step's name.
    bool screenShowsDocuments(const char *step)
    {
        ++m_step;
        const QList<frmTQXEditor *> docs = m_main->Documents();
        frmTQXEditor *front = m_main->ActiveDocument();
        if (!front)
            return false;
        for (frmTQXEditor *doc : docs) {
            RichTextBox *view = doc->RichTextBox1;
            const QRegion pixels = comparedPixels(m_main->mdiArea, view);
            if (pixels.isEmpty() && doc != front)
                continue;   // behind the others
            const QString name = u"documentscreen-%1-%2-%3"_s.arg(m_step)
                                     .arg(QString::fromLatin1(step).replace(u' ', u'-'),
                                          QFileInfo(doc->windowTitle()).fileName());
            const QImage alone = shownAlone(view);
            QImage shown;
            const bool same = !alone.isNull() && !pixels.isEmpty() && QTest::qWaitFor([&] {
                shown = testsupport::ScreenImage(view->viewport());
                return only(shown, pixels) == only(alone, pixels);
            });
            if (!same) {
                // The pixels compared, the others magenta.
                shown = only(shown, pixels);
                shown.save(QDir::temp().filePath(name + u"-screen.png"_s));
                only(alone, pixels).save(QDir::temp().filePath(name + u"-alone.png"_s));
                const QRect at = differing(shown, only(alone, pixels));
                qWarning("%s: the screen does not show %s as it shows alone, at %d,%d %dx%d device pixels "
                         "(pictures: %s-screen.png and %s-alone.png in %s)", step,
                         qPrintable(doc->windowTitle()), at.x(), at.y(), at.width(), at.height(),
                         qPrintable(name), qPrintable(name), qPrintable(QDir::tempPath()));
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
        QVERIFY(screenShowsDocuments("Tile Horizontally"));
        runMenu("W2");
        QVERIFY(screenShowsDocuments("Tile Vertically"));
        runMenu("W3");
        QVERIFY(screenShowsDocuments("Cascade"));
        m_main->resize(640, 480);
        QVERIFY(screenShowsDocuments("smaller"));
        m_main->resize(1000, 760);
        QVERIFY(screenShowsDocuments("larger"));
        runMenu("W2");
        QVERIFY(screenShowsDocuments("Tile Vertically, larger"));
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
        QVERIFY(screenShowsDocuments("tiled"));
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
        QVERIFY(screenShowsDocuments("uncovered after the passes"));
        // The same with the cover gone while the pass runs.
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        RichTextBox *box = activeBox();
        box->SetRedraw(false);
        cover.hide();
        QCoreApplication::processEvents();
        box->SetRedraw(true);
        QVERIFY(screenShowsDocuments("uncovered while redraw was off"));
    }

    // Next Data File (Ctrl+F6) chosen twice while a colouring pass runs in the
    // document in front (its redraw off): the other document's window comes to
    // the front and paints, then the coloured one comes back while its view
    // may not paint, so Qt drops the paints it asks of that view and the
    // screen keeps the other window's pixels there. "Unlock" on the checker
    // window, still in the pass, turns redraw on: the screen shows the
    // coloured document as it is at that point of the pass.
    void switchedAwayAndBackDuringAPass()
    {
        QVERIFY(showMain());
        frmTQXEditor *behind = OpenDataFile(file(u"behind.tqx"_s, 120), true);
        QVERIFY(behind);
        // A few lines (the view's lower part shows no text), several
        // headers (the pass lets events run after each).
        const QString few = m_dir.filePath(u"coloured.tqx"_s);
        QVERIFY(testsupport::WriteFileBytes(few, "Version=2\r\n* coloured.tqx\r\n[SKILLS]\r\nRiding, P/A\r\n"
                                                 "[ADS]\r\nLuck, 15/30\r\n[SKILLS]\r\n[ADS]\r\n"));
        frmTQXEditor *coloured = OpenDataFile(few, true);
        QVERIFY(coloured);
        // Cascaded, so that the switches change no view's size (a maximised
        // window is restored when another comes to the front).
        runMenu("W3");
        QCOMPARE(m_main->ActiveDocument(), coloured);
        QVERIFY(screenShowsDocuments("opened, cascaded"));

        // The pass lets events run at every point where it may; each time
        // they run while it colours, the user's steps go on.
        const int interval = modTQXSyntaxHighlighter::SetPassYieldInterval(0);
        auto restore = qScopeGuard([&] { modTQXSyntaxHighlighter::SetPassYieldInterval(interval); });
        int yields = 0;
        bool wentBehind = false, cameBack = false, unlockedShows = false;
        QTimer steps;
        steps.setInterval(0);
        connect(&steps, &QTimer::timeout, this, [&] {
            // (The pass lets events run once before it turns redraw off.)
            if (!modTQXSyntaxHighlighter::IsColoring || coloured->RichTextBox1->Redraw())
                return;
            ++yields;
            // Window > Next Data File (a window manager gives the keyboard to
            // the checker window: Ctrl+F6 would go there).
            if (yields == 1) {
                runMenu("W6");
            } else if (yields == 3) {
                wentBehind = m_main->ActiveDocument() == behind;
                runMenu("W6");
            } else if (yields == 5) {
                steps.stop();
                cameBack = m_main->ActiveDocument() == coloured;
                // "Unlock" on the checker window: the document shows the
                // pass's colours from now on.
                frmTQXChecker *checker = nullptr;
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *c = qobject_cast<frmTQXChecker *>(w); c && c->isVisible())
                        checker = c;
                if (!checker)
                    return;
                QTest::mouseClick(checker->cmdToggleLock, Qt::LeftButton);
                unlockedShows = coloured->RichTextBox1->Redraw()
                                && screenShowsDocuments("unlocked after going behind and back");
            }
        });
        QVERIFY(activeMain());
        steps.start();
        QTest::keyClick(coloured->RichTextBox1, Qt::Key_K, Qt::ControlModifier);
        steps.stop();
        QVERIFY2(wentBehind, qPrintable(u"%1 yields"_s.arg(yields)));
        QVERIFY(cameBack);
        QVERIFY(unlockedShows);
        QVERIFY(!modTQXSyntaxHighlighter::IsColoring);
        QCOMPARE(m_main->ActiveDocument(), coloured);
        QVERIFY(screenShowsDocuments("after the pass"));
    }
};

QTEST_MAIN(tst_DocumentScreen)
#include "tst_documentscreen.moc"
