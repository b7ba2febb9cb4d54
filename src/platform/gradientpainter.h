#pragma once
// GradientPainter: holds the caption-gradient settings of a window (picture,
// six colours by index 1 to 6, started or not). Caption gradients are a look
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
    void setPicture(int bitmapResource) { m_picture = bitmapResource; }
    int Picture() const { return m_picture; }
    // 1 active start, 2 active end, 3 active text, 4 inactive start,
    // 5 inactive end, 6 inactive text; other indexes are ignored.
    void setColor(int index, const QColor &color);
    QColor Color(int index) const;
    void Start() { m_started = true; }
    bool Started() const { return m_started; }

private:
    QPointer<QWidget> m_window;
    int m_picture = 0;
    QColor m_colors[6];
    bool m_started = false;
};
