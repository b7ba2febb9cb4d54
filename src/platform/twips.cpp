/*
 * Converts a screen's logical dpi into twips per pixel on each axis.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {
const QScreen *screenOf(const QWidget *w)
{
    const QScreen *s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// A dpi of zero or less counts as 96. For example, 96 gives 15 and 144 gives 10.
double perPixel(double dpi) { return 1440.0 / (dpi > 0 ? dpi : 96.0); }
} // namespace

double TwipsPerPixelX(const QWidget *w)
{
    const QScreen *s = screenOf(w);
    return perPixel(s ? s->logicalDotsPerInchX() : 96.0);
}

double TwipsPerPixelY(const QWidget *w)
{
    const QScreen *s = screenOf(w);
    return perPixel(s ? s->logicalDotsPerInchY() : 96.0);
}

} // namespace platform
