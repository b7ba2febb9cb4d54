#pragma once
// The program's pictures, compiled in under resources/.
#include <QImage>
#include <QPixmap>

namespace platform {

// Reads an image file of the named format without asking the image plug-ins
// first (which would load every one of them at the first image read).
QImage ReadImage(const QString &fileName, const char *format);

// Bitmap resource `id` (resources/bitmaps/<id>.bmp); null when there is none.
QPixmap LoadResPicture(int id);

} // namespace platform
