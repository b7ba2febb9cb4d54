/*
 * Puts one QAction per button on a QToolBar and keeps m_buttons and m_images parallel to the
 * positions callers use. Clicks are reported by looking the action up at click time, and mouse
 * releases come through one event filter installed on the bar and on every button widget.
 */
#include "platform/vbtoolbar.h"

#include <QAction>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/vbimagelist.h"

vbToolbar::vbToolbar(QWidget *parent) : QToolBar(parent)
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A right click is the owner's (MouseUp), not the main window's own
    // toolbar menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The bar filters its own events too, so releases on empty space are reported.
    installEventFilter(this);
}

void vbToolbar::CreateToolbar(int buttonSize)
{
    setIconSize(QSize(buttonSize, buttonSize));
}

int vbToolbar::AddButton(const QString &toolTip, int image, int insertBefore, int,
                         const QString &caption, int style)
{
    QString tip = toolTip;
    // Every trailing NUL is removed, not just one.
    while (tip.endsWith(QChar(0)))
        tip.chop(1);
    auto *action = new QAction(this);
    if (style == CTBSeparator) {
        action->setSeparator(true);
    } else {
        action->setToolTip(tip);
        // Without a caption the tooltip doubles as the action's text.
        action->setText(caption.isEmpty() ? tip : caption);
        if (m_imageList && image >= 0)
            action->setIcon(m_imageList->Icon(image));
        connect(action, &QAction::triggered, this, [this, action] {
            // Looked up at click time because inserting a button shifts the positions of those
            // after it.
            const int pos = int(m_buttons.indexOf(action));
            if (pos >= 0)
                emit ButtonClick(pos);
        });
    }
    int pos = int(m_buttons.size());
    // With 3 buttons, insertBefore 1 puts the new one at 1 and the old button 1 becomes 2; a
    // negative or too large value appends.
    if (insertBefore >= 0 && insertBefore < m_buttons.size()) {
        pos = insertBefore;
        insertAction(m_buttons[pos], action);
    } else {
        addAction(action);
    }
    m_buttons.insert(pos, action);
    m_images.insert(pos, style == CTBSeparator ? -1 : image);
    if (!caption.isEmpty())
        if (auto *b = qobject_cast<QToolButton *>(widgetForAction(action)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each button's widget is filtered so releases over it are seen.
    watch(widgetForAction(action));
    return pos;
}

bool vbToolbar::IsSeparator(int button) const
{
    return button >= 0 && button < m_buttons.size() && m_buttons[button]->isSeparator();
}

bool vbToolbar::ButtonEnabled(int button) const
{
    return button >= 0 && button < m_buttons.size() && m_buttons[button]->isEnabled();
}

void vbToolbar::setButtonEnabled(int button, bool enabled)
{
    if (button >= 0 && button < m_buttons.size())
        m_buttons[button]->setEnabled(enabled);
}

QString vbToolbar::ButtonToolTip(int button) const
{
    return button >= 0 && button < m_buttons.size() && !m_buttons[button]->isSeparator()
               ? m_buttons[button]->toolTip()
               : QString();
}

// Out-of-range positions and separators give -1.
int vbToolbar::ButtonImage(int button) const { return m_images.value(button, -1); }

QAction *vbToolbar::ButtonAction(int button) const { return m_buttons.value(button); }

void vbToolbar::watch(QWidget *w)
{
    if (w)
        w->installEventFilter(this);
}

bool vbToolbar::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release a button does not take travels on to the bar: report
        // it once.
        if (m_lastRelease == mouse->timestamp())
            return QToolBar::eventFilter(watched, event);
        m_lastRelease = mouse->timestamp();
        // With no widget the point is (0, 0).
        const QPoint p = w ? w->mapTo(this, mouse->position().toPoint()) : QPoint();
        // Only the released button is reported, as one value; other buttons give 0.
        int button = 0;
        if (mouse->button() == Qt::LeftButton)
            button = 1;
        else if (mouse->button() == Qt::RightButton)
            button = 2;
        else if (mouse->button() == Qt::MiddleButton)
            button = 4;
        int shift = 0;
        if (mouse->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (mouse->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (mouse->modifiers() & Qt::AltModifier)
            shift |= 4;
        emit MouseUp(button, shift, p.x(), p.y());
    }
    // The event is never consumed, so buttons still get their clicks.
    return QToolBar::eventFilter(watched, event);
}
