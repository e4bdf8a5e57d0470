#pragma once

#include "CellGeometry.h"

#include <functional>
#include <memory>
#include <vector>

class CDisplayScale;
class CMapRenderer;
class CMemCanvas;

// A window's picture of its map, at the scale it is shown, in tiles of a fixed size, each drawn
// from the grid when it is first shown and kept while there is room, so that scrolling back costs
// nothing and the picture never exists whole. The tiles hold exactly the pixels the whole scaled
// picture has there.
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

    // Every tile goes: the picture or its scale has changed.
    void Clear();
    // Draws the tiles that meet the region of the renderer's picture shown at the scale and are
    // not at hand, on the renderer's pool, and keeps at most twice as many as the region needs,
    // the least recently shown going first. The tiles at hand must be of the same picture and
    // scale. False when the memory for a tile could not be had: that tile is missing.
    bool Prepare(const CMapRenderer& renderer, const CDisplayScale& scale, const PixelRect& region);
    // The tile whose top-left pixel is (column * kTileSize, row * kTileSize), as wide and high as
    // the scaled picture has pixels there, at most kTileSize; null when it is missing.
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
    // The index in m_tiles of the tile at (column, row); m_tiles.size() when it is missing.
    std::size_t FindTile(int column, int row) const;

    TileFactory m_factory;
    std::vector<Tile> m_tiles;
    unsigned long long m_clock = 0;
};
