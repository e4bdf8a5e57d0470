#pragma once

#include "MapCell.h"
#include "io/ByteBuffer.h"

#include <cstddef>
#include <string>

class CFile;

// One map: a rectangle of cells stored row by row in one block, and the reader of the map file
// format. Coordinates outside the grid give a default cell of value 0.
class CMapGrid
{
public:
    // The largest grid a map file may hold.
    static constexpr int kMaxCells = 1000000;

    CMapGrid() = default;
    CMapGrid(const CMapGrid&) = delete;
    CMapGrid& operator=(const CMapGrid&) = delete;
    // A grid moved from is left empty.
    CMapGrid(CMapGrid&& other) noexcept;
    CMapGrid& operator=(CMapGrid&& other) noexcept;
    // Exchanges the maps; each object stays where it is, so pointers to either stay valid.
    void Swap(CMapGrid& other) noexcept;

    void Clear();
    // True when the grid holds width x height cells afterwards, all 0. A grid of no cells is
    // allocated with false; when the storage cannot be obtained the grid is left cleared.
    bool Allocate(int width, int height);

    // Outside the grid this is a scratch cell, reset on every call: what is written there is
    // lost. Code that fills the grid writes rows through GetRowForWriting.
    MapCell& GetCell(unsigned x, unsigned y)
    {
        if (Contains(x, y)) {
            return m_cells[IndexOf(x, y)];
        }
        m_discardedCell = MapCell{0};
        return m_discardedCell;
    }

    const MapCell& GetCell(unsigned x, unsigned y) const
    {
        return Contains(x, y) ? m_cells[IndexOf(x, y)] : kDefaultCell;
    }
    // The cells of row y, left to right, with the rows below it following on in the same block;
    // null outside the grid.
    const MapCell* GetRow(int y) const
    {
        return m_cells && static_cast<unsigned>(y) < static_cast<unsigned>(m_height)
                   ? m_cells + static_cast<std::size_t>(y) * static_cast<unsigned>(m_width)
                   : nullptr;
    }
    MapCell* GetRowForWriting(int y)
    {
        return const_cast<MapCell*>(static_cast<const CMapGrid&>(*this).GetRow(y));
    }

    // The size a header asked for, when it is refused for holding more than kMaxCells.
    struct Oversize
    {
        int width = 0;
        int height = 0;
    };

    // Opens the file read-only and reads it, as ReadMap does. False when it cannot be opened (the
    // grid untouched) or when ReadMap fails. A read error of the file layer passes through as
    // CFileException.
    bool Load(const std::string& path, Oversize* oversize = nullptr, bool* noMemory = nullptr);
    // Reads a map from an open file; see the format notes in MapGrid.cpp. A map refused for its
    // size is described in oversize, and noMemory tells whether the cells' storage could not be
    // obtained, when given.
    bool ReadMap(CFile& file, Oversize* oversize = nullptr, bool* noMemory = nullptr);

    // Whether the cell lies on the map; a negative column or row does not.
    bool Contains(int x, int y) const
    {
        return static_cast<unsigned>(x) < static_cast<unsigned>(m_width) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(m_height);
    }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool HasCells() const { return m_cells != nullptr; }

private:
    static constexpr MapCell kDefaultCell{0};

    std::size_t IndexOf(unsigned x, unsigned y) const
    {
        return static_cast<std::size_t>(y) * static_cast<unsigned>(m_width) + x;
    }

    CByteBuffer m_storage;
    MapCell* m_cells = nullptr;
    MapCell m_discardedCell{0};
    int m_width = 0;
    int m_height = 0;
};
