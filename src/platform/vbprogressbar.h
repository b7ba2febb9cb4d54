#pragma once
// vbProgressBar: a progress bar with Min, Max and Value; values outside the
// range are held at its ends.
#include <QProgressBar>

class vbProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit vbProgressBar(QWidget *parent = nullptr);

    void setMin(int min);
    void setMax(int max);
    int Value() const { return value(); }
    void setValue(int v);
    // The share of the range done, 0 to 100.
    int Percent() const;
};
