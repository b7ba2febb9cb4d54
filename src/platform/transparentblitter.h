#pragma once
// TransparentBlitter: copies a rectangle of one picture onto another, leaving
// out the pixels of one colour (the picture's "transparent" colour).
#include <QColor>
#include <QPixmap>

class TransparentBlitter
{
public:
    // Copies w x h pixels from (sx, sy) of source to (x, y) of destination;
    // pixels of exactly the transparent colour are not copied. The last
    // argument of the call (flags) has no use here. Parts outside either
    // picture are clipped.
    static void TransparentBlt(QPixmap &destination, int x, int y, int w, int h,
                               const QPixmap &source, int sx, int sy, const QColor &transparent,
                               long = 0);
    // The picture of `part` of source, its pixels of exactly the transparent
    // colour left out (what lies beneath shows there).
    static QPixmap TransparentPart(const QPixmap &source, const QRect &part,
                                   const QColor &transparent);
};
