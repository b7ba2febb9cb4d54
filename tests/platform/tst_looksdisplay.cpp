// The display layer: looks given inside a batch are shown once, when it
// ends, and looks given outside one at once; the lines on screen get their
// runs as layout formats.
#include <QApplication>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>

#include "controlrig.h"
#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

namespace {
// Counts the paints a widget receives, and what they covered.
struct PaintCounter : QObject
{
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(e)->region();
        }
        return false;
    }
};
// count numbered lines of text, CR LF after each.
QString numberedLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += u"line %1 with some words\r\n"_s.arg(i);
    return text;
}
} // namespace

class TestLooksDisplay : public QObject
{
    Q_OBJECT
private slots:
    // Looks given n times, in a batch or not: the paints while the batch is
    // open, and after it.
    void repaintOnce_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<int>("looks");
        QTest::newRow("one look, batch") << true << 1;
        QTest::newRow("many looks, batch") << true << 20;
        QTest::newRow("many looks, no batch") << false << 20;
    }
    void repaintOnce()
    {
        QFETCH(bool, batch);
        QFETCH(int, looks);
        RichTextBox box;
        box.resize(300, 200);
        box.setText(u"alpha beta gamma\r\ndelta"_s);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        PaintCounter counter;
        box.viewport()->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        {
            std::optional<RichTextBox::BatchGuard> guard;
            if (batch)
                guard.emplace(&box);
            for (int k = 0; k < looks; ++k)
                box.SetRangeLook(k % 5, k % 5 + 3, k % 2 ? 0xffff0000 : 0xff0000ff, k % 3 == 0, false, false);
            QCoreApplication::processEvents();
            QCOMPARE(counter.paints, batch ? 0 : 1);
            counter.paints = 0;
        }
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, batch ? 1 : 0);
        QCOMPARE(box.CharFormatAt(looks > 1 ? 4 : 1).foreground().color().rgb(),
                 looks > 1 ? 0xffff0000u : 0xff0000ffu);
    }

    // What is repainted after a change: the changed lines alone, or all of the
    // view when it moved or redraw was off meanwhile; either way the screen
    // then shows what a paint of the whole view shows.
    void repaintsWhatChanged_data()
    {
        QTest::addColumn<bool>("redrawOff");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("lines");   // the most lines a part repainted spans; 0: all of the view
        QTest::newRow("look of a line") << false << u"look"_s << 2;
        QTest::newRow("look, redraw off") << true << u"look"_s << 0;
        QTest::newRow("typed and coloured, redraw off") << true << u"type"_s << 0;
        QTest::newRow("scrolled, redraw off") << true << u"scroll"_s << 0;
        QTest::newRow("scrolled a little, new selection at the top") << false << u"find"_s << 6;
        QTest::newRow("whole-text colour, redraw off") << true << u"base"_s << 0;
    }
    void repaintsWhatChanged()
    {
        QFETCH(bool, redrawOff);
        QFETCH(QString, change);
        QFETCH(int, lines);
        QApplication::setCursorFlashTime(0);   // a caret that does not blink between the grabs
        RichTextBox box;
        box.resize(300, 200);
        box.setText(numberedLines(60));
        box.SetAllFormat(u"Sans"_s, 200, QColor(Qt::black), false, false);
        box.SetSel(0, 0);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        PaintCounter counter;
        box.viewport()->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.painted = {};
        const long line3 = 3 * long(u"line 0 with some words\r\n"_s.size());
        if (redrawOff)
            box.SetRedraw(false);
        if (change == u"look") {
            box.SetRangeLook(line3, line3 + 4, 0xffff0000, true, false, false);
        } else if (change == u"type") {
            box.SetSel(line3, line3);
            box.ReplaceSel(u"new "_s, true);
            box.SetRangeLook(line3, line3 + 3, 0xff0000ff, false, true, false);
        } else if (change == u"find") {
            // As Find Next shows a match: the view moves it to the top, and
            // it is selected; the top line and the lines uncovered are drawn.
            box.LineScroll(5);
            box.SetSel(5 * long(u"line 0 with some words\r\n"_s.size()), 5 * long(u"line 0 with some words\r\n"_s.size()) + 4);
        } else if (change == u"scroll") {
            box.verticalScrollBar()->setValue(20);
        } else {
            box.SetAllFormat(u"Sans"_s, 200, QColor(0xff008000), false, false);
        }
        QCoreApplication::processEvents();
        if (redrawOff) {
            QVERIFY(counter.painted.isEmpty());
            box.SetRedraw(true);
            QCoreApplication::processEvents();
        }
        const QRect view = box.viewport()->rect();
        const QRect painted = counter.painted.boundingRect();
        if (lines == 0) {
            QCOMPARE(painted, view);
        } else {
            // The changed lines, and the caret's old place.
            QVERIFY(!painted.isEmpty());
            for (const QRect &r : counter.painted)
                QVERIFY2(r.height() <= lines * box.fontMetrics().lineSpacing(),
                         qPrintable(u"repainted %1 px high"_s.arg(r.height())));
        }
        // The text's part of the screen against a paint of all of it.
        const QRect area = box.viewport()->geometry();
        const QImage shown = box.screen()->grabWindow(box.winId()).toImage().copy(area);
        const QImage fresh = box.grab().toImage().copy(area);
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));
    }

    // The lines on screen keep their shaped glyphs; scrolled through a long
    // text, lines far off screen give them back, and show the same when
    // they are back on screen.
    void linesOnScreenKeepTheirShaping()
    {
        QApplication::setCursorFlashTime(0);
        RichTextBox box;
        box.resize(300, 200);
        box.setText(numberedLines(3000));
        for (long i = 0; i < 3000; i += 7)
            box.SetRangeLook(box.LineIndex(i), box.LineIndex(i) + 4, 0xffff0000, i % 2, false, false);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const auto shaped = [&] {
            int n = 0;
            for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
                n += b.layout()->cacheEnabled();
            return n;
        };
        box.viewport()->repaint();
        QVERIFY(box.document()->firstBlock().layout()->cacheEnabled());
        QScrollBar *bar = box.verticalScrollBar();
        const int page = std::max(1, bar->pageStep());
        for (int v = 0; v <= bar->maximum(); v += page) {
            bar->setValue(v);
            box.viewport()->repaint();
            // Lines kept earlier are removed and split by edits meanwhile.
            if (v == 10 * page) {
                box.SetSel(box.LineIndex(3 * page), box.LineIndex(6 * page + 2) + 3);
                box.setSelText(QString());
                box.SetSel(box.LineIndex(2 * page), box.LineIndex(2 * page));
                box.setSelText(QStringLiteral("a\r\nb\r\nc\r\n"));
            }
        }
        QVERIFY2(shaped() <= 256 + 2 * page, qPrintable(QString::number(shaped())));
        const QTextLayout *first = box.document()->firstBlock().layout();
        QVERIFY(!first->cacheEnabled());
        QCOMPARE(first->lineCount(), 0);   // laid out afresh when needed
        bar->setValue(0);
        box.viewport()->repaint();
        const QRect area = box.viewport()->geometry();
        QCOMPARE(box.screen()->grabWindow(box.winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32),
                 box.grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32));
    }

    // A scroll redraws the text and the scroll bar, not the window beneath
    // (a document window's frame and caption).
    void scrollLeavesTheWindowBeneath()
    {
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(320, 220);
        RichTextBox box(&window);
        box.setGeometry(10, 10, 300, 200);
        box.setText(numberedLines(100));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter beneath, bar;
        QCoreApplication::processEvents();
        window.installEventFilter(&beneath);
        box.verticalScrollBar()->installEventFilter(&bar);
        box.LineScroll(3);
        QCoreApplication::processEvents();
        QCOMPARE(bar.paints, 1);
        QCOMPARE(beneath.paints, 0);
    }

    // The parts of a repaint drawn apart: rectangles closer than the gap
    // join.
    void paintBands_data()
    {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<QList<QRect>>("bands");
        const QRect top(0, 0, 100, 18), bottom(0, 500, 100, 160);
        QTest::newRow("none") << QList<QRect>{} << QList<QRect>{};
        QTest::newRow("one") << QList<QRect>{top} << QList<QRect>{top};
        QTest::newRow("far apart") << QList<QRect>{bottom, top} << QList<QRect>{top, bottom};
        QTest::newRow("within the gap")
            << QList<QRect>{top, QRect(10, 30, 5, 18)} << QList<QRect>{QRect(0, 0, 100, 48)};
        QTest::newRow("a caret near the top, lines below")
            << QList<QRect>{QRect(40, 2, 3, 14), top.translated(0, 20), bottom}
            << QList<QRect>{QRect(0, 2, 100, 36), bottom};
    }
    void paintBands()
    {
        QFETCH(QList<QRect>, rects);
        QFETCH(QList<QRect>, bands);
        QRegion region;
        for (const QRect &r : rects)
            region += r;
        QCOMPARE(platform::LooksDisplay::paintBands(region, 18), bands);
    }

    // The class over a plain view: a painted range marks its line stale;
    // once shown, the line's layout formats hold what changes its font (the
    // colours are drawn apart), and a line whose font does not change keeps
    // none.
    void showRunsFormatsStaleLines()
    {
        ControlRig rig(u"one two\r\nthree"_s, 0xff000000);
        rig.view.resize(300, 200);
        QPlainTextEdit &view = rig.view;
        platform::LineLooks &looks = rig.looks;
        platform::LooksDisplay &display = rig.display;

        QCOMPARE(rig.formats.paintRange(4, 7, looks.lookFor(0xffff0000, true, false)), 4);
        QCOMPARE(rig.formats.paintRange(9, 11, looks.lookFor(0xff00ff00, false, false)), 8);
        QVERIFY(!looks.dirty());   // taken by the repaint outside a batch
        display.showRuns();
        const QList<QTextLayout::FormatRange> first = view.document()->firstBlock().layout()->formats();
        QCOMPARE(first.size(), 1);
        QCOMPARE(first[0].start, 4);
        QCOMPARE(first[0].length, 3);
        QCOMPARE(first[0].format.fontWeight(), int(QFont::Bold));
        QVERIFY(!first[0].format.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!looks.lines()[0].stale);
        QVERIFY(view.document()->lastBlock().layout()->formats().isEmpty());
        QVERIFY(!looks.lines()[1].stale);

        // Inside a batch the change waits; it is taken once the batch is over.
        rig.store.setBlocks(true, false);
        rig.formats.paintRange(0, 3, looks.lookFor(0xff0000ff, false, true));
        QVERIFY(looks.dirty());
        rig.store.setBlocks(false, false);
        display.displayChanged();
        QVERIFY(!looks.dirty());
    }
};

QTEST_MAIN(TestLooksDisplay)
#include "tst_looksdisplay.moc"
