// The one export of a rendered map, which the command line and the window share: what it writes
// and what it says when there is no picture or the file cannot take it.

#include "render/ExportPicture.h"

#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "support/FileLimits.h"
#include "support/MapFixtures.h"
#include "support/PngReaders.h"
#include "support/TempDir.h"
#include "util/WorkerPool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class ExportPictureTest : public ::testing::Test
{
protected:
    void SetUp() override { m_renderer.AttachGrid(m_grid.get()); }

    TempDir m_dir;
    std::unique_ptr<CMapGrid> m_grid = MakeGrid(30, 20);
    CMapRenderer m_renderer;
    CWorkerPool m_pool;
    std::string m_png = m_dir.Path("out.png");
};

TEST_F(ExportPictureTest, WritesTheRenderersPicture)
{
    std::string failure;
    ASSERT_TRUE(ExportPicture(m_renderer, "a.map", m_pool, m_png, failure)) << failure;
    EXPECT_EQ(RunPngcheck(m_png).exitCode, 0);
    const DecodedPng decoded = DecodeWithPython(m_png);
    ASSERT_EQ(decoded.error, "");
    CMemCanvas surface;
    m_renderer.RenderMap(surface);
    EXPECT_EQ(decoded.width, surface.GetWidth());
    EXPECT_EQ(decoded.pixels,
              std::vector<Pixel>(surface.GetPixels(),
                                 surface.GetPixels() + surface.GetWidth() * surface.GetHeight()));
}

TEST_F(ExportPictureTest, NoPictureIsToldAndNothingIsWritten)
{
    CMapGrid empty;
    CMapRenderer noCells;
    noCells.AttachGrid(&empty);
    CMapRenderer drawsNothing;
    drawsNothing.AttachGrid(m_grid.get());
    drawsNothing.SetViewMode(14);
    const struct
    {
        CMapRenderer* renderer;
        std::string message;
    } cases[] = {
        {&noCells, "no picture: a.map holds no cells."},
        {&drawsNothing, "no picture: view mode 14 draws nothing."},
    };
    for (const auto& c : cases) {
        std::string failure;
        EXPECT_FALSE(ExportPicture(*c.renderer, "a.map", m_pool, m_png, failure));
        EXPECT_EQ(failure, c.message);
        EXPECT_FALSE(std::filesystem::exists(m_png));
    }
}

// A write that fails half-way is told, not thrown, and leaves the old file as it was.
TEST_F(ExportPictureTest, AFailedWriteLeavesTheOldFile)
{
    WriteFileBytes(m_png, "old");
    std::string failure;
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(ExportPicture(m_renderer, "a.map", m_pool, m_png, failure));
    }
    EXPECT_NE(failure.find(m_png), std::string::npos) << failure;
    EXPECT_EQ(ReadFileBytes(m_png), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()),
                            std::filesystem::directory_iterator()),
              1);
}

// The same when the write fails amid the bands, which the pool's threads finish and write out of
// step with one another.
TEST_F(ExportPictureTest, AWriteThatFailsAmidTheBandsLeavesTheOldFile)
{
    const std::unique_ptr<CMapGrid> grid = MakeGrid(400, 300);
    CMapRenderer renderer;
    renderer.AttachGrid(grid.get());
    renderer.SetViewMode(13); // some 17 MB of rows: many bands
    std::string failure;
    ASSERT_TRUE(ExportPicture(renderer, "a.map", m_pool, m_png, failure)) << failure;
    const auto whole = static_cast<rlim_t>(std::filesystem::file_size(m_png));
    WriteFileBytes(m_png, "old");
    {
        const FileSizeLimit limit(whole / 2);
        EXPECT_FALSE(ExportPicture(renderer, "a.map", m_pool, m_png, failure));
    }
    EXPECT_NE(failure.find(m_png), std::string::npos) << failure;
    EXPECT_EQ(ReadFileBytes(m_png), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
