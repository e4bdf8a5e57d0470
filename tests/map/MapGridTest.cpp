#include "map/MapGrid.h"

#include "MapFileWriter.h"
#include "io/File.h"
#include "support/FileLimits.h"
#include "support/MapFixtures.h"
#include "support/StandInBackend.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <sys/resource.h>

#include <functional>
#include <vector>

namespace {

std::vector<std::uint32_t> Values(const CMapGrid& constGrid)
{
    auto& grid = const_cast<CMapGrid&>(constGrid);
    std::vector<std::uint32_t> values;
    for (int y = 0; y < grid.GetHeight(); ++y) {
        for (int x = 0; x < grid.GetWidth(); ++x) {
            values.push_back(grid.GetCell(x, y).value);
        }
    }
    return values;
}

class MapGridFiles : public ::testing::Test
{
protected:
    std::string Write(const std::string& bytes)
    {
        const std::string path = m_dir.Path("map" + std::to_string(m_count++) + ".map");
        WriteFileBytes(path, bytes);
        return path;
    }

    // A grid already holding a 2 x 2 map, to see whether a failed load touches it.
    void LoadPrevious(CMapGrid& grid)
    {
        ASSERT_TRUE(grid.Load(Write(EncodeMapFile(Header(2, 2), {1, 2, 3, 4}))));
    }

    TempDir m_dir;
    int m_count = 0;
};

} // namespace

TEST(MapGrid, NewAndClearedGridsAreEmpty)
{
    CMapGrid grid;
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_EQ(grid.GetHeight(), 0);
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.GetCell(0, 0).value, 0u);

    ASSERT_TRUE(grid.Allocate(3, 2));
    EXPECT_TRUE(grid.HasCells());
    EXPECT_EQ(Values(grid), std::vector<std::uint32_t>(6, 0));
    grid.Clear();
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_EQ(grid.GetHeight(), 0);
    EXPECT_FALSE(grid.HasCells());
}

TEST(MapGrid, AllocatingNoCellsKeepsTheSizeButFails)
{
    for (auto [width, height] : {std::pair{0, 5}, {7, 0}, {0, 0}}) {
        CMapGrid grid;
        EXPECT_FALSE(grid.Allocate(width, height));
        EXPECT_EQ(grid.GetWidth(), width);
        EXPECT_EQ(grid.GetHeight(), height);
        EXPECT_FALSE(grid.HasCells());
    }
}

TEST(MapGrid, AllocatingAnImpossibleSizeLeavesTheGridCleared)
{
    // The largest sizes count more bytes than 64 bits hold: refused, not wrapped to a few bytes.
    for (auto [width, height] : {std::pair{-1, -1},
                                 {-3, 4},
                                 {4, -3},
                                 {65536, 65536},
                                 {0x7FFFFFFF, 0x7FFFFFFF},
                                 {-0x7FFFFFFF, -0x7FFFFFFF}}) {
        CMapGrid grid;
        EXPECT_FALSE(grid.Allocate(width, height)) << width << " x " << height;
        EXPECT_EQ(grid.GetWidth(), 0);
        EXPECT_EQ(grid.GetHeight(), 0);
        EXPECT_FALSE(grid.HasCells());
    }
}

// A write through a cell outside the grid must not change what any reader finds there.
TEST(MapGrid, WritingOutsideTheGridChangesNoDefaultCell)
{
    CMapGrid grid;
    ASSERT_TRUE(grid.Allocate(2, 2));
    grid.GetCell(2, 0).value = 7;
    grid.GetCell(-1, -1).value = 9;
    const CMapGrid& reader = grid;
    EXPECT_EQ(reader.GetCell(2, 0).value, 0u);
    EXPECT_EQ(reader.GetCell(5, 5).value, 0u);
    EXPECT_EQ(grid.GetCell(0, 2).value, 0u);
    EXPECT_EQ(grid.GetCell(2, 0).value, 0u);
    // The cells themselves stay untouched, and the grid's own cells are the ones written.
    grid.GetCell(1, 1).value = 5;
    EXPECT_EQ(reader.GetCell(1, 1).value, 5u);
    EXPECT_EQ(&reader.GetCell(1, 1), reader.GetRow(1) + 1);
    EXPECT_EQ(reader.GetCell(0, 0).value, 0u);
}

TEST_F(MapGridFiles, ReadsCellsRowByRow)
{
    CMapGrid grid;
    ASSERT_TRUE(grid.Load(Write(EncodeMapFile(Header(3, 2), {1, 2, 3, 4, 5, 6}))));
    EXPECT_EQ(grid.GetWidth(), 3);
    EXPECT_EQ(grid.GetHeight(), 2);
    EXPECT_EQ(grid.GetCell(0, 0).value, 1u);
    EXPECT_EQ(grid.GetCell(2, 0).value, 3u);
    EXPECT_EQ(grid.GetCell(0, 1).value, 4u);
    EXPECT_EQ(grid.GetCell(2, 1).value, 6u);

    // Outside the grid, including negative coordinates, is the one default cell.
    MapCell& outside = grid.GetCell(3, 0);
    EXPECT_EQ(outside.value, 0u);
    EXPECT_EQ(&grid.GetCell(0, 2), &outside);
    EXPECT_EQ(&grid.GetCell(-1, 0), &outside);
    EXPECT_EQ(&grid.GetCell(0, -1), &outside);
}

TEST_F(MapGridFiles, DecodesEveryCellWidthLittleEndian)
{
    struct Case
    {
        int bytesPerCell;
        std::string cellBytes;
        std::uint32_t value;
    };
    const Case cases[] = {
        {1, "\xFE", 0xFE},
        {2, "\x34\x12", 0x1234},
        {3, "\x56\x34\x12", 0x123456},
        {4, "\x78\x56\x34\x12", 0x12345678},
        {4, "\xFF\xFF\xFF\xFF", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        std::string bytes = EncodeMapFile(Header(1, 1, c.bytesPerCell), {}, false);
        bytes += c.cellBytes + "dat-";
        CMapGrid grid;
        ASSERT_TRUE(grid.Load(Write(bytes))) << c.bytesPerCell;
        EXPECT_EQ(grid.GetCell(0, 0).value, c.value) << c.bytesPerCell;
    }
}

TEST_F(MapGridFiles, IgnoresBytesAfterTheEndTag)
{
    CMapGrid grid;
    ASSERT_TRUE(grid.Load(Write(EncodeMapFile(Header(2, 1), {7, 8}) + "trailing junk")));
    EXPECT_EQ(Values(grid), (std::vector<std::uint32_t>{7, 8}));
}

TEST_F(MapGridFiles, AMapOfNoCellsLoads)
{
    CMapGrid grid;
    LoadPrevious(grid);
    ASSERT_TRUE(grid.Load(Write(EncodeMapFile(Header(0, 5), {}))));
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_EQ(grid.GetHeight(), 5);
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.GetCell(0, 0).value, 0u);
}

TEST_F(MapGridFiles, AcceptsAMillionCells)
{
    CMapGrid grid;
    std::vector<std::uint32_t> cells(1000 * 1000, 0);
    cells.back() = 0xAB;
    ASSERT_TRUE(grid.Load(Write(EncodeMapFile(Header(1000, 1000), cells))));
    EXPECT_EQ(grid.GetCell(999, 999).value, 0xABu);
}

// Every failure before the cells leaves the grid exactly as it was.
TEST_F(MapGridFiles, RejectedHeadersLeaveTheGridUntouched)
{
    const std::string good = EncodeMapFile(Header(3, 2), {1, 2, 3, 4, 5, 6});
    struct Case
    {
        const char* what;
        std::function<void(MapFileHeader&)> damage;
    };
    const Case cases[] = {
        {"magic", [](MapFileHeader& h) { h.magic = "Map!"; }},
        {"format 257", [](MapFileHeader& h) { h.format = 257; }},
        {"format 0", [](MapFileHeader& h) { h.format = 0; }},
        {"header tag", [](MapFileHeader& h) { h.headerTag = "hdr2"; }},
        {"too many cells", [](MapFileHeader& h) { h.width = 1001, h.height = 1000; }},
        {"negative width", [](MapFileHeader& h) { h.width = -3; }},
        {"negative height", [](MapFileHeader& h) { h.height = -1; }},
        {"both negative", [](MapFileHeader& h) { h.width = -1, h.height = -1; }},
        {"product beyond 32 bits", [](MapFileHeader& h) { h.width = 65536, h.height = 65536; }},
        {"bytes per cell 0", [](MapFileHeader& h) { h.bytesPerCell = 0; }},
        {"bytes per cell 5", [](MapFileHeader& h) { h.bytesPerCell = 5; }},
        {"data tag", [](MapFileHeader& h) { h.dataTag = "Data"; }},
    };
    for (const Case& c : cases) {
        MapFileHeader header = Header(3, 2);
        c.damage(header);
        CMapGrid grid;
        LoadPrevious(grid);
        EXPECT_FALSE(grid.Load(Write(EncodeMapFile(header, {1, 2, 3, 4, 5, 6})))) << c.what;
        EXPECT_EQ(grid.GetWidth(), 2) << c.what;
        EXPECT_EQ(Values(grid), (std::vector<std::uint32_t>{1, 2, 3, 4})) << c.what;
    }
    // A file that ends anywhere before the whole "data" tag, the empty file included.
    for (std::size_t length : {0, 1, 4, 6, 12, 20, 27}) {
        CMapGrid grid;
        LoadPrevious(grid);
        EXPECT_FALSE(grid.Load(Write(good.substr(0, length)))) << length;
        EXPECT_EQ(Values(grid), (std::vector<std::uint32_t>{1, 2, 3, 4})) << length;
    }
}

TEST_F(MapGridFiles, CutShortCellsRepeatTheLastValueRead)
{
    CMapGrid grid;
    const std::string file = EncodeMapFile(Header(3, 2), {7, 9}, false);
    EXPECT_FALSE(grid.Load(Write(file)));
    EXPECT_EQ(grid.GetWidth(), 3);
    EXPECT_EQ(grid.GetHeight(), 2);
    EXPECT_EQ(Values(grid), (std::vector<std::uint32_t>{7, 9, 9, 9, 9, 9}));
}

TEST_F(MapGridFiles, ACellCutInsideKeepsThePreviousCellsHighBytes)
{
    CMapGrid grid;
    std::string file = EncodeMapFile(Header(3, 1, 2), {0x1234}, false);
    file += "\xAB";
    EXPECT_FALSE(grid.Load(Write(file)));
    EXPECT_EQ(Values(grid), (std::vector<std::uint32_t>{0x1234, 0x12AB, 0x12AB}));
}

// Cut every cell width anywhere, across the reader's chunks too, and compare with reading the file
// one cell at a time: each cell takes the bytes that are left, over the previous cell's value.
TEST_F(MapGridFiles, CutsAnywhereMatchReadingCellByCell)
{
    const int width = 200, height = 100; // more cells than one chunk of the reader
    for (int bytesPerCell = 1; bytesPerCell <= 4; ++bytesPerCell) {
        std::vector<std::uint32_t> cells;
        for (int i = 0; i < width * height; ++i) {
            cells.push_back(0x9E3779B9u * static_cast<std::uint32_t>(i + 1) >>
                            (32 - 8 * bytesPerCell));
        }
        const std::string whole = EncodeMapFile(Header(width, height, bytesPerCell), cells, false);
        const std::size_t dataBytes = whole.size() - 28;
        for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{5}, dataBytes / 3 + 1,
                                std::size_t{16384 * 4 + 2}, dataBytes - 1}) {
            cut = std::min(cut, dataBytes - 1);
            std::vector<std::uint32_t> expected;
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                for (int k = 0; k < bytesPerCell; ++k) {
                    const std::size_t at = i * bytesPerCell + k;
                    if (at < cut) {
                        const auto byte = static_cast<unsigned char>(whole[28 + at]);
                        value = (value & ~(0xFFu << (8 * k))) | std::uint32_t{byte} << (8 * k);
                    }
                }
                expected.push_back(value);
            }
            CMapGrid grid;
            EXPECT_FALSE(grid.Load(Write(whole.substr(0, 28 + cut))));
            EXPECT_EQ(Values(grid), expected) << bytesPerCell << " bytes, cut at " << cut;
        }
    }
}

TEST_F(MapGridFiles, AMissingOrWrongEndTagFailsWithEveryCellRead)
{
    const std::string cells = EncodeMapFile(Header(3, 2), {1, 2, 3, 4, 5, 6}, false);
    for (const std::string& end : {std::string(), std::string("dat"), std::string("dat+")}) {
        CMapGrid grid;
        EXPECT_FALSE(grid.Load(Write(cells + end))) << end;
        EXPECT_EQ(Values(grid), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6})) << end;
    }
}

TEST_F(MapGridFiles, AFileThatCannotBeOpenedLeavesTheGridUntouched)
{
    CMapGrid grid;
    LoadPrevious(grid);
    EXPECT_FALSE(grid.Load(m_dir.Path("missing.map")));
    EXPECT_FALSE(grid.Load(m_dir.Dir()));
    EXPECT_EQ(Values(grid), (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST_F(MapGridFiles, AReadErrorPassesThroughAndTheFileIsStillClosed)
{
    const std::string bytes = EncodeMapFile(Header(100, 100), std::vector<std::uint32_t>(10000, 1));
    for (std::size_t failAt : {std::size_t{10}, std::size_t{5000}}) {
        CMapGrid grid;
        StandInRecord record;
        CFile file;
        file.OpenBackend(StandInBackend::Reading(record, bytes, SIZE_MAX, {INT_MAX, failAt}),
                         "broken.map", CFile::modeRead);
        EXPECT_THROW(grid.ReadMap(file), CFileException) << failAt;
        file.Close();
        EXPECT_EQ(record.closes, 1);
    }

    // /proc/self/mem is a regular file whose first page cannot be read: a real read error.
    const std::size_t before = OpenFileDescriptors();
    CMapGrid grid;
    try {
        grid.Load("/proc/self/mem");
        ADD_FAILURE() << "no read error";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.GetCause(), CFileException::hardIO);
        EXPECT_EQ(error.GetFileName(), "/proc/self/mem");
    }
    EXPECT_EQ(OpenFileDescriptors(), before);
}

#if defined(__SANITIZE_ADDRESS__)
#define VELLUM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLUM_SANITIZED 1
#endif
#endif

TEST_F(MapGridFiles, StorageThatCannotBeObtainedLeavesTheGridCleared)
{
#ifdef VELLUM_SANITIZED
    GTEST_SKIP() << "an address-space limit cannot be combined with the sanitizer's shadow memory";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path =
        Write(EncodeMapFile(Header(1000, 1000, 4), std::vector<std::uint32_t>(1000000, 5)));
    // In a child process with almost no address space left, the 4 MB of cells cannot be had.
    auto loadWithLittleMemory = [&] {
        CMapGrid grid;
        LoadPrevious(grid);
        rlimit limit;
        std::string statm = ReadFileBytes("/proc/self/statm");
        const unsigned long pages = std::stoul(statm);
        limit.rlim_cur = limit.rlim_max = pages * 4096 + 1024 * 1024;
        setrlimit(RLIMIT_AS, &limit);
        const bool loaded = grid.Load(path);
        const bool cleared = grid.GetWidth() == 0 && grid.GetHeight() == 0 && !grid.HasCells();
        std::_Exit(!loaded && cleared ? 0 : 1);
    };
    EXPECT_EXIT(loadWithLittleMemory(), ::testing::ExitedWithCode(0), "");
#endif
}
