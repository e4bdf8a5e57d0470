// Feeds arbitrary bytes to CMapGrid::ReadMap through an in-memory file and checks the grid
// against a decoder written from the map file format: header layout, cell decoding, the
// cut-short rule, the end tag, and that a refused header leaves a grid untouched.

#include "FuzzSupport.h"

#include "io/File.h"
#include "map/MapGrid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Serves the fuzz bytes as the file. A chunk limit makes the source answer in short pieces, so
// that the buffered reader's refill paths see the same bytes split differently.
class CMemoryBackend : public CFileBackend
{
public:
    CMemoryBackend(const std::uint8_t* data, std::size_t size, std::size_t chunk)
        : m_data(data), m_size(size), m_chunk(chunk)
    {
    }

    int Read(void* buffer, std::size_t count, std::size_t& got) override
    {
        got = std::min(count, m_size - m_at);
        if (m_chunk > 0) {
            got = std::min(got, m_chunk);
        }
        if (got > 0) {
            std::memcpy(buffer, m_data + m_at, got);
        }
        m_at += got;
        return 0;
    }
    int Write(const void*, std::size_t) override { std::abort(); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_chunk;
    std::size_t m_at = 0;
};

bool ReadFromMemory(CMapGrid& grid, const std::uint8_t* data, std::size_t size, std::size_t chunk)
{
    CFile file;
    file.OpenBackend(std::make_unique<CMemoryBackend>(data, size, chunk), "memory.map",
                     CFile::modeRead);
    return grid.ReadMap(file);
}

constexpr std::size_t kHeaderBytes = 28;

std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

struct Header
{
    bool valid = false;
    std::int32_t width = 0, height = 0, bytesPerCell = 0;
};

// The header as the format defines it, decided from the raw bytes alone.
Header ParseHeader(const std::uint8_t* data, std::size_t size)
{
    Header h;
    if (size < kHeaderBytes || std::memcmp(data, "Map#", 4) != 0 || U32(data + 4) != 256 ||
        std::memcmp(data + 8, "hdr1", 4) != 0 || std::memcmp(data + 24, "data", 4) != 0) {
        return h;
    }
    h.width = fuzzref::AsSigned(U32(data + 12));
    h.height = fuzzref::AsSigned(U32(data + 16));
    h.bytesPerCell = fuzzref::AsSigned(U32(data + 20));
    h.valid = h.width >= 0 && h.height >= 0 &&
              static_cast<long long>(h.width) * h.height <= CMapGrid::kMaxCells &&
              h.bytesPerCell >= 1 && h.bytesPerCell <= 4;
    return h;
}

// Cell i of a valid header: whole cells decode little-endian; the cell the end of the data cuts
// keeps the previous cell's upper bytes under the bytes it has, and every later cell repeats it.
class CExpectedCells
{
public:
    CExpectedCells(const std::uint8_t* data, std::size_t size, const Header& h)
        : m_cells(data + kHeaderBytes), m_bpc(static_cast<std::size_t>(h.bytesPerCell))
    {
        const std::size_t available = size - kHeaderBytes;
        const std::size_t count =
            static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
        m_whole = std::min(count, available / m_bpc);
        if (m_whole < count) {
            std::uint32_t value = m_whole > 0 ? Decode(m_whole - 1) : 0;
            const std::size_t partial = available - m_whole * m_bpc;
            for (std::size_t k = 0; k < partial; ++k) {
                value = (value & ~(0xFFu << (8 * k))) |
                        static_cast<std::uint32_t>(m_cells[m_whole * m_bpc + k]) << (8 * k);
            }
            m_tail = value;
        }
    }

    std::uint32_t At(std::size_t i) const { return i < m_whole ? Decode(i) : m_tail; }
    std::size_t WholeCells() const { return m_whole; }

private:
    std::uint32_t Decode(std::size_t i) const
    {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < m_bpc; ++k) {
            value |= static_cast<std::uint32_t>(m_cells[i * m_bpc + k]) << (8 * k);
        }
        return value;
    }

    const std::uint8_t* m_cells;
    std::size_t m_bpc;
    std::size_t m_whole = 0;
    std::uint32_t m_tail = 0;
};

// Holds for every grid, whatever it was last given.
void CheckGridShape(CMapGrid& grid)
{
    const int w = grid.GetWidth(), h = grid.GetHeight();
    FUZZ_CHECK(w >= 0 && h >= 0);
    if (grid.HasCells()) {
        const long long cells = static_cast<long long>(w) * h;
        FUZZ_CHECK(cells >= 1 && cells <= CMapGrid::kMaxCells);
        // Touching the last cell lets ASan prove the block really holds w x h cells.
        volatile std::uint32_t last = grid.GetCell(w - 1, h - 1).value;
        (void)last;
        FUZZ_CHECK(grid.GetRow(h - 1) + (w - 1) == &grid.GetCell(w - 1, h - 1));
        FUZZ_CHECK(&grid.GetCell(0, 0) == grid.GetRow(0));
    }
    const MapCell& outside = grid.GetCell(static_cast<unsigned>(w), 0);
    FUZZ_CHECK(outside.value == 0);
    FUZZ_CHECK(&grid.GetCell(0, static_cast<unsigned>(h)) == &outside);
    FUZZ_CHECK(&grid.GetCell(static_cast<unsigned>(-1), 0) == &outside);
    FUZZ_CHECK(&grid.GetCell(0, static_cast<unsigned>(-1)) == &outside);
    FUZZ_CHECK(grid.GetRow(h) == nullptr && grid.GetRow(-1) == nullptr);
    if (!grid.HasCells()) {
        FUZZ_CHECK(&grid.GetCell(0, 0) == &outside);
    }
}

// A grid holding the known 2x2 map, so that a refused header can be seen to change nothing.
void FillKnown(CMapGrid& grid)
{
    FUZZ_CHECK(grid.Allocate(2, 2));
    grid.GetCell(0, 0).value = 0x11;
    grid.GetCell(1, 0).value = 0x2222;
    grid.GetCell(0, 1).value = 0x333333;
    grid.GetCell(1, 1).value = 0x44444444;
}

bool IsKnown(const CMapGrid& grid)
{
    return grid.GetWidth() == 2 && grid.GetHeight() == 2 && grid.HasCells() &&
           grid.GetCell(0, 0).value == 0x11 && grid.GetCell(1, 0).value == 0x2222 &&
           grid.GetCell(0, 1).value == 0x333333 && grid.GetCell(1, 1).value == 0x44444444;
}

void CheckCells(const CMapGrid& grid, const CExpectedCells& expected, std::size_t count)
{
    const auto w = static_cast<std::size_t>(grid.GetWidth());
    auto check = [&](std::size_t i) {
        FUZZ_CHECK(grid.GetCell(static_cast<unsigned>(i % w), static_cast<unsigned>(i / w)).value ==
                   expected.At(i));
    };
    // Every cell that came from the data is checked; the repeated tail only at its ends and at
    // spread samples, since a short file may still declare a million cells.
    const std::size_t whole = expected.WholeCells();
    for (std::size_t i = 0; i < whole; ++i) {
        check(i);
    }
    if (count - whole <= 4096) {
        for (std::size_t i = whole; i < count; ++i) {
            check(i);
        }
    } else {
        const std::size_t step = (count - whole) / 64;
        for (std::size_t i = whole; i < count; i += step) {
            check(i);
        }
        check(count - 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Header header = ParseHeader(data, size);

    CMapGrid fresh;
    const bool freshResult = ReadFromMemory(fresh, data, size, 0);
    CheckGridShape(fresh);

    CMapGrid filled;
    FillKnown(filled);
    // Short reads of an odd size split cells and tags across refills.
    const bool filledResult = ReadFromMemory(filled, data, size, 1 + size % 7);
    CheckGridShape(filled);

    // How the source delivers its bytes must not change the outcome.
    FUZZ_CHECK(freshResult == filledResult);

    if (!header.valid) {
        FUZZ_CHECK(!freshResult);
        FUZZ_CHECK(!fresh.HasCells() && fresh.GetWidth() == 0 && fresh.GetHeight() == 0);
        FUZZ_CHECK(IsKnown(filled));
        return 0;
    }

    const std::size_t count =
        static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
    const std::size_t bpc = static_cast<std::size_t>(header.bytesPerCell);
    const std::size_t endTag = kHeaderBytes + count * bpc;
    const bool complete = size >= endTag + 4 && std::memcmp(data + endTag, "dat-", 4) == 0;
    FUZZ_CHECK(freshResult == complete);
    if (freshResult) {
        FUZZ_CHECK(size >= 32 + count * bpc);
    }

    const CExpectedCells expected(data, size, header);
    for (CMapGrid* grid : {&fresh, &filled}) {
        FUZZ_CHECK(grid->GetWidth() == header.width && grid->GetHeight() == header.height);
        FUZZ_CHECK(grid->HasCells() == (count > 0));
        if (count > 0) {
            CheckCells(*grid, expected, count);
        }
    }
    return 0;
}
