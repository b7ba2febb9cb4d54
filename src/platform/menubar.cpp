#include "platform/menubar.h"

#include <QStyleOptionMenuItem>

namespace platform {

void MenuBar::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenuBar::initStyleOption(option, action);
    // The bar has the keyboard only while it is in keyboard mode; its
    // current title is the selected one.
    if (hasFocus() && (option->state & QStyle::State_Selected))
        option->state |= QStyle::State_Sunken;
}

} // namespace platform
