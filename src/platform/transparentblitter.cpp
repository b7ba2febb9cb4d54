/*
 * Copies part of one pixmap onto another through a mask that hides one exact colour.
 */
#include "platform/transparentblitter.h"

#include <QBitmap>
#include <QPainter>

void TransparentBlitter::TransparentBlt(QPixmap &destination, int x, int y, int w, int h,
                                        const QPixmap &source, int sx, int sy,
                                        const QColor &transparent, long)
{
    // A null picture or an empty size draws nothing.
    if (destination.isNull() || source.isNull() || w <= 0 || h <= 0)
        return;
    QPainter p(&destination);
    p.drawPixmap(x, y, TransparentPart(source, QRect(sx, sy, w, h), transparent));
}

QPixmap TransparentBlitter::TransparentPart(const QPixmap &source, const QRect &part,
                                            const QColor &transparent)
{
    // The copy is clipped to the source. The mask then hides the pixels of exactly the transparent
    // colour.
    QPixmap picture = source.copy(part);
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
    return picture;
}
