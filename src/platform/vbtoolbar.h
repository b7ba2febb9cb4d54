#pragma once
// vbToolbar: a button bar over QToolBar.
//
// Contract
// - Buttons are numbered from 0 by position; separators count. AddButton
//   appends, or inserts before a position; a trailing NUL of a tooltip (as
//   the string table's callers add it) is dropped.
// - ButtonClick(button) on a click of an enabled button; MouseUp(button,
//   shift, x, y) on every mouse release over the bar or its buttons, with the
//   button as 1 left, 2 right, 4 middle, shift as 1 Shift, 2 Ctrl, 4 Alt and x,
//   y in bar pixels.
#include <QPointer>

#include <QToolBar>

class QToolButton;
class vbImageList;

class vbToolbar : public QToolBar
{
    Q_OBJECT
public:
    enum ButtonStyle { CTBNormal = 0, CTBSeparator = 1 };

    explicit vbToolbar(QWidget *parent = nullptr);

    void setImageList(vbImageList *list) { m_imageList = list; }
    // The bar's look: icon size in pixels (16).
    void CreateToolbar(int buttonSize = 16);
    // Accepted for the call's shape; the bar is always flat.
    void setToolbarStyle(int style) { m_toolbarStyle = style; }

    // Returns the new button's position.
    int AddButton(const QString &toolTip = QString(), int image = -1, int insertBefore = -1,
                  int width = 0, const QString &caption = QString(), int style = CTBNormal);
    int ButtonCount() const { return int(m_buttons.size()); }
    bool IsSeparator(int button) const;
    bool ButtonEnabled(int button) const;
    void setButtonEnabled(int button, bool enabled);
    QString ButtonToolTip(int button) const;
    int ButtonImage(int button) const;
    QAction *ButtonAction(int button) const;

    int ToolbarWidth() const { return sizeHint().width(); }
    int ToolbarHeight() const { return sizeHint().height(); }

signals:
    void ButtonClick(int button);
    void MouseUp(int button, int shift, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *w);

    QPointer<vbImageList> m_imageList;
    QList<QAction *> m_buttons;
    QList<int> m_images;
    int m_toolbarStyle = 0;
    quint64 m_lastRelease = ~quint64(0);
};
