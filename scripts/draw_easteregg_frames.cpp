// Draws the ten frames of the about box's hidden animation (a small dragon
// beating its wings and breathing a puff of fire) into
// resources/easteregg/frame0.png ... frame9.png. Run once; the PNGs are
// committed. Build and run from the repository's root folder:
//   g++ -std=c++20 -fPIC scripts/draw_easteregg_frames.cpp -o /tmp/drawframes \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/drawframes
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kSize = 64;
constexpr int kFrames = 10;

void drawFrame(QImage &img, int frame)
{
    const double phase = 2.0 * M_PI * frame / kFrames;
    const double flap = std::cos(phase);            // -1 wings down .. 1 wings up
    const double bob = 1.5 * std::sin(phase);        // the body rises and sinks with the beat

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kSize);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(1, QColor(200, 225, 250));
    p.fillRect(img.rect(), sky);

    p.translate(0, bob);
    const QColor green(40, 140, 60);
    const QColor dark(20, 80, 30);
    p.setPen(QPen(dark, 1.2));

    // Far wing, drawn first so the body covers its root.
    QPainterPath far;
    far.moveTo(30, 30);
    far.lineTo(36 + 6 * flap, 30 - 20 * flap);
    far.lineTo(44, 31 - 8 * flap);
    far.closeSubpath();
    p.setBrush(green.darker(130));
    p.drawPath(far);

    // Tail.
    QPainterPath tail;
    tail.moveTo(20, 36);
    tail.cubicTo(12, 40, 8, 30, 3, 34 + 2 * flap);
    tail.lineTo(6, 37 + 2 * flap);
    tail.cubicTo(10, 34, 14, 44, 22, 40);
    tail.closeSubpath();
    p.setBrush(green);
    p.drawPath(tail);

    // Body and neck.
    p.drawEllipse(QRectF(17, 29, 24, 13));
    QPainterPath neck;
    neck.moveTo(36, 32);
    neck.cubicTo(42, 28, 42, 22, 46, 20);
    neck.lineTo(49, 24);
    neck.cubicTo(46, 26, 44, 32, 40, 38);
    neck.closeSubpath();
    p.drawPath(neck);

    // Legs.
    p.drawLine(QPointF(24, 41), QPointF(23, 47));
    p.drawLine(QPointF(34, 41), QPointF(35, 47));

    // Head with horn, eye and nostril.
    p.drawEllipse(QRectF(44, 16, 11, 9));
    QPainterPath snout;
    snout.moveTo(52, 18);
    snout.lineTo(59, 20);
    snout.lineTo(53, 24);
    snout.closeSubpath();
    p.drawPath(snout);
    p.setBrush(QColor(230, 220, 150));
    QPainterPath horn;
    horn.moveTo(46, 17);
    horn.lineTo(43, 11);
    horn.lineTo(49, 16);
    horn.closeSubpath();
    p.drawPath(horn);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::yellow);
    p.drawEllipse(QRectF(49, 18, 3, 3));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(50, 19, 1.5, 1.5));

    // Near wing.
    p.setPen(QPen(dark, 1.2));
    QPainterPath nearWing;
    nearWing.moveTo(26, 31);
    nearWing.lineTo(28 + 4 * flap, 31 - 24 * flap);
    nearWing.lineTo(34 + 2 * flap, 33 - 14 * flap);
    nearWing.lineTo(40, 32 - 6 * flap);
    nearWing.closeSubpath();
    p.setBrush(QColor(90, 190, 100));
    p.drawPath(nearWing);
    p.setPen(QPen(dark, 0.8));
    p.drawLine(QPointF(26, 31), QPointF(34 + 2 * flap, 33 - 14 * flap));

    // A puff of fire in the second half of the beat.
    if (frame >= 5) {
        const double reach = 2.0 + 2.0 * (frame - 5);
        QRadialGradient fire(QPointF(59 + reach / 2, 21), reach);
        fire.setColorAt(0, QColor(255, 250, 180));
        fire.setColorAt(0.5, QColor(255, 170, 40));
        fire.setColorAt(1, QColor(220, 60, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(fire);
        p.drawEllipse(QPointF(59 + reach / 2, 21), reach, reach * 0.6);
    }
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = QStringLiteral("resources/easteregg");
    QDir().mkpath(folder);
    for (int i = 0; i < kFrames; ++i) {
        QImage img(kSize, kSize, QImage::Format_ARGB32);
        drawFrame(img, i);
        const QString name = folder + QStringLiteral("/frame%1.png").arg(i);
        if (!img.save(name)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
