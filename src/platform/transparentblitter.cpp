#include "platform/transparentblitter.h"

#include <QBitmap>
#include <QPainter>

void TransparentBlitter::TransparentBlt(QPixmap &destination, int x, int y, int w, int h,
                                        const QPixmap &source, int sx, int sy,
                                        const QColor &transparent, long)
{
    if (destination.isNull() || source.isNull() || w <= 0 || h <= 0)
        return;
    QPixmap part = source.copy(sx, sy, w, h);
    part.setMask(part.createMaskFromColor(transparent, Qt::MaskInColor));
    QPainter p(&destination);
    p.drawPixmap(x, y, part);
}
