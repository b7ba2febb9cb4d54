// A control painted in tiles shows the pixels of its usual paint: the
// editor's vertical scroll bar, its tool bars and the checker's progress bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QtTest>

#include "platform/tiledpaint.h"
#include "platform/vbimagelist.h"
#include "platform/vbtoolbar.h"

namespace {
// Grabs a shown tiled control twice, tiled and as usual (kept in `usual`):
// only the first paint is tiled, and the two show the same pixels.
template <typename Control>
void compareTiledWithUsual(Control &control, QImage &usual)
{
    const int before = control.tiledPaints();
    const QImage tiled = control.grab().toImage();
    control.setTiling(false);
    usual = control.grab().toImage();
    control.setTiling(true);
    QCOMPARE(control.tiledPaints(), before + 1);
    if (tiled != usual) {
        tiled.save(QDir::temp().filePath("tiled.png"));
        usual.save(QDir::temp().filePath("usual.png"));
    }
    QCOMPARE(tiled, usual);
}
} // namespace

class tst_TiledPaint : public QObject
{
    Q_OBJECT
private slots:
    void sameAsUsualPaint_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("tall, at the top") << QSize(16, 700) << 0 << 40 << true;
        QTest::newRow("tall, in the middle") << QSize(16, 700) << 5000 << 40 << true;
        QTest::newRow("tall, at the end") << QSize(16, 700) << 10000 << 40 << true;
        QTest::newRow("big handle") << QSize(16, 300) << 30 << 9000 << true;
        QTest::newRow("not a tile's multiple") << QSize(17, 131) << 77 << 200 << true;
        QTest::newRow("disabled") << QSize(16, 500) << 100 << 40 << false;
    }
    void sameAsUsualPaint()
    {
        QFETCH(QSize, size);
        QFETCH(int, value);
        QFETCH(int, pageStep);
        QFETCH(bool, enabled);
        platform::TiledScrollBar bar{Qt::Vertical};
        bar.resize(size);
        bar.setRange(0, 10000);
        bar.setPageStep(pageStep);
        bar.setValue(value);
        bar.setEnabled(enabled);
        bar.move(400, 300);   // away from the pointer
        QCursor::setPos(0, 0);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QImage usual;
        compareTiledWithUsual(bar, usual);
        if (QTest::currentTestFailed())
            return;
        // Part of the bar repainted, as a moved handle repaints it.
        const QRect part(0, size.height() / 3, size.width(), size.height() / 2);
        QCOMPARE(bar.grab(part).toImage(), usual.copy(part));
    }

    // The checker window's progress bar: tiled, the same pixels.
    void progressBarSameAsUsualPaint_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("text");
        QTest::newRow("empty") << QSize(236, 22) << 1 << false;
        QTest::newRow("part way") << QSize(236, 22) << 777 << false;
        QTest::newRow("full") << QSize(236, 22) << 2000 << false;
        QTest::newRow("with its text") << QSize(300, 30) << 1234 << true;
        QTest::newRow("not a tile's multiple") << QSize(131, 17) << 500 << false;
    }
    void progressBarSameAsUsualPaint()
    {
        QFETCH(QSize, size);
        QFETCH(int, value);
        QFETCH(bool, text);
        platform::TiledProgressBar bar;
        bar.resize(size);
        bar.setRange(1, 2000);
        bar.setValue(value);
        bar.setTextVisible(text);
        bar.move(400, 300);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QImage usual;
        compareTiledWithUsual(bar, usual);
    }

    // A tool bar of the main window, as the editor's (a button bar, or the bar
    // that holds the menu bar): its tiled paint shows the same pixels.
    void toolbarSameAsUsualPaint_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("movable");
        QTest::addColumn<bool>("menuBar");
        QTest::newRow("one button") << 1 << true << false;
        QTest::newRow("many buttons") << 14 << true << false;
        QTest::newRow("fixed") << 5 << false << false;
        QTest::newRow("menu bar") << 0 << true << true;
    }
    void toolbarSameAsUsualPaint()
    {
        QFETCH(int, buttons);
        QFETCH(bool, movable);
        QFETCH(bool, menuBar);
        QMainWindow window;
        window.resize(700, 300);
        window.move(400, 300);
        platform::TiledToolBar *bar = nullptr;
        if (menuBar) {
            bar = new platform::TiledToolBar(QStringLiteral("Menu Bar"), &window);
            auto *menus = new QMenuBar(bar);
            menus->setNativeMenuBar(false);
            for (const char *title : {"&File", "&Edit", "&Tools", "&Help"})
                menus->addMenu(QString::fromLatin1(title));
            bar->addWidget(menus);
        } else {
            auto *buttonBar = new vbToolbar(&window);
            for (int i = 0; i < buttons; ++i)
                buttonBar->AddButton(QString::number(i), -1, -1, 0, QStringLiteral("B%1").arg(i),
                                     i % 4 == 3 ? vbToolbar::CTBSeparator : vbToolbar::CTBNormal);
            bar = buttonBar;
        }
        bar->setMovable(movable);
        window.addToolBar(bar);
        window.setCentralWidget(new QWidget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage usual;
        compareTiledWithUsual(*bar, usual);
    }
};

QTEST_MAIN(tst_TiledPaint)
#include "tst_tiledpaint.moc"
