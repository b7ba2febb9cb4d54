#include "platform/bandedscrollbar.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace platform {

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void BandedScrollBar::paintEvent(QPaintEvent *e)
{
    if (!m_banding || underMouse() || isSliderDown()
        || QGuiApplication::mouseButtons() != Qt::NoButton) {
        QScrollBar::paintEvent(e);
        return;
    }
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;   // nothing hovered or pressed
    // Each band is drawn into an image of its own height (the style sets
    // clips of its own, so a clip on the bar would not hold it to the band)
    // over the bar's background, and copied onto the bar.
    const qreal ratio = devicePixelRatioF();
    const QRect area = e->rect();
    QImage band(QSize(width(), kBandRows) * ratio, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    QPainter painter(this);
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        band.fill(palette().color(backgroundRole()));
        QPainter bandPainter(&band);
        bandPainter.translate(0, -top);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &bandPainter, this);
        bandPainter.end();
        painter.drawImage(QPoint(0, top), band);
    }
    ++m_bandedPaints;
}

} // namespace platform
