// Subclasser routing, owner-drawn button faces, flat borders, transparent
// copy, the width of message boxes, held flags and values.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionTitleBar>
#include <QtTest>

#include "platform/flatcontrolhelper.h"
#include "platform/gradientpainter.h"
#include "platform/heldflag.h"
#include "platform/msgbox.h"
#include "platform/ownerdraw.h"
#include "platform/subclass.h"
#include "platform/syscursor.h"
#include "platform/transparentblitter.h"
#include "platform/vbimagelist.h"
#include "testsupport.h"

namespace {

// Counts the context menu events that reach the control itself, so the test can tell when routing
// has consumed them.
struct Edit : QLineEdit
{
    int ownMenus = 0;
    void contextMenuEvent(QContextMenuEvent *) override { ++ownMenus; }
};

// Records each right-button release with the window it came from and its packed position, ignores
// every other message, and always answers 0.
struct Receiver : ISubclass
{
    QList<QPair<QWidget *, long>> calls;
    long WindowProc(QWidget *hWnd, int uMsg, long, long lParam) override
    {
        if (uMsg == WM_RBUTTONUP)
            calls << qMakePair(hWnd, lParam);
        return 0;
    }
};

// A dialog in the shared pattern: OK with icon 39, a check box with 47,
// a button without icon.
struct Dialog : QWidget, IOwnerDrawButton
{
    // Held by pointer and used in DrawItem; the test's image list is declared before the dialog,
    // so it outlives it.
    vbImageList *icons;
    QPushButton *ok = new QPushButton("&OK", this);
    QPushButton *plain = new QPushButton("Browse", this);
    QCheckBox *check = new QCheckBox("Check", this);
    // Read through DoOwnerDraw; the test turns it off to check that a Refresh then leaves the
    // faces alone.
    bool draw = true;
    explicit Dialog(vbImageList *list) : icons(list) {}
    QWidget *ButtonContainerhWnd() override { return this; }
    bool DoOwnerDraw() override { return draw; }
    // Picks the face by which control is being drawn: the OK button gets icon 39, the check box
    // gets icon 47 and is drawn as a check box, and any other button passes -2, which the test
    // expects to leave it without an icon.
    void DrawItem(QWidget *hWnd, const DrawItemStruct &dis) override
    {
        auto *b = static_cast<QAbstractButton *>(hWnd);
        if (hWnd == ok) {
            UtilityObject::PrepareButtonFace(icons, 39, this, b->text());
            UtilityObject::DrawButton(dis, 0, 18);
        } else if (hWnd == check) {
            UtilityObject::PrepareButtonFace(icons, 47, this, b->text());
            UtilityObject::DrawCheckBox(dis);
        } else {
            UtilityObject::PrepareButtonFace(icons, -2, this, b->text());
            UtilityObject::DrawButton(dis);
        }
    }
};

} // namespace

class tst_Helpers : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every other slot, so no test reads or writes the real settings.
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void rightButtonReleaseIsRouted();
    void ownerDrawGivesFaces();
    void flatBorderComesAndGoes();
    void transparentCopySkipsTheColour();
    void waitCursorLeavesOtherOverridesAlone();
    void gradientKeepsSixColours();
    void messageBoxShowsItsTitle_data();
    void messageBoxShowsItsTitle();
    void holdsNest();
};

// Two receivers share one control and message; each release is delivered to every receiver
// attached to that message, and detaching one leaves the other attached.
void tst_Helpers::rightButtonReleaseIsRouted()
{
    Edit edit;
    edit.resize(100, 20);
    Receiver a, b;
    // A receiver's message response reads 0 whatever is written to it.
    a.setMsgResponse(5);
    QCOMPARE(a.MsgResponse(), 0L);
    QVERIFY(Subclasser::AttachMessage(&a, &edit, WM_RBUTTONUP));
    QVERIFY(Subclasser::AttachMessage(&a, &edit, WM_RBUTTONUP));   // once only
    QVERIFY(Subclasser::AttachMessage(&b, &edit, WM_RBUTTONUP));
    QVERIFY(!Subclasser::AttachMessage(&a, &edit, 0x202));         // not routed
    // Two distinct receivers are counted; the second attach of the same receiver did not add an
    // entry.
    QCOMPARE(Subclasser::AttachedCount(&edit, WM_RBUTTONUP), 2);

    // Only the right release is attached, so the left release reaches no receiver and each
    // receiver has exactly one call.
    QTest::mouseRelease(&edit, Qt::RightButton, {}, QPoint(7, 9));
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, QPoint(7, 9));
    QCOMPARE(a.calls.size(), 1);
    QCOMPARE(a.calls[0].first, &edit);
    // The position is packed with y in the high word and x in the low word: (9 << 16) | 7 = 589824
    // + 7 = 589831.
    QCOMPARE(a.calls[0].second, (9L << 16) | 7L);
    QCOMPARE(b.calls.size(), 1);
    // The control's own context menu is consumed while routed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(7, 9), QPoint(7, 9));
    QCoreApplication::sendEvent(&edit, &menu);
    QCOMPARE(edit.ownMenus, 0);

    // Once a is detached, the next release reaches only b: a stays at 1 call and b goes to 2.
    Subclasser::DetachMessage(&a, &edit, WM_RBUTTONUP);
    QTest::mouseRelease(&edit, Qt::RightButton, {}, QPoint(1, 1));
    QCOMPARE(a.calls.size(), 1);
    QCOMPARE(b.calls.size(), 2);
    Subclasser::DetachMessage(&b, &edit, WM_RBUTTONUP);
    QCOMPARE(Subclasser::AttachedCount(&edit, WM_RBUTTONUP), 0);
    QTest::mouseRelease(&edit, Qt::RightButton, {}, QPoint(1, 1));
    QCOMPARE(b.calls.size(), 2);
    // With no receiver left for the message, the control handles its context menu itself again.
    QCoreApplication::sendEvent(&edit, &menu);
    QCOMPARE(edit.ownMenus, 1);                    // its own menu is back
}

void tst_Helpers::ownerDrawGivesFaces()
{
    vbImageList icons;
    icons.AddImagesFromBitmap(vbImageList::MainIcons);
    Dialog dlg(&icons);
    OwnerDrawManager odm;
    // Attach gives the faces at once, before the dialog is shown; OK's icon matches image 39 drawn
    // at 16 pixels.
    odm.Attach(&dlg);
    QVERIFY(!dlg.ok->icon().isNull());
    QCOMPARE(dlg.ok->icon().pixmap(16).toImage(), icons.Pixmap(39).toImage());
    QVERIFY(dlg.plain->icon().isNull());
    QVERIFY(dlg.check->icon().isNull());          // the style's indicator stays
    QCOMPARE(dlg.check->text(), QString("Check"));

    // Drawing follows later changes before the next paint, while drawing is on.
    dlg.draw = false;
    // The icon and the "tqxFace" property are both cleared, so nothing remains from the first
    // face. With DoOwnerDraw false, the Refresh must not bring it back.
    dlg.ok->setIcon(QIcon());
    dlg.ok->setProperty("tqxFace", QVariant());
    odm.Refresh();
    QVERIFY(dlg.ok->icon().isNull());
    dlg.draw = true;
    // With drawing on again and the window exposed, a repaint is enough to restore the face, so
    // faces are reapplied when the button paints.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.ok->repaint();
    QVERIFY(!dlg.ok->icon().isNull());
    // After Detach the same repaint leaves the cleared icon empty, so painting no longer reaches
    // the dialog.
    odm.Detach();
    dlg.ok->setIcon(QIcon());
    dlg.ok->setProperty("tqxFace", QVariant());
    dlg.ok->repaint();
    QVERIFY(dlg.ok->icon().isNull());
}

void tst_Helpers::flatBorderComesAndGoes()
{
    QLineEdit edit;
    edit.setStyleSheet("color: blue;");
    {
        // The helper lives only in this block: attaching adds a border rule, and destroying the
        // helper restores the exact original style sheet.
        FlatControlHelper flat;
        flat.Attach(&edit);
        QVERIFY(edit.styleSheet().contains("border"));
    }
    QCOMPARE(edit.styleSheet(), QString("color: blue;"));
    QFrame frame;
    frame.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FlatControlHelper flat;
    // For a frame the helper swaps the shape and shadow to Box and Plain, and Detach restores the
    // sunken panel the frame had before.
    flat.Attach(&frame);
    QCOMPARE(frame.frameShape(), QFrame::Box);
    QCOMPARE(frame.frameShadow(), QFrame::Plain);
    flat.Detach();
    QCOMPARE(frame.frameShape(), QFrame::Panel);
    QCOMPARE(frame.frameShadow(), QFrame::Sunken);
}

void tst_Helpers::transparentCopySkipsTheColour()
{
    const QColor key(136, 192, 184);
    // Six of the eight source pixels have the key colour, and only the two coloured ones should
    // reach the white destination.
    QImage src(4, 2, QImage::Format_RGB32);
    src.fill(key);
    src.setPixel(1, 0, qRgb(255, 0, 0));
    src.setPixel(2, 1, qRgb(0, 0, 255));
    QPixmap dest(4, 2);
    dest.fill(Qt::white);
    TransparentBlitter::TransparentBlt(dest, 0, 0, 4, 2, QPixmap::fromImage(src), 0, 0, key, 0);
    const QImage out = dest.toImage();
    QCOMPARE(QColor(out.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(out.pixel(1, 0)), QColor(255, 0, 0));
    QCOMPARE(QColor(out.pixel(2, 1)), QColor(0, 0, 255));
    QCOMPARE(QColor(out.pixel(3, 1)), QColor(Qt::white));
}

void tst_Helpers::waitCursorLeavesOtherOverridesAlone()
{
    using namespace modVariables;
    // Someone else's override cursor (a drag, a dialog) is on the stack.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    // The call returns the cursor that was in force before it; the first wait pushes one override
    // on top of the cross and reports arrow.
    QCOMPARE(SetSystemCursor(IDC_WAIT), IDC_ARROW);
    QCOMPARE(SetSystemCursor(IDC_WAIT), IDC_WAIT);      // never stacked twice
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Arrow pops only the wait it pushed, so the earlier cross override is back on top.
    QCOMPARE(SetSystemCursor(IDC_ARROW), IDC_WAIT);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // An arrow without a wait cursor before it pops nothing.
    QCOMPARE(SetSystemCursor(IDC_ARROW), IDC_ARROW);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // A single restore empties the stack, which shows that only one wait cursor was ever pushed.
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Only holds write held state: each hold takes back what it set when it ends,
// so an inner hold never undoes an outer one's.
void tst_Helpers::holdsNest()
{
    // Neither type accepts plain assignment, so holds are the only way to change them.
    static_assert(!std::is_assignable_v<HeldFlag &, bool>);
    static_assert(!std::is_assignable_v<HeldValue<int> &, int>);
    HeldFlag flag;
    HeldValue<int> value(-1);
    QVERIFY(!flag);
    QCOMPARE(value.value(), -1);
    {
        // The values go -1, then 2 and set, then 5 inside, then back to 2 and set when the inner
        // holds end, and -1 and clear after the outer ones end.
        const HeldFlag::Hold outer(flag);
        const HeldValue<int>::Hold two(value, 2);
        {
            const HeldFlag::Hold inner(flag);
            const HeldValue<int>::Hold five(value, 5);
            QVERIFY(flag);
            QCOMPARE(value.value(), 5);
        }
        QVERIFY(flag);
        QCOMPARE(value.value(), 2);
    }
    QVERIFY(!flag);
    QCOMPARE(value.value(), -1);
}

// The macro only defines main, so member functions defined after it still belong to the same
// class.
QTEST_MAIN(tst_Helpers)
// Indexes 1 to 6 each keep their own colour; others are ignored and read
// as no colour.
void tst_Helpers::gradientKeepsSixColours()
{
    QWidget frame;
    auto *painter = new GradientPainter(&frame);      // goes with the frame
    QCOMPARE(painter->parent(), &frame);
    painter->Attach(&frame);
    // Each index gets its own colour, (i, 10i, 20i); index 6, for example, gets (6, 60, 120).
    for (int i = 1; i <= 6; ++i)
        painter->setColor(i, QColor::fromRgb(i, 10 * i, 20 * i));
    // Indexes 0 and 7 are outside the kept range, so these writes must not overwrite a neighbour,
    // and reading them back gives an invalid colour.
    painter->setColor(0, Qt::red);
    painter->setColor(7, Qt::red);
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(painter->Color(i), QColor::fromRgb(i, 10 * i, 20 * i));
    QVERIFY(!painter->Color(0).isValid());
    QVERIFY(!painter->Color(7).isValid());
    QCOMPARE(painter->Window(), &frame);
}

// A message box with a short text is wide enough for its whole title in a
// title bar beside the bar's icon and its minimise, maximise and close
// buttons (bold, as title bars commonly draw it), in either style.
void tst_Helpers::messageBoxShowsItsTitle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // Each style gets three rows: a short text with the app title, a short text with a long title,
    // and a 200-character text with the app title. An empty title stands for the app title, as the
    // check after the call shows.
    for (const QString style : {"Fusion", "Windows"}) {
        QTest::addRow("%s, Invalid Entry!", qPrintable(style)) << style << "Invalid Entry!" << QString();
        QTest::addRow("%s, long title", qPrintable(style))
            << style << "OK?" << "TQX Editor: a title much longer than the text of its box";
        QTest::addRow("%s, long text", qPrintable(style))
            << style << QString(200, QLatin1Char('x')) << QString();
    }
}

void tst_Helpers::messageBoxShowsItsTitle()
{
    QFETCH(QString, style);
    QFETCH(QString, text);
    QFETCH(QString, title);
    const QString before = QApplication::style()->name();
    // The guard restores the original style even when a comparison fails and returns early, so
    // later rows and tests are unaffected.
    auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
    QApplication::setStyle(style);
    int width = 0, labelWidth = 0, titleWidth = -1;
    QString shownTitle;
    // Queued before the call, so it runs from the event loop that shows the box. It measures the
    // open box, then closes it with done(0) so that MsgBox returns.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownTitle = box->windowTitle();
        width = box->width();
        QStyleOptionTitleBar bar;
        bar.initFrom(box);
        bar.text = shownTitle;
        bar.icon = box->style()->standardIcon(QStyle::SP_TitleBarMenuButton);
        // Asks for the full set of title-bar buttons, so the label rect is what remains after the
        // icon and the minimise, maximise and close buttons.
        bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        // The bar is as wide as the box and as tall as the style's title bar, so the label width
        // is the room the title really gets.
        bar.rect = QRect(0, 0, width, box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, box));
        labelWidth = box->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, box).width();
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        titleWidth = QFontMetrics(font).horizontalAdvance(shownTitle);
        box->done(0);
    });
    platform::MsgBox(text, platform::vbExclamation, title);
    QCOMPARE(shownTitle, title.isEmpty() ? platform::AppTitle() : title);
    // Fails with the title width, the label room and the box width, so a failing style shows how
    // many pixels are missing.
    QVERIFY2(titleWidth <= labelWidth, qPrintable(QStringLiteral("title %1 px, room %2 px in a box %3 px wide")
                                                      .arg(titleWidth).arg(labelWidth).arg(width)));
}

#include "tst_helpers.moc"
