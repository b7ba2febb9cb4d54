#pragma once
// Painting a styled control in tiles.
//
// The raster paint engine hands a blend of many spans (a gradient over many
// rows, a line drawn pixel by pixel with a translucent pen: the frames and
// shades of Fusion's scroll bars, tool bars and progress bars) to a pool of
// threads, a few dozen spans each, and waits for them. For a control a few
// pixels wide or high the waking and waiting cost several times the drawing
// itself: a press of Find Next spent more on its scroll bar than on the text
// it showed, the tool bars' first paints woke the pool two hundred times, and
// the checker window's progress bar started the pool's threads at every
// start of the program. Drawn into
// tiles of fewer rows and columns than that, the same drawing stays on this
// thread; the pixels are the same (the controls are opaque).
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolBar>
#include <functional>


namespace platform {

// Tiles are at most this many pixels high and wide: below the spans at which
// the engine starts threads.
inline constexpr int kTileSize = 64;

// Draws `area` of painter's device by calling draw once a tile, each time on
// a painter over an image of the tile filled with `background` (draw paints
// in the device's coordinates), and copies the tiles onto painter.
void PaintInTiles(QPainter &painter, const QRect &area, qreal devicePixelRatio,
                  const QColor &background, const std::function<void(QPainter &)> &draw);

// What the tiled controls share: the paint of an event's rectangle in tiles,
// and for tests the count of such paints and a switch to paint as usual.
template <typename Base>
class Tiled : public Base
{
public:
    using Base::Base;

    int tiledPaints() const { return m_tiledPaints; }
    void setTiling(bool on) { m_tiling = on; }

protected:
    bool tiling() const { return m_tiling; }
    void paintTiles(QPaintEvent *e, const QColor &background,
                    const std::function<void(QPainter &)> &draw)
    {
        QPainter painter(this);
        PaintInTiles(painter, e->rect(), this->devicePixelRatioF(), background, draw);
        ++m_tiledPaints;
    }

private:
    int m_tiledPaints = 0;
    bool m_tiling = true;
};

// A vertical scroll bar painted in tiles. While the pointer is on it or a
// button is down, it paints as usual (its hovered or pressed part is known
// only to itself). (A horizontal bar is not: cut at a tile's edge, its long
// frame line comes out a shade darker where it meets the line of its first
// button.)
class TiledScrollBar : public Tiled<QScrollBar>
{
public:
    using Tiled::Tiled;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// A progress bar painted in tiles: its frame lines are drawn pixel by pixel.
class TiledProgressBar : public Tiled<QProgressBar>
{
public:
    using Tiled::Tiled;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// A tool bar whose background and handle are painted in tiles: its frame
// lines are drawn pixel by pixel. A bar that floats, or that holds buttons
// behind its extension button (it may be shown expanded), paints as usual.
class TiledToolBar : public Tiled<QToolBar>
{
public:
    using Tiled::Tiled;

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace platform
