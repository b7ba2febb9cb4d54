// The display layer: looks given inside a batch are shown once, when it
// ends, and looks given outside one at once; the lines on screen get their
// runs as layout formats.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/looksdisplay.h"
#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

namespace {
// Counts the paints a widget receives.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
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

    // The class over a plain view: a painted range marks its line stale and
    // shows it as the line's layout formats; a line that did not change
    // keeps none.
    void showRunsFormatsStaleLines()
    {
        QPlainTextEdit view;
        view.resize(300, 200);
        platform::LineLooks looks;
        platform::TextStore store{view.document(), looks};
        platform::Protection prot{view.document(), store, looks};
        platform::EditState state;
        platform::TextEdits edits{view.document(), store, looks, prot, state};
        platform::LooksDisplay display{&view, store, looks, edits, state};
        store.setHooks([] {}, [&] { edits.flushRewrites(); });
        edits.setHooks({[] { return true; }, [] {}, [] {}, [] {}, [] {}, [] {}});
        display.setFirstVisible([&] { return view.document()->firstBlock(); });
        looks.setBase(0xff000000, false, false);
        edits.setText(u"one two\r\nthree"_s);

        QCOMPARE(display.paintRange(4, 7, looks.lookFor(0xffff0000, true, false)), 4);
        QCOMPARE(display.paintRange(9, 11, looks.lookFor(0xff00ff00, false, false)), 8);
        QVERIFY(!looks.dirty());   // taken by the repaint outside a batch
        display.showRuns();
        const QList<QTextLayout::FormatRange> first = view.document()->firstBlock().layout()->formats();
        QCOMPARE(first.size(), 1);
        QCOMPARE(first[0].start, 4);
        QCOMPARE(first[0].length, 3);
        QCOMPARE(first[0].format.foreground().color().rgb(), 0xffff0000u);
        const QList<QTextLayout::FormatRange> second = view.document()->lastBlock().layout()->formats();
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0].length, 2);

        // Inside a batch the change waits; it is taken once the batch is over.
        state.batchDepth = 1;
        display.paintRange(0, 3, looks.lookFor(0xff0000ff, false, true));
        QVERIFY(looks.dirty());
        state.batchDepth = 0;
        display.displayChanged();
        QVERIFY(!looks.dirty());
    }
};

QTEST_MAIN(TestLooksDisplay)
#include "tst_looksdisplay.moc"
