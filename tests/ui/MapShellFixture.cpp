/*
 * Drives the real main window for map tests: Start writes a map file, opens it through the
 * application, then shows and activates the window and sets the view mode. The other map helpers
 * go through the active window, so they need Start to have succeeded first. ScrollTo and PointAt
 * feed input in, while Scroll and Pane read back the result.
 */
#include "MapShellFixture.h"

#include "MapFileWriter.h"
#include "app/LegendDock.h"
#include "app/MainFrame.h"
#include "app/StatusPane.h"
#include "support/MapFixtures.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cstdint>
#include <vector>

std::string MapShellFixture::PlaceMap(const std::string& name, int columns, int rows)
{
    std::vector<std::uint32_t> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Row by row: column 5 of row 2 gets 2005. Values stay unique only up to 1000 columns.
            cells.push_back(static_cast<std::uint32_t>(c + 1000 * r));
        }
    }
    const std::string path = m_dir.Path(name);
    // A fatal ASSERT cannot stand in a function returning a value, so the path is returned even
    // after a failed write.
    EXPECT_TRUE(WriteMapFile(path, EncodeMapFile(Header(columns, rows, 4), cells)));
    return path;
}

void MapShellFixture::Start(int columns, int rows, int mode, QSize frameSize)
{
    ASSERT_TRUE(m_app->InitInstance({PlaceMap("first.map", columns, rows)}));
    Frame().resize(frameSize);
    // The map alone: the legend, there by default, would leave the small frames no room.
    Frame().GetLegendDock()->hide();
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ActiveMap().SetViewMode(mode);
    QApplication::processEvents();
}

CMapWnd& MapShellFixture::ActiveMap()
{
    return *Active()->GetView()->GetMapWnd();
}

QPoint MapShellFixture::Scroll()
{
    return {ActiveMap().GetHorizontalModel().GetPos(), ActiveMap().GetVerticalModel().GetPos()};
}

void MapShellFixture::ScrollTo(int x, int y)
{
    ActiveMap().OnHScroll(ScrollCode::ThumbTrack, x);
    ActiveMap().OnVScroll(ScrollCode::ThumbTrack, y);
    // Thumb positions are clamped to the bar's range, so an unreachable target shows up here as a
    // mismatch.
    ASSERT_EQ(Scroll(), QPoint(x, y)) << "the map is too small for the scroll position";
}

void MapShellFixture::PointAt(const QPoint& client)
{
    // A move to where the pointer already is reports nothing; the tests of one run share it.
    QTest::mouseMove(ActiveMap().viewport(), client + QPoint(1, 1));
    QTest::mouseMove(ActiveMap().viewport(), client);
    QApplication::processEvents();
}

QString MapShellFixture::Pane()
{
    return Frame().GetPointerPane()->text();
}
