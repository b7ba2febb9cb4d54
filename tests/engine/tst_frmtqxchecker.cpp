// The checker window on its own: texts, the percentage shown for a step, and
// the button that switches the document's redraw.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "engine/frmtqxchecker.h"
#include "engine/styles.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

// Builds one frmTQXChecker window per test and reads its widgets directly. The tests cover the
// fixed texts and picture, the percentage label and bar after SetProgressInfo and StepIt, and the
// yield callback. They also cover the lock button, which acts on a RichTextBox given by SetTarget
// or made current by a CurrentControl guard. initTestCase switches to temporary settings before
// any window is built.
class tst_frmTQXChecker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void texts();
    void stepItShowsRoundedPercent_data();
    void stepItShowsRoundedPercent();
    void stepItLetsEventsRun();
    void toggleSwitchesRedraw();
    void toggleActsOnCurrentControlWithoutTarget();
};

// QtTest runs this once before the other slots, so every window below is built under the temporary
// settings.
void tst_frmTQXChecker::initTestCase() { testsupport::UseTemporarySettings(); }

void tst_frmTQXChecker::texts()
{
    frmTQXChecker w;
    // The window just built is the one DefaultInstance returns.
    QCOMPARE(frmTQXChecker::DefaultInstance(), &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("TQX Editor Syntax Checker"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Section:"));
    QCOMPARE(w.Label3->text(), QStringLiteral("Subsection:"));
    QCOMPARE(w.Label7->text(), QStringLiteral("Progress:"));
    QCOMPARE(w.Label8->text(), QStringLiteral("0%"));
    QVERIFY(w.Label4->text().endsWith(QStringLiteral("click \"Show TQX Syntax Checker Window\".")));
    QVERIFY(w.Label5->text().endsWith(QStringLiteral("you should click the \"Unlock\"")));
    QCOMPARE(w.cmdToggleLock->text(), QStringLiteral("Unlock"));
    // The bar starts at 1, not 0, which lets stepItShowsRoundedPercent tell a step of 0 apart from
    // a real step.
    QCOMPARE(w.vbProgressBar1->minimum(), 1);

    w.SetLblCaptions(QStringLiteral("[SKILLS]"), QStringLiteral("(none)"));
    QCOMPARE(w.lblCurrSection->text(), QStringLiteral("[SKILLS]"));
    QCOMPARE(w.lblCurrSubSection->text(), QStringLiteral("(none)"));

    // The picture: its background colour is transparent, the drawing is not.
    const QImage pic = w.Picture1->pixmap().toImage();
    // Pixel (0, 0) lies in the background and must be fully transparent; pixel (20, 40) lies in
    // the drawing and must be opaque.
    QCOMPARE(pic.size(), QSize(79, 101));
    QCOMPARE(qAlpha(pic.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(pic.pixel(20, 40)), 255);
}

void tst_frmTQXChecker::stepItShowsRoundedPercent_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("barValue");

    // A barValue of -1 only requires the bar to stay below its minimum of 1, since 0 is outside
    // the range that SetProgressInfo gives it.
    QTest::newRow("first line, below the minimum") << 200 << 0 << "0%" << -1;
    // The label shows value / max as a percent rounded half to even. For example, 1 of 200 is 0.5
    // and gives 0%, 5 is 2.5 and gives 2%, 3 is 1.5 and gives 2%, and 199 is 99.5 and gives 100%.
    QTest::newRow("0.5 rounds to even 0") << 200 << 1 << "0%" << 1;
    QTest::newRow("2.5 rounds to even 2") << 200 << 5 << "2%" << 5;
    QTest::newRow("1.5 rounds to even 2") << 200 << 3 << "2%" << 3;
    QTest::newRow("99.5 rounds to even 100") << 200 << 199 << "100%" << 199;
    QTest::newRow("last line of 100") << 100 << 99 << "99%" << 99;
    // 2 of 3 is 66.67, which rounds to 67%.
    QTest::newRow("thirds") << 3 << 2 << "67%" << 2;
}

void tst_frmTQXChecker::stepItShowsRoundedPercent()
{
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QString, label);
    QFETCH(int, barValue);

    frmTQXChecker w;
    w.SetProgressInfo(max);
    // SetProgressInfo must set the bar's maximum to the given count before any step.
    QCOMPARE(w.vbProgressBar1->maximum(), max);
    w.StepIt(value);
    QCOMPARE(w.Label8->text(), label);
    if (barValue >= 0)
        QCOMPARE(w.vbProgressBar1->value(), barValue);
    else
        QVERIFY(w.vbProgressBar1->value() < w.vbProgressBar1->minimum());
}

void tst_frmTQXChecker::stepItLetsEventsRun()
{
    frmTQXChecker w;
    int yields = 0;
    // The callback counts how often the window hands control back, and the three calls below
    // together must yield exactly twice.
    w.SetYield([&] { ++yields; });
    w.SetProgressInfo(10);
    w.StepIt(3);
    w.SetLblCaptions(QStringLiteral("[ADS]"), QStringLiteral("<Cat>"));
    QCOMPARE(yields, 2);
}

void tst_frmTQXChecker::toggleSwitchesRedraw()
{
    RichTextBox box;
    box.SetRedraw(false);
    box.HideSelection(true);
    frmTQXChecker w;
    // Redraw is off and the selection is hidden beforehand, so each click must visibly flip both.
    w.SetTarget(&box);

    // The caption holds the state. Clicking "Unlock" turns redraw on, shows the selection and
    // changes the caption to "Lock"; clicking "Lock" does the reverse.
    w.cmdToggleLock->click();
    QCOMPARE(w.cmdToggleLock->text(), QStringLiteral("Lock"));
    QVERIFY(w.Unlocked());
    QVERIFY(box.Redraw());
    QVERIFY(!box.SelectionHidden());

    w.cmdToggleLock->click();
    QCOMPARE(w.cmdToggleLock->text(), QStringLiteral("Unlock"));
    QVERIFY(!box.Redraw());
    QVERIFY(box.SelectionHidden());

    // Any other caption: the button does nothing.
    w.cmdToggleLock->setText(QStringLiteral("unlock"));
    w.cmdToggleLock->click();
    QCOMPARE(w.cmdToggleLock->text(), QStringLiteral("unlock"));
    QVERIFY(!box.Redraw());
}

void tst_frmTQXChecker::toggleActsOnCurrentControlWithoutTarget()
{
    RichTextBox box;
    box.SetRedraw(false);
    frmTQXChecker w;
    {
        // With no SetTarget, the click acts on the control that this guard makes current for the
        // rest of the block.
        const modTQXSyntaxHighlighter::CurrentControl current(&box);
        w.cmdToggleLock->click();
        QVERIFY(box.Redraw());
    }
    w.cmdToggleLock->click();   // no control: only the caption changes
    QCOMPARE(w.cmdToggleLock->text(), QStringLiteral("Unlock"));
    QVERIFY(box.Redraw());
}

QTEST_MAIN(tst_frmTQXChecker)
#include "tst_frmtqxchecker.moc"
