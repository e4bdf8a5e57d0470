/*
 * Checks how a CMapGrid is sized, read, written, swapped and loaded from map files. The files are
 * encoded in memory, damaged or cut where a test needs it, written to a temporary folder and
 * loaded, and the cells are then compared with the expected values. What a failed load leaves
 * behind depends on how far it came: an unopened file or a bad header keeps the previous map,
 * cells cut short or a wrong end tag keep the new size with what was read, and storage that cannot
 * be had clears the grid.
 */
#include "map/MapGrid.h"

#include "MapFileWriter.h"
#include "io/File.h"
#include "support/FileLimits.h"
#include "support/MapFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class MapGridFiles : public ::testing::Test
{
protected:
    std::string Write(const std::string& bytes)
    {
        // Each call gets a new name, map0.map, map1.map and so on, so a file written earlier in
        // the test stays as it was.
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
    // Even an empty grid answers GetCell with a cell of value 0, so a reader need not check for
    // cells first.
    EXPECT_EQ(grid.GetCell(0, 0).value, 0u);

    ASSERT_TRUE(grid.Allocate(3, 2));
    EXPECT_TRUE(grid.HasCells());
    EXPECT_EQ(GridValues(grid), std::vector<std::uint32_t>(6, 0));
    grid.Clear();
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_EQ(grid.GetHeight(), 0);
    EXPECT_FALSE(grid.HasCells());
}

TEST(MapGrid, AllocatingNoCellsKeepsTheSizeButFails)
{
    // One zero side is enough for no cells. The size is kept all the same, unlike the impossible
    // sizes in the next test, which leave 0 x 0.
    for (auto [width, height] : {std::pair{0, 5}, {7, 0}, {0, 0}}) {
        CMapGrid grid;
        EXPECT_FALSE(grid.Allocate(width, height));
        EXPECT_EQ(grid.GetWidth(), width);
        EXPECT_EQ(grid.GetHeight(), height);
        EXPECT_FALSE(grid.HasCells());
    }
}

// The product alone does not tell a bad size: -1 * -1 is 1, and 65536 * 65536 is 2^32, which wraps
// to 0 in 32 bits. The sides have to be checked for their sign and the cells counted in a wider
// type.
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
    // GetCell returns a reference even out here, so these writes do land somewhere. The reads
    // below must still find 0, both through a const grid and through the writable one.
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

// Rows written through the row writer are what readers find; outside the grid there is no row.
TEST(MapGrid, RowsAreWrittenInPlace)
{
    CMapGrid grid;
    EXPECT_EQ(grid.GetRowForWriting(0), nullptr);
    ASSERT_TRUE(grid.Allocate(3, 2));
    for (int y = 0; y < 2; ++y) {
        MapCell* row = grid.GetRowForWriting(y);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row, grid.GetRow(y));
        for (int x = 0; x < 3; ++x) {
            row[x].value = static_cast<std::uint32_t>(10 * y + x);
        }
    }
    EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{0, 1, 2, 10, 11, 12}));
    // Row 2 is the first past the end of a grid two rows high. The answer is a null pointer, so
    // callers must check it before they use a row.
    for (int y : {-1, 2, 1000}) {
        EXPECT_EQ(grid.GetRowForWriting(y), nullptr) << y;
    }
}

// A grid changes hands without a copy: its cells stay in the block they were read into.
TEST(MapGrid, SwappingAndMovingHandOverTheCells)
{
    const auto three = MakeGrid(3, 2);
    const auto five = MakeGrid(5, 1);
    const std::vector<std::uint32_t> threeValues = GridValues(*three);
    const std::vector<std::uint32_t> fiveValues = GridValues(*five);
    // The addresses are taken before the swap: finding them in the other grid afterwards shows
    // that the block itself changed owner, where equal values alone could be a copy.
    const MapCell* threeCells = three->GetRow(0);
    const MapCell* fiveCells = five->GetRow(0);

    three->Swap(*five);
    EXPECT_EQ(three->GetWidth(), 5);
    EXPECT_EQ(three->GetHeight(), 1);
    EXPECT_EQ(GridValues(*three), fiveValues);
    EXPECT_EQ(three->GetRow(0), fiveCells);
    EXPECT_EQ(five->GetWidth(), 3);
    EXPECT_EQ(GridValues(*five), threeValues);
    EXPECT_EQ(five->GetRow(0), threeCells);

    // Moving leaves an empty grid behind.
    CMapGrid moved(std::move(*three));
    EXPECT_EQ(moved.GetRow(0), fiveCells);
    EXPECT_EQ(GridValues(moved), fiveValues);
    EXPECT_EQ(three->GetWidth(), 0);
    EXPECT_EQ(three->GetHeight(), 0);
    EXPECT_FALSE(three->HasCells());

    // Onto a grid holding a map, which is released.
    moved = std::move(*five);
    EXPECT_EQ(moved.GetWidth(), 3);
    // Rows lie one after the other in a single block, so row 1 of a grid 3 wide starts 3 cells
    // after row 0.
    EXPECT_EQ(moved.GetRow(1), threeCells + 3);
    EXPECT_EQ(GridValues(moved), threeValues);
    EXPECT_FALSE(five->HasCells());
    EXPECT_EQ(five->GetCell(0, 0).value, 0u);

    // An empty grid swapped in empties the other.
    moved.Swap(*five);
    EXPECT_FALSE(moved.HasCells());
    EXPECT_EQ(moved.GetWidth(), 0);
    EXPECT_EQ(GridValues(*five), threeValues);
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
        // With false as the last argument no end tag is written, so the raw cell bytes and the tag
        // can be added by hand.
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
    EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{7, 8}));
}

TEST_F(MapGridFiles, AMapOfNoCellsLoads)
{
    CMapGrid grid;
    LoadPrevious(grid);
    // Loading succeeds where Allocate(0, 5) returns false: a map of no cells is valid, and it
    // replaces the 2 x 2 one.
    ASSERT_TRUE(grid.Load(Write(EncodeMapFile(Header(0, 5), {}))));
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_EQ(grid.GetHeight(), 5);
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.GetCell(0, 0).value, 0u);
}

TEST_F(MapGridFiles, AcceptsAMillionCells)
{
    CMapGrid grid;
    // A million cells must still be accepted, while 1001 x 1000 is refused in the header test
    // below. Marking the last cell shows that the reading got to the end.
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
    // Each entry spoils a header that is otherwise valid, so the refusal can be put down to the
    // field it names.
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
        EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{1, 2, 3, 4})) << c.what;
    }
    // A file that ends anywhere before the whole "data" tag, the empty file included.
    for (std::size_t length : {0, 1, 4, 6, 12, 20, 27}) {
        CMapGrid grid;
        LoadPrevious(grid);
        EXPECT_FALSE(grid.Load(Write(good.substr(0, length)))) << length;
        EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{1, 2, 3, 4})) << length;
    }
}

TEST_F(MapGridFiles, CutShortCellsRepeatTheLastValueRead)
{
    CMapGrid grid;
    // The header promises six cells and the file holds two. The header was good, so the grid takes
    // its new size; the failed load leaves 7, 9 and then 9 again for the cells that are missing.
    const std::string file = EncodeMapFile(Header(3, 2), {7, 9}, false);
    EXPECT_FALSE(grid.Load(Write(file)));
    EXPECT_EQ(grid.GetWidth(), 3);
    EXPECT_EQ(grid.GetHeight(), 2);
    EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{7, 9, 9, 9, 9, 9}));
}

TEST_F(MapGridFiles, ACellCutInsideKeepsThePreviousCellsHighBytes)
{
    CMapGrid grid;
    std::string file = EncodeMapFile(Header(3, 1, 2), {0x1234}, false);
    file += "\xAB";
    EXPECT_FALSE(grid.Load(Write(file)));
    // Cell 1 gets only its low byte: AB over 0x1234 gives 0x12AB. Cell 2 gets no byte and repeats
    // that.
    EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{0x1234, 0x12AB, 0x12AB}));
}

// Cut every cell width anywhere, across the reader's chunks too, and compare with reading the file
// one cell at a time: each cell takes the bytes that are left, over the previous cell's value.
TEST_F(MapGridFiles, CutsAnywhereMatchReadingCellByCell)
{
    const int width = 200, height = 100; // more cells than one chunk of the reader
    for (int bytesPerCell = 1; bytesPerCell <= 4; ++bytesPerCell) {
        std::vector<std::uint32_t> cells;
        for (int i = 0; i < width * height; ++i) {
            // Multiplying spreads the index into the high bits, and the shift keeps just as many
            // of them as a cell holds: 24 places for one byte, none for four.
            cells.push_back(0x9E3779B9u * static_cast<std::uint32_t>(i + 1) >>
                            (32 - 8 * bytesPerCell));
        }
        const std::string whole = EncodeMapFile(Header(width, height, bytesPerCell), cells, false);
        const std::size_t dataBytes = whole.size() - 28;
        for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{5}, dataBytes / 3 + 1,
                                std::size_t{16384 * 4 + 2}, dataBytes - 1}) {
            // Keeps at least one byte missing, so that each load has to fail: with one byte per
            // cell there are 20000, and the cut at 65538 becomes 19999.
            cut = std::min(cut, dataBytes - 1);
            std::vector<std::uint32_t> expected;
            // Declared outside the loop, as a cell starts from the value before it and the first
            // from 0.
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
            EXPECT_EQ(GridValues(grid), expected) << bytesPerCell << " bytes, cut at " << cut;
        }
    }
}

TEST_F(MapGridFiles, AMissingOrWrongEndTagFailsWithEveryCellRead)
{
    const std::string cells = EncodeMapFile(Header(3, 2), {1, 2, 3, 4, 5, 6}, false);
    for (const std::string& end : {std::string(), std::string("dat"), std::string("dat+")}) {
        CMapGrid grid;
        EXPECT_FALSE(grid.Load(Write(cells + end))) << end;
        // The tag comes after the cells, so they are complete although Load reports failure.
        EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6})) << end;
    }
}

TEST_F(MapGridFiles, AFileThatCannotBeOpenedLeavesTheGridUntouched)
{
    CMapGrid grid;
    LoadPrevious(grid);
    EXPECT_FALSE(grid.Load(m_dir.Path("missing.map")));
    EXPECT_FALSE(grid.Load(m_dir.Dir()));
    EXPECT_EQ(GridValues(grid), (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

// Only storage that cannot be obtained is told as want of memory; a file's faults are not.
TEST_F(MapGridFiles, OtherFailuresAreNoWantOfMemory)
{
    const std::string whole = EncodeMapFile(Header(3, 2), {1, 2, 3, 4, 5, 6});
    for (const std::string& bytes :
         {whole, std::string("no map"), whole.substr(0, whole.size() - 2),
          EncodeMapFile(Header(1001, 1000), {})}) {
        CFile file;
        ASSERT_TRUE(file.Open(Write(bytes), CFile::modeRead));
        CMapGrid grid;
        // Starts as true, so ReadMap has to set it to false itself, on success and on each of
        // these faults.
        bool noMemory = true;
        grid.ReadMap(file, nullptr, &noMemory);
        EXPECT_FALSE(noMemory) << bytes.size() << " bytes";
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the address sanitizer, while Clang answers through __has_feature. The
// latter is asked in a nested #if, since a compiler without it could not parse the call.
#define VELLUM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLUM_SANITIZED 1
#endif
#endif

TEST_F(MapGridFiles, StorageThatCannotBeObtainedLeavesTheGridClearedAndSaysSo)
{
#ifdef VELLUM_SANITIZED
    GTEST_SKIP() << "an address-space limit cannot be combined with the sanitizer's shadow memory";
#else
    // In this style the child starts the test program anew and runs this test up to the death
    // statement, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path =
        Write(EncodeMapFile(Header(1000, 1000, 4), std::vector<std::uint32_t>(1000000, 5)));
    // In a child process with almost no address space left, the 4 MB of cells cannot be had.
    auto loadWithLittleMemory = [&] {
        CMapGrid grid;
        LoadPrevious(grid);
        LimitAddressSpace(1024 * 1024);
        CFile file;
        bool noMemory = false;
        const bool opened = file.Open(path, CFile::modeRead);
        const bool loaded = opened && grid.ReadMap(file, nullptr, &noMemory);
        const bool cleared = grid.GetWidth() == 0 && grid.GetHeight() == 0 && !grid.HasCells();
        // Code 0 needs the file opened, the load failed, the lack of memory reported and the grid
        // empty. _Exit skips the usual clean-up at exit, which might itself want memory.
        std::_Exit(opened && !loaded && noMemory && cleared ? 0 : 1);
    };
    EXPECT_EXIT(loadWithLittleMemory(), ::testing::ExitedWithCode(0), "");
#endif
}
