/*
 * Wraps QProgressBar so that every change of Min, Max or Value keeps the value inside the range,
 * and reports progress as a whole percentage.
 */
#include "platform/vbprogressbar.h"

vbProgressBar::vbProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 100);
    QProgressBar::setValue(0);
}

void vbProgressBar::setMin(int min)
{
    setMinimum(min);
    QProgressBar::setValue(std::clamp(value(), minimum(), maximum()));
}

void vbProgressBar::setMax(int max)
{
    setMaximum(max);
    QProgressBar::setValue(std::clamp(value(), minimum(), maximum()));
}

void vbProgressBar::setValue(int v) { QProgressBar::setValue(std::clamp(v, minimum(), maximum())); }

int vbProgressBar::Percent() const
{
    // The 64-bit span cannot overflow for any int range; with Min 0, Max 200 and Value 50 the
    // result is 25.
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0)
        return value() >= maximum() ? 100 : 0;
    return int((qint64(value()) - minimum()) * 100 / span);
}
