// A scroll bar painted in bands of rows shows the pixels of its usual paint.
#include <QApplication>
#include <QtTest>

#include "platform/bandedscrollbar.h"

class tst_BandedScrollBar : public QObject
{
    Q_OBJECT
private slots:
    // Rows cover both orientations, the handle at the top, middle and end, a page step large
    // enough to make the handle big, a size that is not a multiple of a band, and a disabled bar,
    // so the banded paint must match the usual paint in each look.
    void sameAsUsualPaint_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("tall, at the top") << int(Qt::Vertical) << QSize(16, 700) << 0 << 40 << true;
        QTest::newRow("tall, in the middle") << int(Qt::Vertical) << QSize(16, 700) << 5000 << 40 << true;
        QTest::newRow("tall, at the end") << int(Qt::Vertical) << QSize(16, 700) << 10000 << 40 << true;
        QTest::newRow("big handle") << int(Qt::Vertical) << QSize(16, 300) << 30 << 9000 << true;
        QTest::newRow("not a band's multiple") << int(Qt::Vertical) << QSize(17, 131) << 77 << 200 << true;
        QTest::newRow("disabled") << int(Qt::Vertical) << QSize(16, 500) << 100 << 40 << false;
        QTest::newRow("horizontal") << int(Qt::Horizontal) << QSize(600, 16) << 2500 << 300 << true;
    }
    void sameAsUsualPaint()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(int, value);
        QFETCH(int, pageStep);
        QFETCH(bool, enabled);
        platform::BandedScrollBar bar{Qt::Orientation(orientation)};
        bar.resize(size);
        // The range stays 0 to 10000 in every row; only the value and the page step move the
        // handle.
        bar.setRange(0, 10000);
        bar.setPageStep(pageStep);
        bar.setValue(value);
        bar.setEnabled(enabled);
        // Moving the bar away and putting the pointer in a corner keeps hover highlighting out of
        // both grabs, so the two images can only differ by how they were painted.
        bar.move(400, 300);   // away from the pointer
        QCursor::setPos(0, 0);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The first grab must add exactly one banded paint, which proves that image was painted in
        // bands; the unchanged count after banding is turned off proves the second image is the
        // usual paint.
        const int before = bar.bandedPaints();
        const QImage banded = bar.grab().toImage();
        QCOMPARE(bar.bandedPaints(), before + 1);
        bar.setBanding(false);
        const QImage usual = bar.grab().toImage();
        QCOMPARE(bar.bandedPaints(), before + 1);
        // On a mismatch, both images are saved to the temporary folder for inspection before the
        // comparison fails.
        if (banded != usual) {
            banded.save(QDir::temp().filePath("banded.png"));
            usual.save(QDir::temp().filePath("usual.png"));
        }
        QCOMPARE(banded, usual);
        // Part of the bar repainted, as a moved handle repaints it.
        bar.setBanding(true);
        // The strip starts a third of the way down and is half the height tall; for a height of
        // 700 that is y 233 and height 350. A grab of only this rectangle must match the same
        // rectangle of the usual image.
        const QRect part(0, size.height() / 3, size.width(), size.height() / 2);
        QCOMPARE(bar.grab(part).toImage(), usual.copy(part));
    }
};

QTEST_MAIN(tst_BandedScrollBar)
#include "tst_bandedscrollbar.moc"
