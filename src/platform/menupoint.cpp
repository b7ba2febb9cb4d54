#include "platform/menupoint.h"

#include <QCursor>
#include <optional>

namespace platform {

namespace {
std::optional<QPoint> g_keyboardPoint;
} // namespace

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
