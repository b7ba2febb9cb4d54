#include "platform/vbimagelist.h"

#include <QFile>
#include <QPixmap>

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
    const QStringList files = SetFiles(bitmapResource);
    for (const QString &file : files) {
        QPixmap pixmap(file);
        // A missing picture keeps its place, so the indexes after it stay right.
        m_icons.append(pixmap.isNull() ? QIcon() : QIcon(pixmap));
    }
    return int(files.size());
}


void vbImageList::Clear() { m_icons.clear(); }

QIcon vbImageList::Icon(int index) const
{
    return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon();
}

QPixmap vbImageList::Pixmap(int index) const
{
    const QIcon icon = Icon(index);
    return icon.isNull() ? QPixmap() : icon.pixmap(16, 16);
}
