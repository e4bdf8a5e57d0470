#include "Artwork.h"

#include "DrawnIconEngine.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// The classic 16-colour palette, one letter per colour; any other letter ('.') is transparent.
struct PaletteEntry
{
    char letter;
    QRgb colour;
};

constexpr PaletteEntry kPalette[] = {
    {'K', 0xFF000000}, // black
    {'r', 0xFF800000}, // dark red
    {'g', 0xFF008000}, // dark green
    {'y', 0xFF808000}, // olive
    {'b', 0xFF000080}, // navy
    {'m', 0xFF800080}, // purple
    {'t', 0xFF008080}, // teal
    {'S', 0xFFC0C0C0}, // grey
    {'D', 0xFF808080}, // dark grey
    {'R', 0xFFFF0000}, // red
    {'G', 0xFF00FF00}, // green
    {'Y', 0xFFFFFF00}, // yellow
    {'B', 0xFF0000FF}, // blue
    {'M', 0xFFFF00FF}, // magenta
    {'C', 0xFF00FFFF}, // cyan
    {'W', 0xFFFFFFFF}, // white
};

QRgb PaletteColor(char letter)
{
    for (const PaletteEntry& entry : kPalette) {
        if (entry.letter == letter) {
            return entry.colour;
        }
    }
    return 0x00000000;
}

// A row longer than the button does not compile; a shorter one fails the check below.
using ButtonPixels = char[kToolbarButtonHeight][kToolbarButtonWidth + 1];

// Each button as rows of palette letters: at 16 x 15 every pixel is placed by hand, as no
// scaled drawing stays crisp at that size.
// clang-format off
constexpr ButtonPixels kButtons[kToolbarButtonCount] = {
    { // New: a blank page with a folded corner
        "................",
        "..KKKKKKKK......",
        "..KWWWWWWKK.....",
        "..KWWWWWWKSK....",
        "..KWWWWWWKSSK...",
        "..KWWWWWWKKKKK..",
        "..KWWWWWWWWWWK..",
        "..KWWWWWWWWWWK..",
        "..KWWWWWWWWWWK..",
        "..KWWWWWWWWWWK..",
        "..KWWWWWWWWWWK..",
        "..KWWWWWWWWWWK..",
        "..KWWWWWWWWWWK..",
        "..KKKKKKKKKKKK..",
        "................",
    },
    { // Open: a folder whose front swings open, and an arrow out of it
        "................",
        "..........KKK...",
        ".........K...K.K",
        "..............KK",
        ".KKKK........KKK",
        "KyyyyK..........",
        "KyyyyyKKKKKKK...",
        "KyyyyyyyyyyyK...",
        "KyyyKKKKKKKKKKKK",
        "KyyKYYYYYYYYYK..",
        "KyKYYYYYYYYYK...",
        "KKYYYYYYYYYK....",
        "KKYYYYYYYYK.....",
        "KKKKKKKKKK......",
        "................",
    },
    { // Save: a diskette, label above, metal shutter below
        "................",
        ".KKKKKKKKKKKKK..",
        ".KbKWWWWWWWWKbK.",
        ".KbKWWWWWWWWKbK.",
        ".KbKWDDDDDDWKbK.",
        ".KbKWWWWWWWWKbK.",
        ".KbKWDDDDDDWKbK.",
        ".KbKWWWWWWWWKbK.",
        ".KbbKKKKKKKKbbK.",
        ".KbbbbbbbbbbbbK.",
        ".KbbSSSSSSSSbbK.",
        ".KbbSSKKSSSSbbK.",
        ".KbbSSKKSSSSbbK.",
        ".KKKKKKKKKKKKKK.",
        "................",
    },
    { // Cut: open scissors, blades up, finger rings down
        "................",
        "...K.......K....",
        "...K.......K....",
        "...KK.....KK....",
        "....K.....K.....",
        "....KK...KK.....",
        ".....K...K......",
        ".....KK.KK......",
        "......KKK.......",
        "......bKb.......",
        "....bbb.bbb.....",
        "...b..b.b..b....",
        "..b...b.b...b...",
        "..b...b.b...b...",
        "...bbb...bbb....",
    },
    { // Copy: two overlapping pages of text
        "KKKKKK..........",
        "KWWWWKK.........",
        "KWbbWKWK........",
        "KWWWWKKKK.......",
        "KWbbbbbWK.......",
        "KWWWWWKKKKKK....",
        "KWbbbWKWWWWKK...",
        "KWWWWWKWbbWKWK..",
        "KWbbbWKWWWWKWWK.",
        "KWWWWWKWbbbKKKKK",
        "KKKKKKKWWWWWWWWK",
        "......KWbbbbbbWK",
        "......KWWWWWWWWK",
        "......KWbbbbbbWK",
        "......KKKKKKKKKK",
    },
    { // Paste: a page on a clipboard under its clip
        "....KKKKKK......",
        ".KKKKSSSSKKKK...",
        "KyyKSKKKKSKyyK..",
        "KyKKKKKKKKKKyK..",
        "KyyyyyyyyyyyyK..",
        "KyyyyKKKKKKKKKK.",
        "KyyyyKWWWWWWWKK.",
        "KyyyyKWbbbbbWKWK",
        "KyyyyKWWWWWWWKKK",
        "KyyyyKWbbbbbbbWK",
        "KyyyyKWWWWWWWWWK",
        "KyyyyKWbbbbbbbWK",
        "KyyyyKWWWWWWWWWK",
        ".KKKKKWbbbbbbbWK",
        ".....KKKKKKKKKKK",
    },
    { // Print: a printer with a sheet in it and a sheet coming out
        "................",
        "....KKKKKKKK....",
        "....KWWWWWWK....",
        "....KWbbbbWK....",
        "....KWWWWWWK....",
        "..KKKKKKKKKKKK..",
        ".KWWWWWWWWWWWWK.",
        ".KSSSSSSSSSSSSK.",
        ".KSSSSSSSSSGGSK.",
        ".KSSSSSSSSSSSSK.",
        ".KDDKKKKKKKKDDK.",
        ".KDKWWWWWWWWKDK.",
        "..KKWbbbbbbWKK..",
        "....KWWWWWWK....",
        "....KKKKKKKK....",
    },
    { // About: a yellow question mark
        "................",
        ".....KKKKKK.....",
        "....KYYYYYYK....",
        "...KYYKKKKYYK...",
        "...KYYK..KYYK...",
        "....KK...KYYK...",
        "........KYYK....",
        ".......KYYK.....",
        "......KYYK......",
        "......KYYK......",
        ".......KK.......",
        "......KKKK......",
        "......KYYK......",
        "......KYYK......",
        ".......KK.......",
    },
};
// clang-format on

constexpr bool AllRowsFull()
{
    for (const ButtonPixels& button : kButtons) {
        for (const char* row : button) {
            if (row[kToolbarButtonWidth - 1] == '\0') {
                return false;
            }
        }
    }
    return true;
}
static_assert(AllRowsFull(), "every button row has one letter per pixel");

// Each of the button's pixels as a square of `magnify` pixels, from the top left corner given.
void PaintPixels(QPainter& painter, const QPoint& at, const ButtonPixels& rows, int magnify = 1)
{
    for (int y = 0; y < kToolbarButtonHeight; ++y) {
        for (int x = 0; x < kToolbarButtonWidth; ++x) {
            if (rows[y][x] != '.') {
                painter.fillRect(at.x() + x * magnify, at.y() + y * magnify, magnify, magnify,
                                 QColor(PaletteColor(rows[y][x])));
            }
        }
    }
}

// Where the globe's lines fall: the rim, the prime meridian and the equator, and on each side
// of them `lines` meridians and parallels evenly spaced along the equator and the prime meridian.
struct GlobeLayout
{
    int lines;
    int spacing;
};

GlobeLayout LayoutFor(int size, double radius)
{
    // One line a side at 16 pixels, where two would run together; two from 24 pixels up.
    const int lines = size < 24 ? 1 : 2;
    // A little wider than an even split, so that the outermost meridian keeps clear of the rim.
    return {lines, static_cast<int>(std::lround(radius / (lines + 0.8)))};
}

void SetPixel(QPainter& painter, int x, int y)
{
    painter.fillRect(x, y, 1, 1, Qt::black);
}

// Sets the pixels of the ellipse with integer semi-axes a (across) and b (down) around the pixel
// (cx, cy): one pixel per column where the curve is flat, one per row where it is steep, so the
// line is one pixel thin and has no gaps.
void PaintPixelEllipse(QPainter& painter, int cx, int cy, int a, int b)
{
    auto plot4 = [&](int dx, int dy) {
        SetPixel(painter, cx + dx, cy + dy);
        SetPixel(painter, cx - dx, cy + dy);
        SetPixel(painter, cx + dx, cy - dy);
        SetPixel(painter, cx - dx, cy - dy);
    };
    if (a == 0 || b == 0) {
        painter.fillRect(cx - a, cy - b, 2 * a + 1, 2 * b + 1, Qt::black);
        return;
    }
    const double a2 = static_cast<double>(a) * a, b2 = static_cast<double>(b) * b;
    // Columns while the curve is flatter than 45 degrees; then rows below the last row reached,
    // so that the two halves meet without a gap.
    int lastRow = b;
    for (int dx = 0; dx <= a; ++dx) {
        const double dy = b * std::sqrt(std::max(0.0, 1.0 - dx * dx / a2));
        if (b2 * dx > a2 * dy) {
            break;
        }
        lastRow = static_cast<int>(std::lround(dy));
        plot4(dx, lastRow);
    }
    for (int dy = 0; dy < lastRow; ++dy) {
        const double dx = a * std::sqrt(std::max(0.0, 1.0 - dy * dy / b2));
        plot4(static_cast<int>(std::lround(dx)), dy);
    }
}

// Globes below 64 pixels are set pixel by pixel: lines one hard pixel wide, around a centre pixel
// so that both halves mirror exactly. Smoothed lines of that width would only look blurred.
void PaintPixelGlobe(QPainter& painter, int size, GlobeBackground background)
{
    const int centre = (size - 1) / 2;
    const int radius = centre - size / 24;
    const GlobeLayout layout = LayoutFor(size, radius);
    if (background == GlobeBackground::Transparent) {
        // Each row's face ends at or inside the rim's pixel on that row, so no white shows
        // outside it.
        for (int dy = -radius; dy <= radius; ++dy) {
            const int half = static_cast<int>(std::sqrt(radius * radius - dy * dy));
            painter.fillRect(centre - half, centre + dy, 2 * half + 1, 1, Qt::white);
        }
    }
    PaintPixelEllipse(painter, centre, centre, radius, radius);
    PaintPixelEllipse(painter, centre, centre, 0, radius); // prime meridian
    for (int k = 1; k <= layout.lines; ++k) {
        PaintPixelEllipse(painter, centre, centre, k * layout.spacing, radius);
    }
    for (int k = -layout.lines; k <= layout.lines; ++k) {
        const int dy = k * layout.spacing;
        const int half = static_cast<int>(std::sqrt(radius * radius - dy * dy));
        painter.fillRect(centre - half, centre + dy, 2 * half + 1, 1, Qt::black);
    }
}

// Large globes are smooth, with lines about a thirty-second of the icon wide and a heavier rim.
// Even line widths, and a radius and spacing of whole pixels around a centre on a pixel edge, let
// the straight lines cover whole pixels and stay sharp.
void PaintSmoothGlobe(QPainter& painter, int size, GlobeBackground background)
{
    const double radius = std::lround(size * 7.0 / 16.0);
    const QPointF centre(size / 2.0, size / 2.0);
    const GlobeLayout layout = LayoutFor(size, radius);
    const double spacing = layout.spacing;
    const double width = std::max(2L, std::lround(size / 64.0) * 2);
    painter.setRenderHint(QPainter::Antialiasing);
    if (background == GlobeBackground::Transparent) {
        // The face's edge lies under the middle of the rim's line, which covers it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(centre.x(), centre.y() - radius),
                     QPointF(centre.x(), centre.y() + radius));
    for (int k = 1; k <= layout.lines; ++k) {
        painter.drawEllipse(centre, k * spacing, radius);
    }
    for (int k = -layout.lines; k <= layout.lines; ++k) {
        const double dy = k * spacing;
        const double half = std::sqrt(radius * radius - dy * dy);
        painter.drawLine(QPointF(centre.x() - half, centre.y() + dy),
                         QPointF(centre.x() + half, centre.y() + dy));
    }
    painter.setPen(QPen(Qt::black, width * 1.5));
    painter.drawEllipse(centre, radius, radius);
}

// The document's mark: the top-right corner of the white square turned down onto the page, clear
// of the globe's rim. Grey shows where the corner was.
void PaintFoldedCorner(QPainter& painter, int size)
{
    const int fold = size < 48 ? 4 : size / 7;
    const int pen = std::max(1, size / 64);
    const int left = size - 1 - fold;
    // Pixel by pixel, so that the edges stay hard and exactly pen pixels thick at every size.
    for (int j = 0; j <= fold; ++j) {
        for (int i = 0; i <= fold; ++i) {
            const bool edge = i < pen || j > fold - pen || (i >= j && i < j + pen);
            const QColor colour = edge    ? QColor(Qt::black)
                                  : i > j ? QColor(PaletteColor('S'))
                                          : QColor(Qt::white);
            painter.fillRect(left + i, j, 1, 1, colour);
        }
    }
}

} // namespace

QImage DrawToolbarStrip()
{
    QImage strip(kToolbarButtonCount * kToolbarButtonWidth, kToolbarButtonHeight,
                 QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        PaintPixels(painter, QPoint(i * kToolbarButtonWidth, 0), kButtons[i]);
    }
    return strip;
}

namespace {

constexpr QSize kToolbarButtonSize(kToolbarButtonWidth, kToolbarButtonHeight);

// The button in the middle of an image of the size given, magnified by the largest whole number
// that fits, so that every one of its pixels is a square of the same size. Smaller than the
// button, where no whole number fits, it is scaled down.
QImage DrawToolbarButton(int index, const QSize& size)
{
    const int magnify =
        std::min(size.width() / kToolbarButtonWidth, size.height() / kToolbarButtonHeight);
    if (magnify < 1) {
        return DrawToolbarButton(index, kToolbarButtonSize)
            .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPoint at((size.width() - kToolbarButtonWidth * magnify) / 2,
                    (size.height() - kToolbarButtonHeight * magnify) / 2);
    PaintPixels(painter, at, kButtons[index], magnify);
    painter.end();
    return image;
}

} // namespace

QIcon ToolbarIcon(int index)
{
    if (index < 0 || index >= kToolbarButtonCount) {
        return QIcon();
    }
    return QIcon(
        new CDrawnIconEngine([index](const QSize& size) { return DrawToolbarButton(index, size); },
                             {kToolbarButtonSize}));
}

QSize ToolbarIconSize(qreal devicePixelRatio)
{
    // As many device pixels to a picture pixel as come nearest the ratio, as the map window has.
    const int magnify = std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
    return {static_cast<int>(std::ceil(kToolbarButtonWidth * magnify / devicePixelRatio)),
            static_cast<int>(std::ceil(kToolbarButtonHeight * magnify / devicePixelRatio))};
}

QImage DrawGlobeIcon(int size, bool document, GlobeBackground background)
{
    if (size <= 0) {
        return QImage();
    }
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(background == GlobeBackground::White ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    if (size < 64) {
        PaintPixelGlobe(painter, size, background);
    } else {
        PaintSmoothGlobe(painter, size, background);
    }
    if (document && size >= 32) {
        PaintFoldedCorner(painter, size);
    }
    return image;
}

namespace {

// The globe drawn at the size asked, in the middle of it if that is not square.
QImage DrawGlobeToFill(const QSize& size, bool document)
{
    const int side = std::min(size.width(), size.height());
    const QImage globe = DrawGlobeIcon(side, document);
    if (globe.size() == size) {
        return globe;
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).drawImage((size.width() - side) / 2, (size.height() - side) / 2, globe);
    return image;
}

QIcon GlobeIcon(bool document)
{
    QList<QSize> sizes;
    for (int size : kGlobeIconSizes) {
        sizes.append(QSize(size, size));
    }
    return QIcon(new CDrawnIconEngine(
        [document](const QSize& size) { return DrawGlobeToFill(size, document); }, sizes));
}

} // namespace

QIcon ProgramIcon()
{
    return GlobeIcon(false);
}

QIcon DocumentIcon()
{
    return GlobeIcon(true);
}
