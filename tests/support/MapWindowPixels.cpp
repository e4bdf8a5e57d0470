/*
 * Compares what a map window paints with the picture its tiles and renderer hold. Painted captures
 * the client area, and ShowsMapAtScrollPosition checks it pixel by pixel against Expected, which
 * adds the scroll position and asks MapPixel for the colour.
 */
#include "support/MapWindowPixels.h"

#include "render/MemCanvas.h"
#include "ui/MapWnd.h"

namespace {

constexpr int kTile = CPictureTiles::kTileSize;

// The picture the window must show at (x, y): the picture from the scroll position on, and the
// background wherever the map ends.
Pixel Expected(const CMapWnd& window, int x, int y)
{
    const SurfaceSize size = window.GetRenderer().GetMapSurfaceSize();
    const int mx = x + window.GetHorizontalModel().GetPos();
    const int my = y + window.GetVerticalModel().GetPos();
    // Past the right or bottom edge of the map MapPixel is not asked at all.
    return mx < size.width && my < size.height ? MapPixel(window, mx, my)
                                               : ToPixel(kBackgroundColor);
}

} // namespace

Pixel MapPixel(const CMapWnd& window, int x, int y)
{
    // A kept tile is read as it stands, including a pixel changed by PokeMapPixel. Division picks
    // the tile and the remainder the place in it: x = kTile + 5 is column 5 of tile 1.
    if (const CMemCanvas* tile = window.GetTiles().Find(x / kTile, y / kTile)) {
        return tile->GetPixels()[(y % kTile) * tile->GetStride() + x % kTile];
    }
    Pixel pixel = 0;
    // With no tile kept, the renderer draws a region one pixel wide and high straight into the
    // variable, with a stride of 1.
    window.GetRenderer().DrawRegion({x, y, x + 1, y + 1}, &pixel, 1);
    return pixel;
}

void PokeMapPixel(const CMapWnd& window, int x, int y, Pixel value)
{
    // The window hands its tiles out read-only; a test writes into one to see whether it is
    // drawn again.
    const CMemCanvas* tile = window.GetTiles().Find(x / kTile, y / kTile);
    // A failed assertion returns from this function, so the null tile is not dereferenced below.
    ASSERT_NE(tile, nullptr) << "no tile kept at " << x << ", " << y;
    const_cast<Pixel*>(tile->GetPixels())[(y % kTile) * tile->GetStride() + x % kTile] = value;
}

QImage GrabClientArea(CMapWnd& window)
{
    return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Painted(CMapWnd& window)
{
    QImage image(window.viewport()->size(), QImage::Format_RGB32);
    // Pixels that painting leaves out keep this colour. The empty render flags matter too: the
    // default ones would have Qt fill in the widget's background first.
    image.fill(kUnpainted);
    window.viewport()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

::testing::AssertionResult ShowsMapAtScrollPosition(CMapWnd& window)
{
    const QImage shown = Painted(window);
    // An empty image would pass the loops below without one comparison.
    if (shown.isNull() || shown.size().isEmpty()) {
        return ::testing::AssertionFailure() << "no client area to paint";
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const Pixel want = Expected(window, x, y);
            if (shown.pixel(x, y) != want) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << shown.pixel(x, y)
                       << ", expected " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}
