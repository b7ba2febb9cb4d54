// Drags and drops of text made with the real pointer of an X display
// (xdotool): the drag runs Qt's own drag loop, and the drop reaches the
// target's drop handling as a user's would. Two documents tiled in a
// multiple-document area, and a one-line "Find What" box beside them.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;

namespace {

// Line starts 0, 11, 26, 36, 46, 61, 68; 79 characters.
const QString lowerText = u"Version=2\r\n* colour test\r\n[SKILLS]\r\n<Animal>\r\nClimbing, P/A\r\n"
                          u"[ADS]\r\nBogus Ad, 5"_s;
const QString lowerLooks = u".........|rrrrrrrrrrrrr|bbbbbbbb|........|bbbbbbbbbbbbb|bbbbb|bbbbb......"_s;
// Line starts 0, 11, 26, 33; 44 characters.
const QString upperText = u"Version=2\r\n* upper notes\r\n[ADS]\r\nLuck, 15/30"_s;

// The looks of box's text, one letter a character: "r" red, "b" blue, "."
// the whole-text look; "|" between lines.
QString looks(RichTextBox *box)
{
    QString out;
    for (long p = 0, n = box->TextLength(); p < n; ++p) {
        if (box->GetTextRange(p, p + 1) == u"\r"_s) {
            out += u'|';
            ++p;
            continue;
        }
        const QColor c = box->CharFormatAt(p).foreground().color();
        out += c == Qt::red ? u'r' : c == Qt::blue ? u'b' : c == Qt::black ? u'.' : u'?';
    }
    return out;
}

QPoint onScreen(const QWidget *widget, QPoint local) { return testsupport::ScreenPoint(widget, local); }

// Where the caret stands before CR LF position pos of box, dx pixels to the
// right: in its text area, and on the screen.
QPoint caretAt(RichTextBox *box, long pos, int dx = 1)
{
    QTextCursor c(box->document());
    c.setPosition(box->ToDocPos(pos));
    const QRect r = box->cursorRect(c);
    return QPoint(r.left() + dx, r.center().y());
}
QPoint caretPoint(RichTextBox *box, long pos, int dx = 1)
{
    return onScreen(box->viewport(), caretAt(box, pos, dx));
}

QStringList moveTo(QPoint p)
{
    return {u"mousemove"_s, QString::number(p.x()), QString::number(p.y()), u"sleep"_s, u"0.1"_s};
}

} // namespace

class tst_DragDrop : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_findWhat = nullptr;
    QMdiSubWindow *m_upperWindow = nullptr, *m_lowerWindow = nullptr;
    RichTextBox *m_upper = nullptr, *m_lower = nullptr;
    // What the widgets were sent of drags: their enters and moves, their
    // drops and the action the last drop offered its target, and the enters
    // and moves since a drop (a drag that started again by itself).
    int m_dragEvents = 0, m_drops = 0, m_afterDrop = 0;
    Qt::DropAction m_dropped = Qt::IgnoreAction;
    // Drags that started again by themselves after their drop, and were ended.
    int m_restarts = 0;
    // [start, end) of the lower document protected when the drag first
    // enters the Find What box (start -1: nothing).
    long m_protectStart = -1, m_protectEnd = -1;
    // Started at each drop; when it has fired, a drag that starts again by
    // itself has started (see drag).
    QTimer m_afterDropTick;
    bool m_tickedAfterDrop = false;

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (!watched->isWidgetType())
            return false;
        if (e->type() == QEvent::Drop) {
            ++m_drops;
            m_afterDropTick.start();
            m_dropped = static_cast<QDropEvent *>(e)->dropAction();
        } else if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            if (e->type() == QEvent::DragEnter && watched == m_findWhat && m_protectStart >= 0) {
                m_lower->SetRangeFormat(m_protectStart, m_protectEnd, Qt::blue, false, false, true);
                m_protectStart = -1;
            }
            ++m_dragEvents;
            if (m_drops > 0)
                ++m_afterDrop;
        }
        return false;
    }

    RichTextBox *box(const QString &name) const { return name == u"upper"_s ? m_upper : m_lower; }

    // Runs the pointer along path with the left button held from its first
    // point to its last, and waits for the drop and what follows it. A text
    // edit whose drag starts again by itself does so from its auto-scroll
    // timer, which Qt runs every 100 ms at most (less the farther out the
    // pointer) from the moment the drag that dropped returns; the new drag
    // enters the window under the pointer as it starts. Qt fires due timers
    // in the order they fall due, so once a timer started at the drop and
    // due after two such periods has fired, such a drag has started. It is
    // ended (cancelled, the press let go) and counted in m_restarts, so
    // that the test goes on to report it.
    bool drag(RichTextBox *source, const QList<QPoint> &path)
    {
        QStringList args = moveTo(path.first());
        args << u"mousedown"_s << u"1"_s << u"sleep"_s << u"0.1"_s;
        for (qsizetype i = 1; i < path.size(); ++i)
            args << moveTo(path.at(i));
        args << u"mouseup"_s << u"1"_s;
        m_dragEvents = m_drops = m_afterDrop = 0;
        m_dropped = Qt::IgnoreAction;
        m_tickedAfterDrop = false;
        QTimer watchdog;
        connect(&watchdog, &QTimer::timeout, this, [&] {
            if (m_afterDrop == 0)
                return;
            if (++m_restarts > 50)
                qFatal("drags keep starting by themselves");
            m_afterDrop = 0;
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(source, &escape);
            QCoreApplication::postEvent(source->viewport(),
                                        new QMouseEvent(QEvent::MouseButtonRelease, QPointF(1, 1),
                                                        source->viewport()->mapToGlobal(QPointF(1, 1)),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
        watchdog.start(250);
        const bool ran = xdotool(args);
        const bool dropped = QTest::qWaitFor([&] { return m_drops > 0; }, 5000);
        const bool ticked = QTest::qWaitFor([&] { return m_tickedAfterDrop; }, 5000);
        if (m_afterDrop > 0)     // a drag that started again and ended by itself
            ++m_restarts;
        return ran && dropped && ticked;
    }

    bool xdotool(const QStringList &args) { return testsupport::Xdotool(args); }

private slots:
    void initTestCase()
    {
        m_afterDropTick.setSingleShot(true);
        m_afterDropTick.setTimerType(Qt::PreciseTimer);
        m_afterDropTick.setInterval(200);
        connect(&m_afterDropTick, &QTimer::timeout, this, [this] { m_tickedAfterDrop = true; });
        QApplication::setStartDragDistance(10);
        qApp->installEventFilter(this);
    }

    void init()
    {
        m_restarts = m_dragEvents = m_drops = m_afterDrop = 0;
        m_protectStart = m_protectEnd = -1;
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_findWhat = new QLineEdit;
        auto *area = new QMdiArea;
        layout->addWidget(m_findWhat);
        layout->addWidget(area);
        m_upper = new RichTextBox;
        m_lower = new RichTextBox;
        m_upperWindow = area->addSubWindow(m_upper);
        m_lowerWindow = area->addSubWindow(m_lower);
        m_upperWindow->setWindowTitle(u"upper.tqx"_s);
        m_lowerWindow->setWindowTitle(u"lower.tqx"_s);
        m_window->resize(640, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Tiled one above the other.
        const QSize room = area->viewport()->size();
        m_upperWindow->setGeometry(0, 0, room.width(), room.height() / 2);
        m_lowerWindow->setGeometry(0, room.height() / 2, room.width(), room.height() / 2);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        for (RichTextBox *b : {m_upper, m_lower}) {
            b->setText(b == m_upper ? upperText : lowerText);
            RichTextBox::BatchGuard batch(b);
            b->ResetAllFormat(u"Courier New"_s, 200, Qt::black, false, false);
            // The version line may not be changed; the lower document's
            // lines have looks of their own.
            b->SetRangeFormat(0, 9, Qt::black, false, false, true);
            if (b == m_lower) {
                b->SetRangeFormat(11, 24, Qt::red, false, false, false);
                b->SetRangeFormat(26, 34, Qt::blue, false, false, false);
                b->SetRangeFormat(46, 66, Qt::blue, false, false, false);
                b->SetRangeFormat(68, 73, Qt::blue, false, false, false);
            }
        }
        for (RichTextBox *b : {m_upper, m_lower})
            b->EmptyUndoBuffer();
        QCOMPARE(looks(m_lower), lowerLooks);
    }

    void cleanup() { m_window.reset(); }

    // A drag whose first move leaves the text area straight up, over the
    // document's title bar, and that is dropped in the other document: once
    // dropped, no drag starts again, and keys and clicks work.
    void dragOverTitleBarEndsWithItsDrop()
    {
        m_lower->SetSel(46, 59);   // "Climbing, P/A"
        const QPoint press = m_lower->viewport()->mapTo(m_lowerWindow, caretAt(m_lower, 50));
        // Straight up, half way up the title bar above the text area.
        QVERIFY2(m_lower->y() >= 10, "no title bar above the text area");
        const QPoint overTitle(press.x(), m_lower->y() / 2);
        QVERIFY(drag(m_lower, {onScreen(m_lowerWindow, press), onScreen(m_lowerWindow, overTitle),
                               caretPoint(m_upper, 24, 40)}));
        QCOMPARE(m_restarts, 0);
        QCOMPARE(m_upper->Text(), u"Version=2\r\n* upper notesClimbing, P/A\r\n[ADS]\r\nLuck, 15/30"_s);
        QCOMPARE(m_lower->Text(), QString(lowerText).remove(46, 13));
        // A click is a click: the caret goes where it is made, and no text moves.
        const QPoint click = caretPoint(m_upper, 44);   // after "[ADS]"
        QVERIFY(xdotool({u"mousemove"_s, QString::number(click.x()), QString::number(click.y()),
                         u"click"_s, u"1"_s}));
        TRY_VERIFY(m_upper->hasFocus());
        QCOMPARE(m_upper->SelStart(), 44L);
        QCOMPARE(m_upper->SelLength(), 0L);
        // And a key types.
        QVERIFY(xdotool({u"key"_s, u"x"_s}));
        TRY_COMPARE(m_upper->Text(), u"Version=2\r\n* upper notesClimbing, P/A\r\n[ADS]x\r\nLuck, 15/30"_s);
        QCOMPARE(m_lower->Text(), QString(lowerText).remove(46, 13));
        QCOMPARE(m_restarts, 0);
        QCOMPARE(m_drops, 1);
    }

    // Three clicks select a line; held after the third and moved, the
    // pointer selects lines, as in any text edit, also from a last line of
    // one word, all of which the double click selected already: no drag
    // starts.
    void thirdClickSelectsLines()
    {
        m_upper->setText(u"Version=2\r\nLuck\r\nRiding\r\nSwimming"_s);
        const QPoint click = caretPoint(m_upper, 28), to = caretPoint(m_upper, 13);
        QVERIFY(xdotool({u"mousemove"_s, QString::number(click.x()), QString::number(click.y()),
                         u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"60"_s, u"1"_s,
                         u"mousedown"_s, u"1"_s, u"sleep"_s, u"0.1"_s,
                         u"mousemove"_s, QString::number(to.x()), QString::number(to.y()),
                         u"sleep"_s, u"0.1"_s, u"mouseup"_s, u"1"_s}));
        QCOMPARE(m_dragEvents, 0);
        QCOMPARE(m_upper->Text(), u"Version=2\r\nLuck\r\nRiding\r\nSwimming"_s);
        QCOMPARE(m_upper->SelText(), u"Luck\r\nRiding\r\nSwimming"_s);
    }

    // Where a drop takes the text: within a document it moves, as one undo
    // step that keeps the looks of the lines between; into another document
    // it moves; text that may not be removed (the version line) is copied,
    // wherever it goes.
    void dropRoutes_data()
    {
        QTest::addColumn<long>("start");        // the lower document's text dragged
        QTest::addColumn<long>("end");
        QTest::addColumn<QString>("target");    // "lower", "upper" or "find"
        QTest::addColumn<long>("to");           // where it is dropped there
        QTest::addColumn<QString>("source");    // the lower document's text after
        QTest::addColumn<QString>("sourceLooks");
        QTest::addColumn<QString>("dropped");   // the target's text after
        QTest::addColumn<bool>("moves");        // offered to the target as a move, else as a copy

        const QString upperClimbing = u"Version=2\r\n* upper notes\r\n[ADS]Climbing\r\nLuck, 15/30"_s;
        const QString upperVersion = u"Version=2\r\n* upper notes\r\n[ADS]Version=2\r\nLuck, 15/30"_s;
        QTest::newRow("lines within a document, to an earlier line")
            << 61L << 73L << u"lower"_s << 11L
            << u"Version=2\r\n[ADS]\r\nBogus* colour test\r\n[SKILLS]\r\n<Animal>\r\nClimbing, P/A\r\n Ad, 5"_s
            << u".........|rrrrr|rrrrrrrrrrrrrrrrrr|bbbbbbbb|........|bbbbbbbbbbbbb|......"_s << QString() << true;
        QTest::newRow("a word within a document, to a later line")
            << 46L << 54L << u"lower"_s << 79L
            << u"Version=2\r\n* colour test\r\n[SKILLS]\r\n<Animal>\r\n, P/A\r\n[ADS]\r\nBogus Ad, 5Climbing"_s
            << u".........|rrrrrrrrrrrrr|bbbbbbbb|........|bbbbb|bbbbb|bbbbb.............."_s << QString() << true;
        QTest::newRow("a word into another document")
            << 46L << 54L << u"upper"_s << 31L
            << u"Version=2\r\n* colour test\r\n[SKILLS]\r\n<Animal>\r\n, P/A\r\n[ADS]\r\nBogus Ad, 5"_s
            << u".........|rrrrrrrrrrrrr|bbbbbbbb|........|bbbbb|bbbbb|bbbbb......"_s << upperClimbing << true;
        QTest::newRow("the version line into another document")
            << 0L << 9L << u"upper"_s << 31L << lowerText << lowerLooks << upperVersion << false;
        QTest::newRow("text reaching into the version line, into another document")
            << 5L << 18L << u"upper"_s << 31L << lowerText << lowerLooks
            << u"Version=2\r\n* upper notes\r\n[ADS]on=2\r\n* colou\r\nLuck, 15/30"_s << false;
        QTest::newRow("the version line into the Find What box")
            << 0L << 9L << u"find"_s << 0L << lowerText << lowerLooks << u"Version=2"_s << false;
        QTest::newRow("the version line within its document")
            << 0L << 9L << u"lower"_s << 79L << lowerText + u"Version=2"_s
            << lowerLooks + u"........."_s << QString() << false;
    }
    void dropRoutes()
    {
        QFETCH(long, start);
        QFETCH(long, end);
        QFETCH(QString, target);
        QFETCH(long, to);
        QFETCH(QString, source);
        QFETCH(QString, sourceLooks);
        QFETCH(QString, dropped);
        QFETCH(bool, moves);
        m_lower->SetSel(start, end);
        const QPoint press = caretPoint(m_lower, start + 1, 2);
        QPoint drop;
        if (target == u"find"_s)
            drop = onScreen(m_findWhat, m_findWhat->rect().center());
        else
            drop = caretPoint(box(target), to);
        QVERIFY(drag(m_lower, {press, (press + drop) / 2, drop}));
        QCOMPARE(m_lower->Text(), source);
        QCOMPARE(looks(m_lower), sourceLooks);
        if (target == u"upper"_s)
            QCOMPARE(m_upper->Text(), dropped);
        else if (target == u"find"_s)
            QCOMPARE(m_findWhat->text(), dropped);
        QCOMPARE(m_dropped, moves ? Qt::MoveAction : Qt::CopyAction);
        QCOMPARE(m_restarts, 0);
        // Each document's change is one undo step, which brings back its
        // text and looks as they were.
        for (RichTextBox *b : {m_lower, m_upper}) {
            const QString before = b == m_lower ? lowerText : upperText;
            if (b->Text() == before) {
                QVERIFY(!b->CanUndo());
                continue;
            }
            b->Undo();
            QCOMPARE(b->Text(), before);
            QVERIFY(!b->CanUndo());
        }
        QCOMPARE(looks(m_lower), lowerLooks);
    }

    // The text a drag moves becomes protected while the drag runs, and a
    // target outside the control (the Find What box) takes it as a move:
    // the source asks whether the user may remove it, and keeps it.
    void moveOfTextProtectedDuringTheDrag()
    {
        m_lower->SetSel(46, 54);   // "Climbing"
        m_protectStart = 46;
        m_protectEnd = 54;
        const QPoint press = caretPoint(m_lower, 47, 2);
        const QPoint drop = onScreen(m_findWhat, m_findWhat->rect().center());
        QVERIFY(drag(m_lower, {press, (press + drop) / 2, drop}));
        QCOMPARE(m_protectStart, -1L);
        QCOMPARE(m_findWhat->text(), u"Climbing"_s);
        QCOMPARE(m_dropped, Qt::MoveAction);
        QCOMPARE(m_lower->Text(), lowerText);
        QVERIFY(m_lower->IsProtectedAt(46));
        QCOMPARE(m_restarts, 0);
    }
};

QTEST_MAIN(tst_DragDrop)
#include "tst_dragdrop.moc"
