#pragma once
// GradientPainter: holds the caption-gradient settings of a window (six
// colours by index 1 to 6). Caption gradients are a look
// of another platform's title bars; here the window manager draws the title,
// so nothing is painted.
#include <QColor>
#include <QObject>
#include <QPointer>

#include <QWidget>

class GradientPainter : public QObject
{
    Q_OBJECT
public:
    explicit GradientPainter(QObject *parent = nullptr);

    void Attach(QWidget *window) { m_window = window; }
    QWidget *Window() const { return m_window; }
    // 1 active start, 2 active end, 3 active text, 4 inactive start,
    // 5 inactive end, 6 inactive text; other indexes are ignored.
    void setColor(int index, const QColor &color);
    QColor Color(int index) const;

private:
    QPointer<QWidget> m_window;
    QColor m_colors[6];
};
