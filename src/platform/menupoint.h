#pragma once
// Where a context menu shows. A right button's release shows it at the mouse
// pointer; the keyboard's menu key (or Shift+F10) asks for the same menu,
// which then shows where the control that had the keyboard names, its caret,
// not wherever the pointer happens to be.
#include <QPoint>

class QWidget;

namespace platform {

// The point, in global coordinates, the context menu being asked for shows at.
QPoint ContextMenuPoint();

// Where the menu a button opens shows, in global coordinates: below the
// button, from its left edge, as a button's own menu shows.
QPoint ButtonMenuPoint(const QWidget *button);

// Makes Shift+F10 ask for the context menu of the widget with the keyboard,
// as the menu key does (the X platform turns only the menu key into such a
// request). Once per application; later calls do nothing.
void InstallShiftF10Menu();

// While one lives, the menu is asked for from the keyboard and shows at `at`
// (global coordinates).
class KeyboardMenu
{
public:
    explicit KeyboardMenu(const QPoint &at);
    ~KeyboardMenu();
    KeyboardMenu(const KeyboardMenu &) = delete;
    KeyboardMenu &operator=(const KeyboardMenu &) = delete;

private:
    bool m_had;
    QPoint m_before;
};

} // namespace platform
