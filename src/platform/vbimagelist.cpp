#include "platform/vbimagelist.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include "platform/respictures.h"

vbImageList::vbImageList(QObject *parent) : QObject(parent) {}

QStringList vbImageList::SetFiles(int bitmapResource)
{
    QFile index(QStringLiteral(":/icons/%1/index.txt").arg(bitmapResource));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList files;
    const QStringList lines = QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            files << QStringLiteral(":/icons/%1/%2").arg(bitmapResource).arg(name);
    }
    return files;
}

int vbImageList::AddImagesFromBitmap(int bitmapResource, long, long, long)
{
    // Only the names are taken now: a picture is read the first time it is
    // asked for, so a start-up that shows a part of the set reads that part.
    const QStringList files = SetFiles(bitmapResource);
    for (const QString &file : files)
        m_icons.append({file, QIcon(), false});
    return int(files.size());
}

void vbImageList::Clear() { m_icons.clear(); }

QIcon vbImageList::Icon(int index) const
{
    if (index < 0 || index >= m_icons.size())
        return QIcon();
    Entry &e = m_icons[index];
    if (!e.read) {
        e.read = true;
        const QImage image = platform::ReadImage(e.file, "PNG");
        // A missing picture keeps its place, so the indexes after it stay right.
        if (!image.isNull())
            e.icon = QIcon(QPixmap::fromImage(image));
    }
    return e.icon;
}

QPixmap vbImageList::Pixmap(int index) const
{
    const QIcon icon = Icon(index);
    return icon.isNull() ? QPixmap() : icon.pixmap(16, 16);
}
