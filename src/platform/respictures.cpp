#include "platform/respictures.h"

#include <QImage>

namespace platform {

QPixmap LoadResPicture(int id)
{
    return QPixmap::fromImage(QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(id), "BMP"));
}

} // namespace platform
