/*
 * Reads an image of a given format with format detection turned off, and builds the pixmap for a
 * numbered bitmap resource from it.
 */
#include "platform/respictures.h"

#include <QImageReader>

namespace platform {

QImage ReadImage(const QString &fileName, const char *format)
{
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap LoadResPicture(int id)
{
    return QPixmap::fromImage(ReadImage(QStringLiteral(":/bitmaps/%1.bmp").arg(id), "BMP"));
}

} // namespace platform
