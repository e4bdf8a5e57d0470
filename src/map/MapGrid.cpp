#include "MapGrid.h"

#include "io/File.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

// The map file, all numbers little-endian:
//   "Map#", format number 256, "hdr1", width, height, bytes per cell (1..4), "data",
//   width x height cells of bytes-per-cell bytes each (row by row, top row first), "dat-".
// Bytes after the end tag are ignored.

namespace {

constexpr std::uint32_t MakeTag(const char (&text)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

constexpr std::uint32_t kMapTag = MakeTag("Map#");
constexpr std::uint32_t kHeaderTag = MakeTag("hdr1");
constexpr std::uint32_t kDataTag = MakeTag("data");
constexpr std::uint32_t kEndTag = MakeTag("dat-");
constexpr std::uint32_t kFormatNumber = 256;

std::uint32_t ReadU32(CFile& file)
{
    unsigned char b[4] = {0, 0, 0, 0};
    file.Read(b, sizeof b);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// A partly read tag never matches: its missing bytes are zero, and no tag holds a zero byte.
bool ReadTag(CFile& file, std::uint32_t tag)
{
    return ReadU32(file) == tag;
}

// Decodes whole cells of BytesPerCell little-endian bytes; the bytes above stay 0.
template <int BytesPerCell>
void DecodeCells(const unsigned char* __restrict raw, MapCell* __restrict cells, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t value = 0;
        for (int k = 0; k < BytesPerCell; ++k) {
            value |= static_cast<std::uint32_t>(raw[i * BytesPerCell + k]) << (8 * k);
        }
        cells[i].value = value;
    }
}

// The cells are read a chunk at a time and decoded in a loop the compiler can vectorise; a Read
// per cell costs several times the copy itself. Four-byte cells on a little-endian machine are
// already in memory order and are read straight into the grid. The result is the same as reading
// cell by cell: the cell that the end of the file cuts keeps the previous value's missing bytes,
// and every cell after it repeats that value.
template <int BytesPerCell> void ReadCells(CFile& file, MapCell* cells, std::size_t count)
{
    constexpr bool kInPlace =
        BytesPerCell == sizeof(MapCell) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    // Staged chunks stay small enough to decode in cache; an in-place read takes everything in
    // one go, which lets the file layer read past its buffer straight into the grid.
    const std::size_t chunkCells = kInPlace ? count : 16 * 1024;
    std::unique_ptr<unsigned char[]> staging(
        kInPlace ? nullptr : new unsigned char[chunkCells * BytesPerCell]);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t want = std::min(chunkCells, count - done);
        unsigned char* raw =
            kInPlace ? reinterpret_cast<unsigned char*>(cells + done) : staging.get();
        const std::size_t got = file.Read(raw, want * BytesPerCell);
        const std::size_t whole = got / BytesPerCell;
        if (!kInPlace) {
            DecodeCells<BytesPerCell>(raw, cells + done, whole);
        }
        done += whole;
        if (whole < want) {
            std::uint32_t value = done > 0 ? cells[done - 1].value : 0;
            for (std::size_t k = 0; k < got % BytesPerCell; ++k) {
                const std::uint32_t byte = raw[whole * BytesPerCell + k];
                value = (value & ~(0xFFu << (8 * k))) | byte << (8 * k);
            }
            std::fill(cells + done, cells + count, MapCell{value});
            return;
        }
    }
}

} // namespace

CMapGrid::CMapGrid(CMapGrid&& other) noexcept
{
    Swap(other);
}

CMapGrid& CMapGrid::operator=(CMapGrid&& other) noexcept
{
    if (this != &other) {
        Clear();
        Swap(other);
    }
    return *this;
}

void CMapGrid::Swap(CMapGrid& other) noexcept
{
    // The cells live in the storage's block, so they change hands with it.
    m_storage.Swap(other.m_storage);
    std::swap(m_cells, other.m_cells);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
}

void CMapGrid::Clear()
{
    m_cells = nullptr;
    m_storage.Free();
    m_width = 0;
    m_height = 0;
}

bool CMapGrid::Allocate(int width, int height)
{
    Clear();
    if (width < 0 || height < 0) {
        return false;
    }
    // Two non-negative ints multiply without overflow in 64 bits; the bytes are only counted
    // once the cells are known to fit the storage's limit.
    const long long cells = static_cast<long long>(width) * height;
    constexpr long long kMaxStoredCells = 0x7FFFFFFF / static_cast<long long>(sizeof(MapCell));
    if (cells > kMaxStoredCells) {
        return false;
    }
    const int bytes = static_cast<int>(cells * static_cast<long long>(sizeof(MapCell)));
    m_width = width;
    m_height = height;
    if (!m_storage.SetSize(bytes)) {
        // Never promise cells the storage does not hold.
        Clear();
        return false;
    }
    m_cells = reinterpret_cast<MapCell*>(m_storage.GetData());
    if (m_cells) {
        std::memset(m_cells, 0, static_cast<std::size_t>(bytes));
    }
    return m_storage.GetSize() > 0;
}

bool CMapGrid::Load(const std::string& path, Oversize* oversize, bool* noMemory)
{
    if (noMemory) {
        *noMemory = false;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        return false;
    }
    return ReadMap(file, oversize, noMemory);
}

bool CMapGrid::ReadMap(CFile& file, Oversize* oversize, bool* noMemory)
{
    if (noMemory) {
        *noMemory = false;
    }
    if (!ReadTag(file, kMapTag) || ReadU32(file) != kFormatNumber || !ReadTag(file, kHeaderTag)) {
        return false;
    }
    const auto width = static_cast<std::int32_t>(ReadU32(file));
    const auto height = static_cast<std::int32_t>(ReadU32(file));
    const auto bytesPerCell = static_cast<std::int32_t>(ReadU32(file));
    const bool isDataSection = ReadTag(file, kDataTag);

    // Negative sizes are refused like oversized ones, before anything is allocated.
    if (width < 0 || height < 0) {
        return false;
    }
    if (static_cast<long long>(width) * height > kMaxCells) {
        if (oversize) {
            *oversize = {width, height};
        }
        return false;
    }
    if (bytesPerCell < 1 || bytesPerCell > 4 || !isDataSection) {
        return false;
    }

    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!Allocate(width, height) && count > 0) {
        // The storage could not be obtained; the grid is left cleared.
        if (noMemory) {
            *noMemory = true;
        }
        return false;
    }
    // The rows follow one another, so the cells are read as one run from the top row on.
    MapCell* cells = GetRowForWriting(0);
    switch (bytesPerCell) {
    case 1:
        ReadCells<1>(file, cells, count);
        break;
    case 2:
        ReadCells<2>(file, cells, count);
        break;
    case 3:
        ReadCells<3>(file, cells, count);
        break;
    default:
        ReadCells<4>(file, cells, count);
        break;
    }
    return ReadTag(file, kEndTag);
}
