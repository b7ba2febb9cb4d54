#include "platform/msgbox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include <algorithm>

#include "platform/accesskeys.h"
#include "platform/deletehold.h"
#include "platform/globals.h"
#include "platform/heldkeys.h"

namespace platform {

namespace {
// The width a box needs for its window title to show whole in a title bar
// beside the bar's icon and buttons.
int MessageBoxTitleWidth(const QWidget *box)
{
    // The title as title bars commonly show it (bold), beside the room a
    // title bar of the style's shape gives its icon and buttons (minimise,
    // maximise, close).
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    QStyleOptionTitleBar bar;
    bar.initFrom(box);
    bar.text = box->windowTitle();
    bar.icon = box->style()->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, box);
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    constexpr int kWide = 10000;
    bar.rect = QRect(0, 0, kWide, box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, box));
    const QRect label = box->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, box);
    return kWide - label.width() + QFontMetrics(font).horizontalAdvance(bar.text);
}

MsgBoxAnswerer g_answerer;

// A message box at least as wide as its title needs in a window's title bar.
// Qt sizes the box to its text and leaves the title bar little room beside
// the window manager's buttons: a short text cut the title ("TQ...tor").
//
// Its commands come in order: a button's letter ("n" for "&No", or Alt+N)
// clicks the button at once, as a form's access key does, and once the box
// has answered, the keys still on their way to it (Return after "n") do
// nothing.
class TitledMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    // Takes the keys of the box and of its buttons (call once they exist).
    void TakeKeys()
    {
        installEventFilter(this);
        for (QAbstractButton *b : buttons())
            b->installEventFilter(this);
        const auto answered = [this] { m_answered = true; };
        connect(this, &QMessageBox::buttonClicked, this, answered);
        connect(this, &QDialog::finished, this, answered);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        if (m_answered) {
            event->accept();
            return true;
        }
        if (ClickOnAccessKey(watched, event))
            return true;
        // A letter the focused button leaves reaches the box itself.
        if (watched == this)
            for (QAbstractButton *b : buttons())
                if (IsAccessLetter(event, b)) {
                    ClickByAccessKey(b);
                    return true;
                }
        return false;
    }

    bool event(QEvent *e) override
    {
        const bool handled = QMessageBox::event(e);
        // The box sizes itself to its contents as it shows and at each
        // layout request; the title's width is added afterwards.
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) {
            const int need = MessageBoxTitleWidth(this);
            const int most = screen() ? screen()->availableGeometry().width() : need;
            if (width() < std::min(need, most))
                setFixedWidth(std::min(need, most));
        }
        return handled;
    }

private:
    bool m_answered = false;
};
} // namespace

QString AppTitle() { return QStringLiteral("TQX Editor"); }

void SetMsgBoxAnswerer(MsgBoxAnswerer answerer) { g_answerer = std::move(answerer); }

int MsgBox(const QString &prompt, int buttons, const QString &title, QWidget *owner)
{
    MsgBoxCall call{prompt, buttons, title.isEmpty() ? AppTitle() : title};
    if (g_answerer)
        return g_answerer(call);

    // The splash window stays on top of every window: a message shown while
    // it is up (a file named at start-up that does not exist) would sit
    // under it. It goes, as it does when a colouring pass starts.
    if (SplashWindow)
        SplashWindow->hide();
    // The box lives on the heap, owned by its window, and that window's
    // deferred deletion (and each of its ancestors') waits until the box has
    // closed: a window closed while its box runs (a command that reached it
    // before the box took the keyboard) is deleted once the box's loop has
    // returned, never under the box or the handler that opened it. A window
    // deleted outright meanwhile takes the box with it (QPointer).
    QWidget *parent = owner ? owner : QApplication::activeWindow();
    const DeferredDeleteHold hold(parent);
    QPointer<TitledMessageBox> box = new TitledMessageBox(parent);
    box->setWindowTitle(call.title);
    IgnoreHeldKeys(box);
    box->setText(prompt);
    switch (buttons & 0x70) {
    case vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vbInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton qt; int vb; };
    std::vector<B> set;
    switch (buttons & 0x7) {
    case vbOKCancel: set = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        set = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry},
               {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        set = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: set = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: set = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: set = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons std;
    for (const B &b : set)
        std |= b.qt;
    box->setStandardButtons(std);
    const size_t def = (buttons & 0x300) >> 8;
    if (def < set.size())
        box->setDefaultButton(set[def].qt);
    box->TakeKeys();
    // The box takes the keyboard focus once shown, also when a window
    // manager is still handling an earlier request to activate another
    // window (a closing dialog hands the focus back to the main window).
    QTimer::singleShot(0, box, [box] {
        box->raise();
        box->activateWindow();
    });
    const QPointer<QWidget> before = QApplication::activeWindow();
    // The window that had the keyboard before the box gets it back (with its
    // focus widget), as a window manager gives it to the box's owner; with
    // none, nothing would have the keyboard until a click.
    const QPointer<QWidget> back = parent ? parent->window() : before ? before.data() : MainWindow.data();
    box->exec();
    const QWidget *active = QApplication::activeWindow();
    if (back && back->isVisible() && (!active || active == box))
        back->activateWindow();
    const auto clicked = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    delete box;
    for (const B &b : set)
        if (b.qt == clicked)
            return b.vb;
    // Closed without a button: Cancel where there is one, else the last button.
    for (const B &b : set)
        if (b.vb == vbCancel)
            return vbCancel;
    return set.back().vb;
}

} // namespace platform
