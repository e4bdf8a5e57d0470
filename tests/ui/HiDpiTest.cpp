// The map window on a screen of several device pixels to a pixel (QT_SCALE_FACTOR, set for each
// run of this program): every picture pixel a square of the same whole number of device pixels,
// and the pointer pane naming the cell each device pixel shows.

#include "map/MapGrid.h"
#include "render/CellHitTest.h"
#include "render/MemCanvas.h"
#include "render/PointerText.h"
#include "support/MapFixtures.h"
#include "ui/MapWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class HiDpi : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        m_grid = MakeGrid(40, 30);
        m_wnd.resize(260, 190);
        m_wnd.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_wnd));
        m_wnd.AttachMap(m_grid.get());
        m_wnd.SetViewMode(GetParam());
        m_wnd.OnHScroll(ScrollCode::ThumbTrack, 37);
        m_wnd.OnVScroll(ScrollCode::ThumbTrack, 23);
        QApplication::processEvents();
        m_wnd.GetRenderer().RenderMap(m_picture);
    }

    double Ratio() { return m_wnd.viewport()->devicePixelRatioF(); }

    // The picture pixel the device pixel (x, y) of the client area must show, or background.
    Pixel Expected(int x, int y)
    {
        const int k = m_wnd.GetDevicePixelsPerUnit();
        const int px = x / k + m_wnd.GetHorizontalModel().GetPos();
        const int py = y / k + m_wnd.GetVerticalModel().GetPos();
        const bool inside = px < m_picture.GetWidth() && py < m_picture.GetHeight() &&
                            x / k < m_wnd.GetClientUnits().width() &&
                            y / k < m_wnd.GetClientUnits().height();
        return inside ? m_picture.GetPixels()[py * m_picture.GetStride() + px]
                      : ToPixel(kBackgroundColor);
    }

    std::unique_ptr<CMapGrid> m_grid;
    CMapWnd m_wnd;
    CMemCanvas m_picture;
};

TEST_P(HiDpi, EachPixelIsAWholeSquareOfDevicePixels)
{
    const double ratio = Ratio();
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    EXPECT_EQ(m_wnd.GetDevicePixelsPerUnit(), std::max(1, static_cast<int>(std::lround(ratio))));
    const QImage shown = m_wnd.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.width(), static_cast<int>(std::lround(m_wnd.viewport()->width() * ratio)));
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            ASSERT_EQ(shown.pixel(x, y), Expected(x, y)) << "device pixel " << x << ", " << y;
        }
    }
}

// The pane names the cell of the picture pixel on the device pixel under the pointer.
TEST_P(HiDpi, ThePointerPaneNamesTheCellOnScreen)
{
    const double ratio = Ratio();
    const int k = m_wnd.GetDevicePixelsPerUnit();
    const int width = static_cast<int>(m_wnd.GetClientUnits().width()) * k;
    const int height = static_cast<int>(m_wnd.GetClientUnits().height()) * k;
    int probed = 0;
    for (int y = 1; y < height; y += 7) {
        for (int x = 0; x < width; x += 5) {
            // Anywhere within the device pixel, not only its middle.
            const QPointF at((x + 0.2 + 0.6 * ((x + y) % 2)) / ratio, (y + 0.5) / ratio);
            QMouseEvent move(QEvent::MouseMove, at, m_wnd.viewport()->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(m_wnd.viewport(), &move);
            const int px = x / k + m_wnd.GetHorizontalModel().GetPos();
            const int py = y / k + m_wnd.GetVerticalModel().GetPos();
            const auto cell =
                CellAtPixel(GetParam(), *m_grid, m_wnd.GetRenderer().GetLabelFont(), px, py);
            const std::string expected =
                cell ? PointerText(cell->column, cell->row,
                                   m_grid->GetCell(cell->column, cell->row).value)
                     : std::string();
            ASSERT_EQ(m_wnd.GetPointerText().toStdString(), expected)
                << "device pixel " << x << ", " << y;
            ++probed;
        }
    }
    EXPECT_GT(probed, 100);
}

INSTANTIATE_TEST_SUITE_P(Modes, HiDpi, ::testing::Values(0, 4, 8, 13));

} // namespace
