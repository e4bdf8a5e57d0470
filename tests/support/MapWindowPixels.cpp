#include "support/MapWindowPixels.h"

#include "ui/MapWnd.h"

namespace {

// The picture the window must show at (x, y): the map surface from the scroll position on, and
// the background wherever the map ends.
Pixel Expected(const CMapWnd& window, int x, int y)
{
    const CMemCanvas& map = window.GetRenderer().GetMapSurface();
    const int mx = x + window.GetHorizontalModel().GetPos();
    const int my = y + window.GetVerticalModel().GetPos();
    return mx < map.GetWidth() && my < map.GetHeight() ? MapPixel(window, mx, my)
                                                       : ToPixel(kBackgroundColor);
}

} // namespace

Pixel MapPixel(const CMapWnd& window, int x, int y)
{
    const CMemCanvas& map = window.GetRenderer().GetMapSurface();
    return map.GetPixels()[y * map.GetStride() + x];
}

void PokeMapPixel(const CMapWnd& window, int x, int y, Pixel value)
{
    // The window hands its surface out read-only; a test writes into it to see whether a render
    // comes.
    const CMemCanvas& map = window.GetRenderer().GetMapSurface();
    const_cast<Pixel*>(map.GetPixels())[y * map.GetStride() + x] = value;
}

QImage GrabClientArea(CMapWnd& window)
{
    return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Painted(CMapWnd& window)
{
    QImage image(window.viewport()->size(), QImage::Format_RGB32);
    image.fill(kUnpainted);
    window.viewport()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

::testing::AssertionResult ShowsMapAtScrollPosition(CMapWnd& window)
{
    const QImage shown = Painted(window);
    if (shown.isNull() || shown.size() != QSize(window.GetScreenSurface().GetWidth(),
                                                window.GetScreenSurface().GetHeight())) {
        return ::testing::AssertionFailure() << "client area and screen surface differ in size";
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
