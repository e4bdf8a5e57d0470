#pragma once

#include "CellGeometry.h"

#include <functional>
#include <memory>
#include <vector>

class CMapRenderer;
class CMemCanvas;

// A window's picture of its map in tiles of a fixed size, each drawn from the grid when it is
// first shown and kept while there is room, so that scrolling back costs nothing and the picture
// never exists whole. The tiles hold exactly the pixels the whole picture has there.
class CPictureTiles
{
public:
    static constexpr int kTileSize = 256;
    // Where a tile's store comes from; a plain surface by default.
    using TileFactory = std::function<std::unique_ptr<CMemCanvas>()>;

    explicit CPictureTiles(TileFactory factory = nullptr);
    ~CPictureTiles();
    CPictureTiles(const CPictureTiles&) = delete;
    CPictureTiles& operator=(const CPictureTiles&) = delete;

    // Every tile goes: the picture has changed.
    void Clear();
    // Draws the tiles that meet the region of the renderer's picture and are not at hand, on the
    // renderer's pool, and keeps at most twice as many as the region needs, the least recently
    // shown going first. False when the memory for a tile could not be had: that tile is missing.
    bool Prepare(const CMapRenderer& renderer, const PixelRect& region);
    // The tile whose top-left pixel is (column * kTileSize, row * kTileSize), as wide and high as
    // the picture has pixels there, at most kTileSize; null when it is missing.
    const CMemCanvas* Find(int column, int row) const;
    std::size_t GetCount() const { return m_tiles.size(); }

private:
    struct Tile
    {
        int column;
        int row;
        unsigned long long used; // the Prepare that last needed it
        std::unique_ptr<CMemCanvas> canvas;
    };

    std::unique_ptr<CMemCanvas> MakeCanvas() const;

    TileFactory m_factory;
    std::vector<Tile> m_tiles;
    unsigned long long m_clock = 0;
};
