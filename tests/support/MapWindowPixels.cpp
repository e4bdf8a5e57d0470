#include "support/MapWindowPixels.h"

#include "ui/MapWnd.h"

QImage GrabClientArea(CMapWnd& window)
{
    return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult ShowsMapAtScrollPosition(CMapWnd& window)
{
    const QImage shown = GrabClientArea(window);
    const CDC* map = window.GetRenderer().GetMapSurface().GetMemDC();
    const int u = window.GetHorizontalModel().GetPos(), v = window.GetVerticalModel().GetPos();
    if (shown.size() != window.viewport()->size()) {
        return ::testing::AssertionFailure() << "nothing to grab";
    }
    const Pixel background = ToPixel(kBackgroundColor);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const bool onMap = u + x < map->GetWidth() && v + y < map->GetHeight();
            const Pixel want = onMap ? ToPixel(map->GetPixel(u + x, v + y)) : background;
            if (shown.pixel(x, y) != want) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << shown.pixel(x, y)
                       << ", expected " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}
