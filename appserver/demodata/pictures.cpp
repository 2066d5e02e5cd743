/*
 * Draws demo pictures from shapes with QPainter and encodes them. Product pictures, adverts and
 * the footer are painted anti-aliased on RGB32 canvases and written by encode() through
 * QImageWriter as PNG, JPEG or BMP. The two animated banners take a different path: they are
 * painted without anti-aliasing in the fixed banner palette, turned into 8-bit indexed frames that
 * share that palette, and passed to writeGif. Colours come from the eight-entry theme table,
 * chosen by variant or index modulo 8. Every part outline is drawn by drawPart and sized from the
 * shorter side of the area it is given.
 */
#include "appserver/demodata/pictures.h"

#include "appserver/demodata/gifwriter.h"
#include "platform/core/error.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace DemoData {

namespace {

// A pair of opaque colours: main fills the body of a part, and accent marks its bands, studs,
// threads and stripes.
struct Theme
{
    QRgb main;
    QRgb accent;
};

// Read only through theme(), which wraps any index onto these eight rows, so variant 10 looks the
// same as variant 2.
constexpr std::array<Theme, 8> Themes = { {
    { 0xFFB22222, 0xFF333333 },
    { 0xFF1F5FA8, 0xFFE8B100 },
    { 0xFF2E7D32, 0xFF424242 },
    { 0xFFE65100, 0xFF263238 },
    { 0xFF6A1B9A, 0xFFBDBDBD },
    { 0xFF00838F, 0xFF37474F },
    { 0xFF5D4037, 0xFFFFC107 },
    { 0xFF455A64, 0xFFD32F2F },
} };

const Theme &theme(int variant)
{
    // Casting to size_t before the modulo keeps even a negative variant in range: 9 gives 9 % 8 =
    // 1, and -1 becomes 2^64 - 1, whose remainder is 7.
    return Themes[std::size_t(variant) % Themes.size()];
}

// Writes into an in-memory buffer. A quality of -1 leaves the writer's default, and a failed write
// throws Error with the writer's message rather than returning empty bytes.
QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        throw Error(u"cannot write a %1 picture: %2"_s.arg(QString::fromLatin1(format),
                                                           writer.errorString()));
    }
    return bytes;
}

// Draws an upright cylinder inside r: a shaded side, a band across the middle 24 % of the height,
// and a lighter top ellipse. The top ellipse is drawn last so that it covers the side's top edge.
// Filter and Can both use this helper.
void drawCylinder(QPainter &p, const QRectF &r, const QColor &body, const QColor &band)
{
    // The elliptical ends are 16 % of the height, so a rectangle 200 high gets ends 32 high.
    const qreal cap = r.height() * 0.16;
    QLinearGradient shade(r.topLeft(), r.topRight());
    shade.setColorAt(0, body.darker(140));
    shade.setColorAt(0.4, body.lighter(130));
    shade.setColorAt(1, body.darker(160));
    p.setPen(QPen(body.darker(200), 2));
    p.setBrush(shade);
    QPainterPath side;
    side.moveTo(r.left(), r.top() + cap / 2);
    side.lineTo(r.left(), r.bottom() - cap / 2);
    // Qt measures angles counter-clockwise, so starting at 180 degrees and sweeping 180 runs from
    // the left point, through the bottom, to the right point. This gives the side a rounded base.
    side.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    side.lineTo(r.right(), r.top() + cap / 2);
    side.closeSubpath();
    p.drawPath(side);
    p.setBrush(band);
    p.drawRect(QRectF(r.left(), r.center().y() - r.height() * 0.12, r.width(), r.height() * 0.24));
    p.setBrush(body.lighter(150));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

// Draws shape centred in area. Most sizes are fractions of s, the shorter side, so each figure
// keeps its proportions in the 240×185 product area, the 240×220 advert area and the 60×52 footer
// cells. Some pen widths and corner radii are fixed pixel counts (2, 3, 10, 14, 18) and do not
// scale with s. The pen and brush chosen by a case stay set on the painter after the call returns.
void drawPart(QPainter &p, PartShape shape, const QRectF &area, const QColor &main,
              const QColor &accent)
{
    const QPointF c = area.center();
    const qreal s = std::min(area.width(), area.height());
    const QColor metal(0xB0, 0xB4, 0xB8);
    switch (shape) {
    case PartShape::Disc: {
        QRadialGradient g(c, s * 0.45);
        g.setColorAt(0, metal.lighter(120));
        g.setColorAt(1, metal.darker(150));
        p.setPen(QPen(metal.darker(220), 2));
        p.setBrush(g);
        p.drawEllipse(c, s * 0.45, s * 0.45);
        p.setBrush(main);
        p.drawEllipse(c, s * 0.2, s * 0.2);
        p.setBrush(accent);
        // Five studs sit 72 degrees apart on a circle of radius 0.12 s around the hub.
        for (int i = 0; i < 5; ++i) {
            const qreal a = 2 * std::numbers::pi * i / 5;
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * s * 0.12, s * 0.025, s * 0.025);
        }
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawEllipse(c, s * 0.06, s * 0.06);
        break;
    }
    case PartShape::Pad:
        for (int i = 0; i < 2; ++i) {
            // The pads start at 8 % and 54 % of the width and are each 38 % wide. This leaves gaps
            // of 8 % at the left, between the pads and at the right.
            const QRectF pad(area.left() + area.width() * (0.08 + 0.46 * i), c.y() - s * 0.28,
                             area.width() * 0.38, s * 0.56);
            p.setPen(QPen(metal.darker(200), 2));
            p.setBrush(metal);
            p.drawRoundedRect(pad, 18, 18);
            p.setBrush(main.darker(130));
            p.drawRoundedRect(pad.adjusted(10, 14, -10, -14), 14, 14);
            p.setPen(QPen(accent, 3));
            p.drawLine(QPointF(pad.center().x(), pad.top() + 18),
                       QPointF(pad.center().x(), pad.bottom() - 18));
        }
        break;
    case PartShape::Filter: {
        const QRectF body(c.x() - s * 0.3, c.y() - s * 0.4, s * 0.6, s * 0.8);
        drawCylinder(p, body, main, accent);
        p.setPen(QPen(main.darker(180), 2));
        // Seven ribs sit at eighths of the width. They run from 12 % to 36 % of the body height,
        // just above the band, which starts at 38 %.
        for (int i = 1; i < 8; ++i) {
            const qreal x = body.left() + body.width() * i / 8;
            p.drawLine(QPointF(x, body.top() + body.height() * 0.12),
                       QPointF(x, body.top() + body.height() * 0.36));
        }
        break;
    }
    case PartShape::Spring: {
        QPainterPath coil;
        const int turns = 7;
        coil.moveTo(c.x() - s * 0.2, area.top() + area.height() * 0.1);
        // The zigzag has 14 segments from 10 % to 90 % of the height. Each point alternates sides:
        // i = 0 goes to the right, i = 1 to the left, and so on.
        for (int i = 0; i < turns * 2; ++i) {
            const qreal y = area.top() + area.height() * (0.1 + 0.8 * (i + 1) / (turns * 2));
            coil.lineTo(c.x() + ((i % 2) ? -s * 0.2 : s * 0.2), y);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(main.darker(150), s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(coil);
        // A thin light stroke over the thick dark stroke of the same path makes the wire look
        // highlighted.
        p.setPen(QPen(main.lighter(140), s * 0.025, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(coil);
        break;
    }
    case PartShape::Belt: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x26, 0x26, 0x26), s * 0.1));
        // The loop is 1.2 s wide. Where the width is the shorter side, as in a 60×52 footer cell,
        // it reaches past the area's edges.
        p.drawRoundedRect(QRectF(c.x() - s * 0.6, c.y() - s * 0.3, s * 1.2, s * 0.6), s * 0.3,
                          s * 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(metal);
        p.drawEllipse(QPointF(c.x() - s * 0.3, c.y()), s * 0.22, s * 0.22);
        p.drawEllipse(QPointF(c.x() + s * 0.3, c.y()), s * 0.22, s * 0.22);
        p.setBrush(main);
        p.drawEllipse(QPointF(c.x() - s * 0.3, c.y()), s * 0.08, s * 0.08);
        p.drawEllipse(QPointF(c.x() + s * 0.3, c.y()), s * 0.08, s * 0.08);
        break;
    }
    case PartShape::Bulb: {
        // Moving the gradient centre up and to the left puts the highlight off-centre on the
        // glass.
        QRadialGradient glass(c - QPointF(s * 0.08, s * 0.15), s * 0.35);
        glass.setColorAt(0, QColor(0xFF, 0xFF, 0xF0));
        glass.setColorAt(1, main.lighter(160));
        p.setPen(QPen(main.darker(150), 2));
        p.setBrush(glass);
        p.drawEllipse(QPointF(c.x(), c.y() - s * 0.1), s * 0.28, s * 0.28);
        p.setBrush(metal);
        p.drawRect(QRectF(c.x() - s * 0.12, c.y() + s * 0.15, s * 0.24, s * 0.25));
        p.setPen(QPen(accent, 3));
        for (int i = 0; i < 3; ++i) {
            const qreal y = c.y() + s * (0.2 + 0.07 * i);
            p.drawLine(QPointF(c.x() - s * 0.12, y), QPointF(c.x() + s * 0.12, y));
        }
        break;
    }
    case PartShape::Box: {
        const qreal w = s * 0.7;
        const qreal h = s * 0.45;
        const qreal d = s * 0.18;
        // The front face is w×h; the top and right faces are offset by d. Shifting o left by d/2
        // and down by d/2 centres the whole (w + d)×(h + d) figure on c.
        const QPointF o(c.x() - w / 2 - d / 2, c.y() - h / 2 + d / 2);
        p.setPen(QPen(main.darker(200), 2));
        p.setBrush(main);
        p.drawRect(QRectF(o, QSizeF(w, h)));
        p.setBrush(main.lighter(140));
        p.drawPolygon(
            QPolygonF({ o, o + QPointF(d, -d), o + QPointF(w + d, -d), o + QPointF(w, 0) }));
        p.setBrush(main.darker(140));
        p.drawPolygon(QPolygonF({ o + QPointF(w, 0), o + QPointF(w + d, -d),
                                  o + QPointF(w + d, h - d), o + QPointF(w, h) }));
        p.setBrush(accent);
        p.drawRect(QRectF(o + QPointF(w * 0.1, h * 0.35), QSizeF(w * 0.8, h * 0.3)));
        break;
    }
    case PartShape::Can:
        drawCylinder(p, QRectF(c.x() - s * 0.25, c.y() - s * 0.42, s * 0.5, s * 0.84), main,
                     accent);
        break;
    }
}

// A vertical gradient, running from top at the upper edge to bottom at the lower edge.
void fillBackground(QPainter &p, const QRect &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// GIF frames are drawn without anti-aliasing in colours of this table only, so that turning
// them into indexed pictures changes no pixel.
const QList<QRgb> &bannerColours()
{
    // Built once, on first use. The banner functions pick colours by position in this list, so
    // reordering it changes their colours.
    static const QList<QRgb> colours = {
        0xFF0A3D62, 0xFF1F5FA8, 0xFF3C8DDE, 0xFFFFFFFF, 0xFFE8B100,
        0xFFB22222, 0xFF2E2E2E, 0xFFB0B4B8, 0xFF7A7F84, 0xFFF2F2F2,
    };
    return colours;
}

QImage indexed(const QImage &image)
{
    // Every frame converted here gets this same colour table, and writeGif requires all frames to
    // share one table.
    return image.convertToFormat(QImage::Format_Indexed8, bannerColours(),
                                 Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace

QByteArray partPicture(PartShape shape, int variant, bool png)
{
    // The image is painted inside a block, so the QPainter ends before encode() reads the image.
    QImage image(320, 240, QImage::Format_RGB32);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        fillBackground(p, image.rect(), QColor(0xF4, 0xF5, 0xF7), QColor(0xD9, 0xDC, 0xE1));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // A translucent ellipse at y = 212, just below the bottom of the part area at 205, acts as
        // a shadow.
        p.drawEllipse(QPointF(160, 212), 110, 14);
        const Theme &t = theme(variant);
        drawPart(p, shape, QRectF(40, 20, 240, 185), QColor::fromRgb(t.main),
                 QColor::fromRgb(t.accent));
    }
    // png selects lossless PNG; otherwise the picture is written as JPEG at quality 85.
    return png ? encode(image, "PNG") : encode(image, "JPEG", 85);
}

QByteArray advertPicture(int index)
{
    // index picks the theme modulo 8 and the shape modulo 5 independently. Index 6 gives theme 6
    // with a Box (6 % 5 = 1), and the combinations repeat every 40 indices.
    QImage image(600, 400, QImage::Format_RGB32);
    {
        const Theme &t = theme(index);
        const QColor main = QColor::fromRgb(t.main);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        fillBackground(p, image.rect(), main.lighter(115), main.darker(160));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 36));
        p.drawPolygon(
            QPolygonF({ QPointF(0, 300), QPointF(600, 120), QPointF(600, 210), QPointF(0, 390) }));
        p.setBrush(QColor::fromRgb(t.accent));
        // Rounded bars take the place of a title and text lines.
        p.drawRoundedRect(QRectF(40, 60, 230, 26), 8, 8);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(QRectF(40, 110, 190, 14), 6, 6);
        p.drawRoundedRect(QRectF(40, 140, 150, 14), 6, 6);
        constexpr std::array<PartShape, 5> shapes
            = { PartShape::Disc, PartShape::Box, PartShape::Belt, PartShape::Filter,
                PartShape::Can };
        p.setBrush(QColor(0xFA, 0xFA, 0xFA));
        // The white disc and the part area share the centre (430, 210): 310 + 240/2 = 430 and 100
        // + 220/2 = 210.
        p.drawEllipse(QPointF(430, 210), 150, 150);
        drawPart(p, shapes[std::size_t(index) % shapes.size()], QRectF(310, 100, 240, 220), main,
                 QColor::fromRgb(t.accent));
    }
    return encode(image, "JPEG", 85);
}

// Three frames are painted without a render hint, so edges stay hard and only palette colours
// appear.
QByteArray headerBanner()
{
    const QList<QRgb> &c = bannerColours();
    QList<QImage> frames;
    for (int f = 0; f < 3; ++f) {
        QImage image(409, 100, QImage::Format_RGB32);
        image.fill(c[0]);
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(c[1]));
        p.drawRect(0, 60, 409, 40);
        p.setBrush(QColor::fromRgb(c[4]));
        // The highlight bar steps to x = 20, 140 and 260, above the three marks drawn at the same
        // positions.
        p.drawRect(20 + f * 120, 20, 90, 12);
        p.setBrush(QColor::fromRgb(c[3]));
        for (int i = 0; i < 3; ++i)
            p.drawRect(20 + i * 120, 70, 90, 6);
        p.setBrush(QColor::fromRgb(c[7]));
        p.drawEllipse(QPoint(360, 50), 34, 34);
        p.setBrush(QColor::fromRgb(c[6]));
        p.drawEllipse(QPoint(360, 50), 12, 12);
        p.setBrush(QColor::fromRgb(c[5]));
        // The small dot moves from x = 340 through 360 to 380.
        p.drawEllipse(QPoint(360 + (f - 1) * 20, 30), 6, 6);
        // Painting must end before the image is copied into an indexed frame.
        p.end();
        frames += indexed(image);
    }
    // Each frame is shown for 80 centiseconds.
    return writeGif(frames, 80);
}

QByteArray stripBanner()
{
    const QList<QRgb> &c = bannerColours();
    QList<QImage> frames;
    for (int f = 0; f < 2; ++f) {
        QImage image(1000, 24, QImage::Format_RGB32);
        // The background alternates between colours 5 and 0 of the table.
        image.fill(c[f == 0 ? 5 : 0]);
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(c[3]));
        // The second frame shifts the arrows 20 px, half their 40 px spacing, so each arrow lands
        // between the earlier positions.
        for (int x = f * 20; x < 1000; x += 40)
            p.drawPolygon(
                QPolygon({ QPoint(x, 4), QPoint(x + 10, 12), QPoint(x, 20), QPoint(x + 6, 12) }));
        p.setBrush(QColor::fromRgb(c[4]));
        p.drawRect(420, 8, 160, 8);
        p.end();
        frames += indexed(image);
    }
    // Each frame lasts 100 centiseconds, one second.
    return writeGif(frames, 100);
}

QByteArray footerBanner()
{
    QImage image(1000, 60, QImage::Format_RGB32);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 1000, 0);
        g.setColorAt(0, QColor(0x0A, 0x3D, 0x62));
        g.setColorAt(1, QColor(0x3C, 0x8D, 0xDE));
        p.fillRect(image.rect(), g);
        constexpr std::array<PartShape, 6> shapes
            = { PartShape::Disc, PartShape::Filter, PartShape::Spring,
                PartShape::Bulb, PartShape::Belt,   PartShape::Can };
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Theme &t = theme(int(i));
            // Six cells of 60×52 at x = 40, 200, …, 840, each coloured with theme i.
            drawPart(p, shapes[i], QRectF(40 + 160 * qreal(i), 4, 60, 52), QColor::fromRgb(t.main),
                     QColor::fromRgb(t.accent));
        }
    }
    // The single frame is written as BMP, with no palette step.
    return encode(image, "BMP");
}

} // namespace DemoData
