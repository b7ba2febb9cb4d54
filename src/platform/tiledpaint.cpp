/*
 * Paints scroll bars, progress bars and tool bars by walking the paint event's rectangle in square
 * tiles, drawing the control's style into an off-screen image for each tile and copying that image
 * onto the widget. Each paintEvent first decides whether tiling applies. It falls back to the base
 * class when tiling is off or the control's look depends on state that the style option does not
 * carry. PaintInTiles owns the tile loop, and the Tiled base supplies the widget painter and
 * counts the paints.
 */
#include "platform/tiledpaint.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStyleOptionSlider>
#include <QStyleOptionToolBar>

namespace platform {

void PaintInTiles(QPainter &painter, const QRect &area, qreal devicePixelRatio,
                  const QColor &background, const std::function<void(QPainter &)> &draw)
{
    // The image is sized in device pixels and marked with the ratio so that draw works in logical
    // units; at a ratio of 2 it is 128 by 128 pixels covering 64 by 64.
    QImage tile(QSize(kTileSize, kTileSize) * devicePixelRatio, QImage::Format_RGB32);
    tile.setDevicePixelRatio(devicePixelRatio);
    // QRect's bottom and right are inclusive. An area 100 rows high gets tiles at tops 0 and 64,
    // and the last tile reaches past the area.
    for (int top = area.top(); top <= area.bottom(); top += kTileSize) {
        for (int left = area.left(); left <= area.right(); left += kTileSize) {
            // The image is reused, so it is refilled to clear the previous tile's pixels.
            tile.fill(background);
            QPainter tilePainter(&tile);
            // The tile at left 64 shows device columns 64 to 127, so draw keeps using the device's
            // coordinates.
            tilePainter.translate(-left, -top);
            draw(tilePainter);
            // The tile's painter is ended before the image is copied out and refilled.
            tilePainter.end();
            painter.drawImage(QPoint(left, top), tile);
        }
    }
}

void TiledScrollBar::paintEvent(QPaintEvent *e)
{
    // A hovered, pressed or dragged bar, or a button held anywhere, paints the usual way.
    if (!tiling() || underMouse() || isSliderDown()
        || QGuiApplication::mouseButtons() != Qt::NoButton) {
        QScrollBar::paintEvent(e);
        return;
    }
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // Every sub-control is drawn: arrows, groove and slider.
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;   // nothing hovered or pressed
    paintTiles(e, palette().color(backgroundRole()), [&](QPainter &p) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
    });
}

void TiledProgressBar::paintEvent(QPaintEvent *e)
{
    if (!tiling()) {
        QProgressBar::paintEvent(e);
        return;
    }
    QStyleOptionProgressBar opt;
    initStyleOption(&opt);
    paintTiles(e, palette().color(backgroundRole()),
               [&](QPainter &p) { style()->drawControl(QStyle::CE_ProgressBar, &opt, &p, this); });
}

void TiledToolBar::paintEvent(QPaintEvent *e)
{
    const QWidget *extension = findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
    if (!tiling() || isWindow() || (extension && extension->isVisible())) {
        QToolBar::paintEvent(e);
        return;
    }
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    // The handle gets its own option, identical except for its rectangle, and is drawn over the
    // bar's background only when the style gives it a valid rectangle.
    QStyleOptionToolBar handle = opt;
    handle.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, this);
    paintTiles(e, palette().color(QPalette::Window), [&](QPainter &p) {
        style()->drawControl(QStyle::CE_ToolBar, &opt, &p, this);
        if (handle.rect.isValid())
            style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &handle, &p, this);
    });
}

} // namespace platform
