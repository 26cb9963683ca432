// Draws the pictures of the two notice characters into the folder given on the command line
// (src/platform/agent/characters). The pictures are committed; run this again only to change
// them:  cmake --build build/debug --target draw_characters && build/debug/draw_characters <folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Width and height of both pictures in pixels. The drawing coordinates below are absolute and
// assume 128, so changing this value crops or pads the pictures instead of scaling them.
constexpr int Size = 128;

QImage canvas()
{
    // A new QImage holds uninitialised pixels, so the fill is what makes the background
    // transparent.
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws a filled five-pointed star with one point straight up. It leaves the painter with no pen
// and the star's colour as brush, so callers set both again before the next outlined shape.
void star(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Even steps are the tips, odd ones the notches between them. A radius of 9 puts the
        // notches at 4.05.
        const double r = i % 2 ? radius * 0.45 : radius;
        // Starts at 90 degrees and turns 36 degrees a step. The sine is subtracted below because y
        // grows downwards, so step 0 lands directly above the centre.
        const double angle = M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() - r * std::sin(angle));
        i ? path.lineTo(point) : path.moveTo(point);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// The wizard who announces discharge notices.
QImage wizard()
{
    // Later shapes cover earlier ones, so the order of the blocks is the stacking order, from the
    // staff at the back to the hat in front.
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(30, 30, 60), 2);

    // Staff, behind the robe.
    p.setPen(QPen(QColor(110, 70, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(104, 58), QPointF(110, 124));
    star(p, QPointF(103, 52), 9, QColor(255, 210, 60));

    // Robe.
    QPainterPath robe;
    robe.moveTo(44, 66);
    robe.lineTo(84, 66);
    robe.lineTo(102, 124);
    robe.lineTo(26, 124);
    robe.closeSubpath();
    p.setPen(outline);
    p.setBrush(QColor(70, 60, 170));
    p.drawPath(robe);
    star(p, QPointF(48, 104), 5, QColor(255, 220, 90));
    star(p, QPointF(78, 96), 4, QColor(255, 220, 90));
    star(p, QPointF(64, 116), 4, QColor(255, 220, 90));

    // Face and beard.
    p.setPen(outline);
    p.setBrush(QColor(250, 214, 180));
    p.drawEllipse(QPointF(64, 56), 15, 15);
    QPainterPath beard;
    beard.moveTo(49, 58);
    // The upper edge sags to y 64 at the middle, which leaves the nose, ending at 61.5, uncovered.
    beard.quadTo(64, 70, 79, 58);
    beard.quadTo(78, 84, 64, 100);
    beard.quadTo(50, 84, 49, 58);
    p.setBrush(QColor(245, 245, 245));
    p.drawPath(beard);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 60));
    p.drawEllipse(QPointF(58, 53), 2, 2);
    p.drawEllipse(QPointF(70, 53), 2, 2);
    p.setBrush(QColor(230, 170, 140));
    p.drawEllipse(QPointF(64, 59), 3, 2.5);

    // Hat with its brim.
    QPainterPath hat;
    hat.moveTo(42, 44);
    hat.quadTo(60, 30, 74, 4);
    hat.quadTo(78, 26, 86, 44);
    hat.closeSubpath();
    p.setPen(outline);
    p.setBrush(QColor(50, 40, 140));
    p.drawPath(hat);
    // Drawn after the cone to hide its straight lower edge at y 44.
    p.drawEllipse(QRectF(36, 40, 56, 10));
    star(p, QPointF(66, 28), 6, QColor(255, 220, 90));
    return image;
}

// The monkey who announces pending requests.
QImage monkey()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(60, 35, 15), 2);
    const QColor fur(140, 85, 45);
    const QColor skin(235, 200, 150);

    // Body and arms.
    p.setPen(outline);
    p.setBrush(fur);
    p.drawRoundedRect(QRectF(38, 80, 52, 46), 20, 20);
    p.drawEllipse(QRectF(24, 88, 18, 30));
    p.drawEllipse(QRectF(86, 88, 18, 30));
    p.setBrush(skin);
    p.drawEllipse(QRectF(50, 90, 28, 30));

    // Ears.
    p.setBrush(fur);
    // The ears are centred on the left and right ends of the head, x 30 and 98, so the head drawn
    // next hides their inner halves.
    p.drawEllipse(QPointF(30, 48), 14, 14);
    p.drawEllipse(QPointF(98, 48), 14, 14);
    p.setBrush(skin);
    p.drawEllipse(QPointF(30, 48), 8, 8);
    p.drawEllipse(QPointF(98, 48), 8, 8);

    // Head and face.
    p.setBrush(fur);
    p.drawEllipse(QPointF(64, 48), 34, 32);
    p.setBrush(skin);
    p.drawEllipse(QPointF(55, 44), 12, 13);
    p.drawEllipse(QPointF(73, 44), 12, 13);
    p.drawEllipse(QPointF(64, 62), 20, 14);

    // Eyes, nose and smile.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(56, 44), 6, 7);
    p.drawEllipse(QPointF(72, 44), 6, 7);
    p.setBrush(QColor(30, 20, 10));
    // The pupils sit one pixel nearer the nose than the whites.
    p.drawEllipse(QPointF(57, 45), 3, 3.5);
    p.drawEllipse(QPointF(71, 45), 3, 3.5);
    p.drawEllipse(QPointF(61, 57), 1.6, 1.6);
    p.drawEllipse(QPointF(67, 57), 1.6, 1.6);
    p.setPen(QPen(QColor(90, 40, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The arc runs
    // from 200 to 340 degrees through the bottom at 270, which makes a smile.
    p.drawArc(QRectF(52, 56, 24, 14), 200 * 16, 140 * 16);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: draw_characters <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The file suffix selects PNG, which keeps the transparency. If the first save fails, the
    // second picture is not drawn; if only the second fails, the first file stays behind.
    const bool written = wizard().save(folder.filePath(QStringLiteral("merlin.png")))
                         && monkey().save(folder.filePath(QStringLiteral("Bonzi.png")));
    if (!written) {
        std::fputs("cannot write the pictures\n", stderr);
        return 1;
    }
    return 0;
}
