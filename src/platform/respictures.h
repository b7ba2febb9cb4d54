#pragma once
// The program's bitmaps: images compiled in under resources/bitmaps.
#include <QPixmap>

namespace platform {

// Bitmap resource `id` (resources/bitmaps/<id>.bmp); null when there is none.
QPixmap LoadResPicture(int id);

} // namespace platform
