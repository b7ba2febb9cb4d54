#pragma once
// vbProgressBar: a progress bar with Min, Max and Value; values outside the
// range are held at its ends.
#include <QProgressBar>

class vbProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit vbProgressBar(QWidget *parent = nullptr);

    int Min() const { return minimum(); }
    void setMin(int min);
    int Max() const { return maximum(); }
    void setMax(int max);
    int Value() const { return value(); }
    void setValue(int v);
    // The share of the range done, 0 to 100.
    int Percent() const;
    // Smooth (a continuous bar) or in blocks; the text is not shown.
    void setSmooth(bool smooth) { m_smooth = smooth; }
    bool Smooth() const { return m_smooth; }

private:
    bool m_smooth = true;
};
