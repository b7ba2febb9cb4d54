#include "platform/preload.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>

namespace platform {

void PreloadFontsAndImageReaders(const QStringList &families, const QString &image)
{
    QThreadPool::globalInstance()->start([families, image] {
        QFontDatabase::families();
        for (const QString &family : families)
            QFontDatabase::styles(family);
        // Asking the format of a file is what makes the reader consult (and
        // so load) each plug-in.
        QImageReader(image).format();
    });
}

} // namespace platform
