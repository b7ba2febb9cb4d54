#pragma once
// The subclasser: routes one window message of one widget to a receiver's
// ISubclass::WindowProc, through a Qt event filter. The message routed is the
// right-button release (WM_RBUTTONUP); the receiver's answer consumes it, so
// the widget's own context menu does not appear.
#include <QObject>
#include <QPointer>

class QWidget;

constexpr int WM_RBUTTONUP = 0x205;

class ISubclass
{
public:
    virtual ~ISubclass() = default;
    // hWnd: the widget; lParam: x in the low and y in the high 16 bits
    // (widget pixels); wParam: 0x2 (the right button's flag) plus 0x4 / 0x8 with
    // Shift / Ctrl held.
    virtual long WindowProc(QWidget *hWnd, int uMsg, long wParam, long lParam) = 0;
    virtual long MsgResponse() const { return 0; }
    virtual void setMsgResponse(long) {}
};

namespace Subclasser {

// Routes message of window to client; attaching twice routes once. Other
// messages than WM_RBUTTONUP are refused (false).
bool AttachMessage(ISubclass *client, QWidget *window, int message);
// Ends that routing; the other receivers of the window keep theirs.
void DetachMessage(ISubclass *client, QWidget *window, int message);
// How many receivers a window's message has (for checks).
int AttachedCount(QWidget *window, int message);

} // namespace Subclasser
