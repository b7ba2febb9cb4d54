#pragma once
// Twips per pixel (1440 / the screen's logical dpi; 15 at 96 dpi), for the
// positions and sizes that settings and callers keep in twips. The widget's
// screen is used, or the primary screen without a widget.
class QWidget;

namespace platform {

double TwipsPerPixelX(const QWidget *w = nullptr);
double TwipsPerPixelY(const QWidget *w = nullptr);

} // namespace platform
