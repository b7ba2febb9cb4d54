#pragma once
// The main window's menu bar. When it holds the keyboard (Alt pressed alone,
// or Escape out of one of its menus) the title that holds it shows as it
// does while its menu is open, whatever the style: some styles draw that
// state no differently from a bar without the keyboard, and typed letters
// then seem to go nowhere.
#include <QMenuBar>

namespace platform {

class MenuBar : public QMenuBar
{
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

} // namespace platform
