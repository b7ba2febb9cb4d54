#include "platform/menupoint.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>
#include <optional>

#include "platform/appfilter.h"

namespace platform {

namespace {
std::optional<QPoint> g_keyboardPoint;
// Turns Shift+F10 on the widget with the keyboard into the request the menu
// key makes: a keyboard context-menu event at the widget's caret.
class ShiftF10Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        // Once, for the widget with the keyboard; an open menu keeps its keys.
        QWidget *focus = QApplication::focusWidget();
        if (watched != focus || !focus->isEnabled() || QApplication::activePopupWidget())
            return false;
        const QPoint pos = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, pos, focus->mapToGlobal(pos));
        QApplication::sendEvent(focus, &menu);
        return true;
    }
};
} // namespace

void InstallShiftF10Menu() { InstallApplicationFilterOnce<ShiftF10Filter>(); }

QPoint ButtonMenuPoint(const QWidget *button)
{
    return button->mapToGlobal(QPoint(0, button->height()));
}

QPoint ContextMenuPoint() { return g_keyboardPoint ? *g_keyboardPoint : QCursor::pos(); }

KeyboardMenu::KeyboardMenu(const QPoint &at)
    : m_had(g_keyboardPoint.has_value()), m_before(g_keyboardPoint.value_or(QPoint()))
{
    g_keyboardPoint = at;
}

KeyboardMenu::~KeyboardMenu()
{
    if (m_had)
        g_keyboardPoint = m_before;
    else
        g_keyboardPoint.reset();
}

} // namespace platform
