/*
 * Stores six caption colours by index 1 to 6 and ignores any other index.
 */
#include "platform/gradientpainter.h"

GradientPainter::GradientPainter(QObject *parent) : QObject(parent) {}

void GradientPainter::setColor(int index, const QColor &color)
{
    if (index >= 1 && index <= 6)
        m_colors[index - 1] = color;
}

QColor GradientPainter::Color(int index) const
{
    // An index outside 1 to 6 reads as an invalid QColor.
    return index >= 1 && index <= 6 ? m_colors[index - 1] : QColor();
}
