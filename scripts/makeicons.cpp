// Draws the program's 16-pixel icons into resources/icons/<set>/ and writes
// each set's index.txt (file names in index order). Run scripts/makeicons.sh
// after changing a drawing; the PNG files are committed.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &)>;
// One entry of an icon set: writeSet builds the PNG file name and the index line from name, and
// calls draw once to paint the picture.
struct Icon
{
    // Placed after the two-digit position in the file name. For example, "undo" at position 3
    // gives "03-undo.png".
    const char *name;
    // Called with a fresh painter on a transparent 16x16 image. It may leave pen, brush or
    // transform changed, because writeSet makes a new QPainter for each icon.
    Draw draw;
};

// Shared palette as RGB triples. ink is the usual outline colour for pages, windows and boxes.
// paper is the usual fill and the colour of letters drawn on tiles.
const QColor ink(40, 40, 40);
const QColor paper(255, 255, 255);
const QColor blue(30, 90, 200);
const QColor green(20, 150, 40);
const QColor red(210, 30, 30);
const QColor yellow(245, 200, 40);
const QColor folderYellow(240, 190, 60);
const QColor brown(150, 100, 50);
const QColor purple(130, 50, 180);
const QColor grey(120, 120, 120);

// Round caps and joins make short strokes on the 16-unit grid end in rounded tips instead of
// square corners. Width defaults to one unit.
QPen pen(const QColor &c, double w = 1.0)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void page(QPainter &p, double x = 2.5, double y = 0.5, double w = 11, double h = 15,
          const QColor &fill = paper)
{
    // The outline is traced from the top-left corner. The top edge stops 4 units short of the
    // right side, so that corner is cut on the diagonal. With the defaults x=2.5 and w=11, the top
    // edge ends at 9.5 and the diagonal runs to (13.5, 4.5).
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 4, y);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(pen(ink));
    p.setBrush(fill);
    p.drawPath(path);
    // The brush is cleared so shapes the caller draws next are unfilled unless it sets a brush
    // again. The two lines that follow draw the inner L of the fold from the cut corner.
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x + w - 4, y), QPointF(x + w - 4, y + 4));
    p.drawLine(QPointF(x + w - 4, y + 4), QPointF(x + w, y + 4));
}

// Draws n horizontal strokes, each w wide, spaced 2 units apart from y. For example, y=5 and n=3
// put lines at 5, 7 and 9. An n of zero draws nothing. The pen is left set to c.
void textLines(QPainter &p, double x, double y, double w, int n, const QColor &c = grey)
{
    p.setPen(pen(c));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + 2 * i), QPointF(x + w, y + 2 * i));
}

// The tab runs from x 0.5 to 5.5 at height y and slopes 2 units down to the body, which ends at
// 14.5. The outline is the fill colour darkened, and a lighter highlight line sits 3.5 below y (at
// 7 for the default y of 3.5). The brush is left set to fill.
void folder(QPainter &p, const QColor &fill = folderYellow, double y = 3.5)
{
    QPainterPath path;
    path.moveTo(0.5, y);
    path.lineTo(5.5, y);
    path.lineTo(7, y + 2);
    path.lineTo(15.5, y + 2);
    path.lineTo(15.5, 14.5);
    path.lineTo(0.5, 14.5);
    path.closeSubpath();
    p.setPen(pen(fill.darker(160)));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(pen(fill.lighter(130)));
    p.drawLine(QPointF(1.5, y + 3.5), QPointF(14.5, y + 3.5));
}

// A solid arrow from a to b with a triangular head.
void arrow(QPainter &p, QPointF a, QPointF b, const QColor &c, double width = 2.0,
           double head = 4.0)
{
    // u is the unit direction and n is perpendicular to it. The shaft stops at base, one
    // head-length short of b, so a thick round-capped shaft does not poke past the tip. For
    // a=(3,10.5), b=(14,10.5) and head=4: base=(10,10.5), and the triangle is (14,10.5),
    // (10,13.7), (10,7.3). a and b must differ, because len is a divisor.
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const QPointF base = b - u * head;
    p.setPen(pen(c, width));
    p.drawLine(a, base);
    QPolygonF tri;
    tri << b << base + n * head * 0.8 << base - n * head * 0.8;
    // The head is outlined with a one-unit pen of the same colour and filled. Only the brush is
    // reset afterwards, so the pen stays c.
    p.setPen(pen(c, 1));
    p.setBrush(c);
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
}

// Centres text in r using a font sized in pixels with full hinting. If the named family is not
// installed, Qt substitutes another family, so glyph shapes depend on the fonts of the machine
// that runs the script. The pen here is a plain QPen from the colour, not the rounded one.
void letter(QPainter &p, const QRectF &r, const QString &text, const QColor &c, int px,
            bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// A rounded tile with a white letter: the wizards' own marks.
void tile(QPainter &p, const QColor &c, const QString &text, int px = 11)
{
    // A rounded square with a darker outline covers 0.5 to 15.5. The letter is centred over the
    // whole 16x16 area in paper at px pixels, 11 by default.
    p.setPen(pen(c.darker(150)));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setBrush(Qt::NoBrush);
    letter(p, QRectF(0, 0, 16, 16), text, paper, px);
}

// The three points of the tick are scaled by s and then shifted by dx and dy. At the defaults they
// are (3,8.5), (6.5,12), (13,4). With dx=3, dy=4 and s=0.9, as syntax-checker uses, they become
// (5.7,11.65), (8.85,14.8), (14.7,7.6).
void tick(QPainter &p, const QColor &c, double w = 2.5, double dx = 0, double dy = 0,
          double s = 1.0)
{
    p.setPen(pen(c, w));
    QPolygonF line;
    line << QPointF(dx + 3 * s, dy + 8.5 * s) << QPointF(dx + 6.5 * s, dy + 12 * s)
         << QPointF(dx + 13 * s, dy + 4 * s);
    p.drawPolyline(line);
}

// Draws both diagonals of r from corner to corner, with no fill.
void cross(QPainter &p, const QColor &c, double w, QRectF r)
{
    p.setPen(pen(c, w));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Ten vertices alternate between the outer radius r and an inner radius of 0.45r, 36 degrees
// apart. The first one is at -90 degrees, which points straight up because y grows downward. With
// r=4.2 the inner radius is 1.89.
void star(QPainter &p, QPointF c, double r, const QColor &fill)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2) ? r * 0.45 : r;
        poly << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    p.setPen(pen(fill.darker(160)));
    p.setBrush(fill);
    p.drawPolygon(poly);
    p.setBrush(Qt::NoBrush);
}

// Draws r filled white with an ink outline, then a 2.5-unit title strip in the title colour across
// its top, over the frame.
void window(QPainter &p, QRectF r, const QColor &title = blue)
{
    p.setPen(pen(ink));
    p.setBrush(paper);
    p.drawRect(r);
    p.setBrush(title);
    p.drawRect(QRectF(r.x(), r.y(), r.width(), 2.5));
    p.setBrush(Qt::NoBrush);
}

// The body has its top-right corner clipped by 1.5 units. A light shutter sits at the top and a
// white label at the bottom. The slot line inside the shutter uses the same darkened body colour
// as the outline.
void floppy(QPainter &p, const QColor &body)
{
    p.setPen(pen(body.darker(170)));
    p.setBrush(body);
    QPainterPath path;
    path.moveTo(1.5, 1.5);
    path.lineTo(13, 1.5);
    path.lineTo(14.5, 3);
    path.lineTo(14.5, 14.5);
    path.lineTo(1.5, 14.5);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(paper);
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
    p.setPen(pen(body.darker(170)));
    p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 5.5));
    p.setBrush(Qt::NoBrush);
}

// The glass is a circle 9 units across at the top, with a grey base and a thread line below it and
// a dark tip. A short white stroke adds a highlight. Everything is drawn in absolute coordinates,
// which is why next-tip shrinks it with scale().
void bulb(QPainter &p)
{
    p.setPen(pen(QColor(170, 130, 0)));
    p.setBrush(yellow);
    p.drawEllipse(QRectF(3.5, 0.5, 9, 9));
    p.setBrush(QColor(170, 170, 170));
    p.setPen(pen(grey));
    p.drawRect(QRectF(5.5, 9.5, 5, 4));
    p.drawLine(QPointF(5.5, 11.5), QPointF(10.5, 11.5));
    p.setBrush(ink);
    p.drawRect(QRectF(6.5, 13.5, 3, 1.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(paper));
    p.drawLine(QPointF(6, 3.5), QPointF(7, 2.5));
}

// The open shackle is moved right to x 10 to 15, with its right leg ending at y 5 above the body.
// The closed shackle spans 4.5 to 11.5 with both legs reaching the body top at 7. An arc from 180
// degrees with a -180 sweep goes clockwise over the top, which gives the upper half-ellipse.
void padlock(QPainter &p, bool open)
{
    p.setPen(pen(grey, 2));
    QPainterPath shackle;
    if (open) {
        shackle.moveTo(10, 7);
        shackle.lineTo(10, 4);
        shackle.arcTo(QRectF(10, 0.5, 5, 6), 180, -180);
        shackle.lineTo(15, 5);
    } else {
        shackle.moveTo(4.5, 7);
        shackle.lineTo(4.5, 4.5);
        shackle.arcTo(QRectF(4.5, 1, 7, 7), 180, -180);
        shackle.lineTo(11.5, 7);
    }
    p.drawPath(shackle);
    p.setPen(pen(QColor(150, 110, 0)));
    p.setBrush(yellow);
    // The body is drawn over the shackle's legs. The keyhole is a dot plus a slot, filled with no
    // outline.
    p.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(7, 9.5, 2, 2));
    p.drawRect(QRectF(7.5, 10.5, 1, 3));
    p.setBrush(Qt::NoBrush);
}

// List order is index order. An icon's position gives its two-digit file prefix and its line in
// index.txt, so "new" becomes 00-new.png and "open" becomes 01-open.png. Inserting or reordering
// an entry renumbers every entry after it.
QList<Icon> mainIcons()
{
    return {
        {"new", [](QPainter &p) { page(p); star(p, QPointF(4.5, 4.5), 4.2, yellow); }},
        {"open", [](QPainter &p) {
             folder(p);
             // The front flap is a parallelogram leaning right and lighter than the back. It is
             // drawn over the folder body so the folder looks open.
             QPolygonF flap;
             flap << QPointF(3.5, 8.5) << QPointF(15.5, 8.5) << QPointF(13, 14.5)
                  << QPointF(0.5, 14.5);
             p.setPen(pen(folderYellow.darker(160)));
             p.setBrush(folderYellow.lighter(120));
             p.drawPolygon(flap);
         }},
        {"save", [](QPainter &p) { floppy(p, blue); }},
        {"undo", [](QPainter &p) {
             // The shaft runs right from (5,6), curves round a cubic to (10,14), and comes back
             // left. The filled triangle points left with its tip at (0.5,6).
             p.setPen(pen(blue, 2.2));
             QPainterPath path;
             path.moveTo(5, 6);
             path.lineTo(10, 6);
             path.cubicTo(15, 6, 15, 14, 10, 14);
             path.lineTo(6, 14);
             p.drawPath(path);
             QPolygonF head;
             head << QPointF(0.5, 6) << QPointF(6, 1.5) << QPointF(6, 10.5);
             p.setPen(pen(blue));
             p.setBrush(blue);
             p.drawPolygon(head);
         }},
        {"cut", [](QPainter &p) {
             // The blades cross at (8,7). On the first line, x reaches 8 at two thirds of its
             // length, where y is 1+9*2/3. The red finger rings hang below the blade ends.
             p.setPen(pen(grey, 1.5));
             p.drawLine(QPointF(4, 1), QPointF(10, 10));
             p.drawLine(QPointF(12, 1), QPointF(6, 10));
             p.setPen(pen(red, 1.5));
             p.drawEllipse(QRectF(1.5, 10, 5, 5));
             p.drawEllipse(QRectF(9.5, 10, 5, 5));
         }},
        {"copy", [](QPainter &p) {
             // The second page is drawn after the first, so it covers the lower-right part of the
             // first.
             page(p, 0.5, 0.5, 9, 11);
             textLines(p, 2, 5, 5, 3);
             page(p, 6.5, 4.5, 9, 11);
             textLines(p, 8, 9, 5, 3);
         }},
        {"paste", [](QPainter &p) {
             // The board is drawn first, then the metal clip over its top edge, then a page over
             // the lower right.
             p.setPen(pen(brown.darker(140)));
             p.setBrush(brown);
             p.drawRoundedRect(QRectF(1.5, 2.5, 11, 13), 1, 1);
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(4.5, 1, 5, 3));
             p.setBrush(Qt::NoBrush);
             page(p, 6.5, 6.5, 9, 9);
             textLines(p, 8, 10, 5, 3);
         }},
        {"delete", [](QPainter &p) { cross(p, red, 3, QRectF(3, 3, 10, 10)); }},
        {"find", [](QPainter &p) {
             // The handle is drawn after the lens so its thick end sits over the rim.
             p.setPen(pen(ink, 1.5));
             p.setBrush(QColor(200, 230, 255));
             p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
             p.setPen(pen(brown, 3));
             p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
         }},
        {"preferences", [](QPainter &p) {
             // The origin moves to the centre (8,8) and rotates in 45-degree steps for the eight
             // teeth. Each rectangle spans -8 to -4 from the centre, so the teeth reach the edge.
             // save() and restore() undo each tooth's transform. The disc of radius 6 then covers
             // the inner ends of the teeth, and the white hole is drawn last.
             p.setPen(Qt::NoPen);
             p.setBrush(grey);
             for (int i = 0; i < 8; ++i) {
                 p.save();
                 p.translate(8, 8);
                 p.rotate(i * 45);
                 p.drawRect(QRectF(-1.5, -8, 3, 4));
                 p.restore();
             }
             p.drawEllipse(QRectF(2, 2, 12, 12));
             p.setBrush(paper);
             p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
         }},
        {"program-paths", [](QPainter &p) {
             folder(p);
             arrow(p, QPointF(3, 10.5), QPointF(14, 10.5), green, 2.2, 4);
         }},
        {"author-list", [](QPainter &p) {
             // The head is a circle and the body a closed Bézier shoulder. Three one-unit ink
             // lines at 3.5, 7.5 and 11.5 form the list.
             p.setPen(pen(QColor(30, 70, 140)));
             p.setBrush(QColor(90, 140, 220));
             p.drawEllipse(QRectF(1.5, 1, 6, 6));
             QPainterPath body;
             body.moveTo(0.5, 15.5);
             body.cubicTo(0.5, 7, 8.5, 7, 8.5, 15.5);
             body.closeSubpath();
             p.drawPath(body);
             textLines(p, 10, 3.5, 5, 1, ink);
             textLines(p, 10, 7.5, 5, 1, ink);
             textLines(p, 10, 11.5, 5, 1, ink);
         }},
        {"editor-format", [](QPainter &p) {
             // The thumb hole is cut out of the path with subtracted(), so it stays transparent
             // instead of being painted white. The four paint dots each have a radius of 1.8.
             p.setPen(pen(brown.darker(130)));
             p.setBrush(QColor(235, 205, 150));
             QPainterPath palette;
             palette.addEllipse(QRectF(0.5, 1.5, 15, 13));
             QPainterPath hole;
             hole.addEllipse(QRectF(9, 9, 3.5, 3.5));
             p.drawPath(palette.subtracted(hole));
             const QColor dots[] = {red, green, blue, yellow};
             const QPointF at[] = {{4.5, 5}, {8, 3.5}, {11.5, 5.5}, {4.5, 9.5}};
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 4; ++i) {
                 p.setBrush(dots[i]);
                 p.drawEllipse(at[i], 1.8, 1.8);
             }
         }},
        {"help", [](QPainter &p) {
             p.setPen(pen(blue.darker(140)));
             p.setBrush(blue);
             p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
             letter(p, QRectF(0, 0, 16, 16), QStringLiteral("?"), paper, 12);
         }},
        {"ad-wizard", [](QPainter &p) { tile(p, red, QStringLiteral("A")); }},
        {"skill-wizard", [](QPainter &p) { tile(p, green, QStringLiteral("S")); }},
        {"spell-wizard", [](QPainter &p) {
             // A white stroke over the upper end of the dark stick marks the tip, and the purple
             // star is drawn last, over it.
             p.setPen(pen(ink, 2));
             p.drawLine(QPointF(2, 14), QPointF(9, 7));
             p.setPen(pen(paper, 1));
             p.drawLine(QPointF(7.6, 8.4), QPointF(9, 7));
             star(p, QPointF(11, 5), 4.8, purple);
         }},
        {"stat-wizard", [](QPainter &p) {
             // The baseline is at 15.5 and each bar's bottom is at 15. The bars start at x 1.5,
             // 6.5 and 11.5. A height of 14 puts the tallest bar's top at 1.
             p.setPen(pen(ink));
             p.drawLine(QPointF(0.5, 15.5), QPointF(15.5, 15.5));
             const QColor bars[] = {blue, green, red};
             const double height[] = {6, 10, 14};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(bars[i]);
                 p.setPen(pen(bars[i].darker(150)));
                 p.drawRect(QRectF(1.5 + i * 5, 15 - height[i], 3.5, height[i]));
             }
         }},
        {"bonus-wizard", [](QPainter &p) {
             p.setPen(pen(green.darker(140)));
             p.setBrush(green);
             p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
             p.setPen(pen(paper, 2.5));
             p.drawLine(QPointF(8, 4), QPointF(8, 12));
             p.drawLine(QPointF(4, 8), QPointF(12, 8));
         }},
        {"group-wizard", [](QPainter &p) {
             // The two lower squares sit side by side, and the upper one is centred above them.
             const QColor c[] = {red, green, blue};
             const QRectF r[] = {{0.5, 8.5, 7, 7}, {8.5, 8.5, 7, 7}, {4.5, 0.5, 7, 7}};
             for (int i = 0; i < 3; ++i) {
                 p.setPen(pen(c[i].darker(150)));
                 p.setBrush(c[i]);
                 p.drawRect(r[i]);
             }
         }},
        {"mod-wizard", [](QPainter &p) {
             // The handle is drawn first. The head is a circle with a rectangle subtracted from
             // its top, leaving an open jaw.
             p.setPen(pen(grey.darker(130), 3));
             p.drawLine(QPointF(3, 13), QPointF(9, 7));
             p.setPen(pen(grey.darker(130)));
             p.setBrush(grey);
             QPainterPath head;
             head.addEllipse(QRectF(7, 1, 8, 8));
             QPainterPath mouth;
             mouth.addRect(QRectF(10, 0, 3.5, 5));
             p.drawPath(head.subtracted(mouth));
         }},
        {"author-wizard", [](QPainter &p) {
             // Two cubic curves between (15,0.5) and (3,13) enclose a leaf shape. The nib line and
             // a blue writing line follow below it.
             QPainterPath feather;
             feather.moveTo(15, 0.5);
             feather.cubicTo(8, 2, 4, 7, 3, 13);
             feather.cubicTo(8, 11, 13, 7, 15, 0.5);
             p.setPen(pen(QColor(60, 60, 120)));
             p.setBrush(QColor(200, 200, 240));
             p.drawPath(feather);
             p.setPen(pen(ink, 1.5));
             p.drawLine(QPointF(1, 15.5), QPointF(4, 11));
             p.setPen(pen(blue));
             p.drawLine(QPointF(6, 15.5), QPointF(15, 15.5));
         }},
        {"package", [](QPainter &p) {
             // The lid polygon is drawn over the box top, and the red band is drawn last, across
             // both.
             p.setPen(pen(brown.darker(150)));
             p.setBrush(QColor(205, 160, 100));
             p.drawRect(QRectF(1.5, 5.5, 13, 10));
             QPolygonF lid;
             lid << QPointF(1.5, 5.5) << QPointF(4.5, 1.5) << QPointF(14.5, 1.5)
                 << QPointF(14.5, 5.5);
             p.setBrush(QColor(225, 185, 125));
             p.drawPolygon(lid);
             p.setPen(pen(red, 2));
             p.drawLine(QPointF(8, 2), QPointF(8, 15));
         }},
        {"comment", [](QPainter &p) {
             page(p);
             // The slashes are centred inside the page's area, not the whole icon.
             letter(p, QRectF(2.5, 3, 11, 10), QStringLiteral("//"), green, 10);
         }},
        {"comment-line", [](QPainter &p) {
             page(p);
             // Three strokes through (7,6), 60 degrees apart and 6 units long, form an asterisk.
             // At i=0 the angle is 90 degrees, so d=(0,3) and the first stroke is vertical.
             p.setPen(pen(green, 1.5));
             for (int i = 0; i < 3; ++i) {
                 const double a = M_PI / 2 + i * M_PI / 3;
                 const QPointF d(std::cos(a) * 3, std::sin(a) * 3);
                 p.drawLine(QPointF(7, 6) - d, QPointF(7, 6) + d);
             }
             textLines(p, 4.5, 11.5, 7, 2, green);
         }},
        {"merger", [](QPainter &p) {
             // Both arrows end at the page's left edge, one from the top-left corner and one from
             // the bottom-left.
             page(p, 6.5, 2.5, 9, 13);
             textLines(p, 8.5, 7.5, 5, 3);
             arrow(p, QPointF(0.5, 2), QPointF(6.5, 7), blue, 1.8, 3.5);
             arrow(p, QPointF(0.5, 14), QPointF(6.5, 10), blue, 1.8, 3.5);
         }},
        {"syntax-checker", [](QPainter &p) {
             // The page is moved to the left edge so the shifted, shrunk tick can run past its
             // right side.
             page(p, 0.5, 0.5, 11, 15);
             textLines(p, 2.5, 5.5, 6, 4);
             tick(p, green, 2.5, 3, 4, 0.9);
         }},
        {"exit", [](QPainter &p) {
             // The door fills the left half. The knob has no outline, and the red arrow starts at
             // the knob and passes over it.
             p.setPen(pen(brown.darker(140)));
             p.setBrush(brown);
             p.drawRect(QRectF(1.5, 0.5, 8, 15));
             p.setBrush(yellow);
             p.setPen(Qt::NoPen);
             // Drawn with an explicit centre and radii of 1, giving a dot 2 units across.
             p.drawEllipse(QPointF(7.5, 8), 1, 1);
             arrow(p, QPointF(6, 8), QPointF(15.5, 8), red, 2.2, 4);
         }},
        {"edit-line", [](QPainter &p) {
             textLines(p, 0.5, 14.5, 15, 1, blue);
             p.setPen(pen(QColor(150, 100, 0)));
             p.setBrush(yellow);
             // The yellow body runs diagonally with its point at (2,13.5). The red rubber shares
             // the edge (12,3) to (14,5) with the upper end.
             QPolygonF pencil;
             pencil << QPointF(3, 12) << QPointF(12, 3) << QPointF(14, 5) << QPointF(5, 14)
                    << QPointF(2, 13.5);
             p.drawPolygon(pencil);
             p.setBrush(red);
             QPolygonF rubber;
             rubber << QPointF(12, 3) << QPointF(13, 2) << QPointF(15, 4) << QPointF(14, 5);
             p.drawPolygon(rubber);
         }},
        {"replace", [](QPainter &p) {
             // A sits top-left and B bottom-right. A curve leads from under A towards B, and a
             // small arrow sits at the top right.
             letter(p, QRectF(0, 0, 8, 9), QStringLiteral("A"), blue, 9);
             letter(p, QRectF(8, 7, 8, 9), QStringLiteral("B"), red, 9);
             p.setPen(pen(ink));
             QPainterPath bend;
             bend.moveTo(4, 10);
             bend.quadTo(4, 14, 8, 13.5);
             p.drawPath(bend);
             arrow(p, QPointF(10, 2.5), QPointF(15, 2.5), ink, 1, 2.5);
         }},
        {"tile-horizontally", [](QPainter &p) {
             // Two windows split the height, with one empty unit between them.
             window(p, QRectF(0.5, 0.5, 15, 7));
             window(p, QRectF(0.5, 8.5, 15, 7));
         }},
        {"tile-vertically", [](QPainter &p) {
             window(p, QRectF(0.5, 0.5, 7, 15));
             window(p, QRectF(8.5, 0.5, 7, 15));
         }},
        {"cascade", [](QPainter &p) {
             // Each later window is drawn over the one before it, so the last one is on top.
             window(p, QRectF(0.5, 0.5, 10, 8));
             window(p, QRectF(3, 3.5, 10, 8));
             window(p, QRectF(5.5, 6.5, 10, 9));
         }},
        {"tips", [](QPainter &p) { bulb(p); }},
        {"web-link", [](QPainter &p) {
             // The globe is drawn with the brush cleared after the disc, so the meridian, equator
             // and latitude lines add outline only.
             p.setPen(pen(QColor(20, 90, 160)));
             p.setBrush(QColor(100, 170, 240));
             p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(4.5, 0.5, 7, 15));
             p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
             p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
             p.drawLine(QPointF(2, 4), QPointF(14, 4));
             p.drawLine(QPointF(2, 12), QPointF(14, 12));
         }},
        {"close", [](QPainter &p) {
             // The page is shortened to 14 so the red badge at the lower right overlaps it.
             page(p, 0.5, 0.5, 11, 14);
             textLines(p, 2.5, 5.5, 6, 3);
             p.setPen(pen(red.darker(130)));
             p.setBrush(red);
             p.drawEllipse(QRectF(8, 8, 7.5, 7.5));
             cross(p, paper, 1.5, QRectF(10, 10, 3.5, 3.5));
         }},
        {"apply", [](QPainter &p) {
             // A light rounded square with a blue outline is drawn behind the tick at its default
             // size and place.
             p.setPen(pen(blue.darker(130)));
             p.setBrush(QColor(215, 230, 255));
             p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
             tick(p, blue, 2.5);
         }},
        {"help-topic", [](QPainter &p) {
             // The cover is drawn first, then the white page edges at the bottom, then the darker
             // spine strip over the left side.
             p.setPen(pen(purple.darker(150)));
             p.setBrush(purple);
             p.drawRect(QRectF(2.5, 0.5, 12, 15));
             p.setBrush(paper);
             p.drawRect(QRectF(2.5, 13, 12, 2.5));
             p.setBrush(purple.darker(140));
             p.drawRect(QRectF(1, 0.5, 2.5, 15));
             letter(p, QRectF(3, 0, 12, 13), QStringLiteral("?"), paper, 11);
         }},
        {"data-file", [](QPainter &p) {
             // Five blue lines start 5.5 down inside the default page.
             page(p);
             textLines(p, 4.5, 5.5, 6, 5, blue);
         }},
        {"done", [](QPainter &p) { tick(p, green, 3.2); }},
        {"cancel", [](QPainter &p) {
             // The white cross is kept inside a 6x6 square in the middle of the disc.
             p.setPen(pen(red.darker(140)));
             p.setBrush(red);
             p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
             cross(p, paper, 2.2, QRectF(5, 5, 6, 6));
         }},
        {"unlock", [](QPainter &p) { padlock(p, true); }},
        {"lock", [](QPainter &p) { padlock(p, false); }},
        {"remove-file", [](QPainter &p) {
             // A red bar with a white minus stroke overlaps the lower right of the page.
             page(p, 0.5, 0.5, 11, 14);
             textLines(p, 2.5, 5.5, 6, 3);
             p.setPen(pen(red.darker(130)));
             p.setBrush(red);
             p.drawRoundedRect(QRectF(6.5, 10, 9, 4.5), 1, 1);
             p.setPen(pen(paper, 1.5));
             p.drawLine(QPointF(8.5, 12.25), QPointF(13.5, 12.25));
         }},
        {"next-tip", [](QPainter &p) {
             // Scaling by 0.8 shrinks the bulb. For example, its glass at x 3.5 to 12.5 lands at
             // 2.8 to 10. resetTransform() must run before the arrow, or the arrow would shrink as
             // well.
             p.scale(0.8, 0.8);
             bulb(p);
             p.resetTransform();
             arrow(p, QPointF(8, 12.5), QPointF(15.5, 12.5), green, 2.2, 3.5);
         }},
        {"previous-file", [](QPainter &p) {
             // The page is pushed right so the leftward arrow can run off its left side to the
             // edge.
             page(p, 4.5, 0.5, 11, 15);
             arrow(p, QPointF(13, 8), QPointF(0.5, 8), blue, 2.5, 4.5);
         }},
        {"next-file", [](QPainter &p) {
             page(p, 0.5, 0.5, 11, 15);
             arrow(p, QPointF(3, 8), QPointF(15.5, 8), blue, 2.5, 4.5);
         }},
        {"check-box", [](QPainter &p) {
             // The tick is shrunk by 0.9 and shifted half a unit so it fits inside the box border.
             p.setPen(pen(ink));
             p.setBrush(paper);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             tick(p, ink, 2.2, 0.5, 0.5, 0.9);
         }},
        {"option-button", [](QPainter &p) {
             p.setPen(pen(ink));
             p.setBrush(paper);
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(ink);
             p.drawEllipse(QRectF(5, 5, 6, 6));
         }},
        {"more-files", [](QPainter &p) {
             // The pages are drawn back to front, and each overlaps the one before it. The three
             // dots on the front page are 2.5 units apart.
             page(p, 4.5, 0.5, 10, 11);
             page(p, 2.5, 2.5, 10, 11);
             page(p, 0.5, 4.5, 10, 11);
             p.setPen(Qt::NoPen);
             p.setBrush(ink);
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QPointF(3 + i * 2.5, 12), 0.9, 0.9);
         }},
        {"not-modified", [](QPainter &p) {
             // The tick is scaled by 0.75 and shifted by (4,5) so it sits on the grey disk's
             // label.
             floppy(p, QColor(150, 150, 150));
             tick(p, green, 2.2, 4, 5, 0.75);
         }},
    };
}

// The second set follows the same index-order rule, and its numbering starts again at 00 in its
// own directory.
QList<Icon> fileDialogIcons()
{
    return {
        {"back", [](QPainter &p) { arrow(p, QPointF(14.5, 8), QPointF(1, 8), green, 3, 6); }},
        {"up-one-level", [](QPainter &p) {
             // The arrow points up from the folder's lower middle, with its head ending under the
             // tab line.
             folder(p);
             arrow(p, QPointF(8, 14), QPointF(8, 5.5), green, 2.2, 3.5);
         }},
        {"new-folder", [](QPainter &p) {
             folder(p);
             star(p, QPointF(11.5, 4.5), 4.2, yellow.lighter(115));
         }},
        {"list-view", [](QPainter &p) {
             // Each of the three rows has a blue square and a line, and rows are 5 units apart.
             // Pen and brush are set again on each pass because textLines changes the pen.
             for (int i = 0; i < 3; ++i) {
                 p.setPen(pen(blue.darker(130)));
                 p.setBrush(blue);
                 p.drawRect(QRectF(1.5, 1.5 + i * 5, 3, 3));
                 textLines(p, 6.5, 3 + i * 5, 8, 1, ink);
             }
         }},
        {"details-view", [](QPainter &p) {
             p.setPen(pen(ink));
             p.setBrush(paper);
             p.drawRect(QRectF(0.5, 0.5, 15, 15));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(0.5, 0.5, 15, 3.5));
             p.drawLine(QPointF(6.5, 0.5), QPointF(6.5, 15.5));
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(0.5, 7.5 + i * 3), QPointF(15.5, 7.5 + i * 3));
         }},
    };
}

// Creates root/set with any missing parents, then truncates index.txt. For each icon it renders
// the image, saves the PNG and appends the file name to the index. For example, root
// "resources/icons" and set 102 give "resources/icons/102". It returns false at the first failure,
// leaving earlier PNGs and a partial index in place.
bool writeSet(const QString &root, int set, const QList<Icon> &icons)
{
    const QString dir = QStringLiteral("%1/%2").arg(root).arg(set);
    QDir().mkpath(dir);
    // The result of mkpath is not checked, so opening the index is the first point where an
    // unwritable directory shows up.
    QFile index(dir + QStringLiteral("/index.txt"));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&index);
    for (int i = 0; i < icons.size(); ++i) {
        // The image is filled transparent so pixels an icon leaves untouched stay see-through in
        // the saved PNG.
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // With antialiasing on, a one-unit line at a half-unit coordinate covers one pixel column
        // exactly, while other coordinates give soft edges.
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        icons[i].draw(p);
        // The painter is ended before saving so that all drawing has finished and the image is no
        // longer being painted.
        p.end();
        // The position is padded with zeros to two digits. For example, i=7 with "paste" gives
        // "07-paste.png". Because the width is a minimum, position 100 would give three digits.
        const QString file = QStringLiteral("%1-%2.png").arg(i, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(icons[i].name));
        // save() picks the PNG format from the file extension.
        if (!image.save(dir + QLatin1Char('/') + file))
            return false;
        // A line is added only after its PNG is saved. out is destroyed before index, so buffered
        // text is flushed into the file while it is still open.
        out << file << '\n';
    }
    return true;
}

} // namespace

// A QGuiApplication must exist before fonts are used to draw text, which letter() and tile() do.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The first argument is decoded with the local 8-bit encoding. Without an argument, a relative
    // path is used, which resolves against the current working directory.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/icons");
    // Because of short-circuit evaluation, set 103 is not written if set 102 fails. Either failure
    // prints the root and exits with status 1.
    if (!writeSet(root, 102, mainIcons()) || !writeSet(root, 103, fileDialogIcons())) {
        fprintf(stderr, "cannot write the icons under %s\n", qPrintable(root));
        return 1;
    }
    // Status 0 only after both sets and their indexes are written.
    return 0;
}
