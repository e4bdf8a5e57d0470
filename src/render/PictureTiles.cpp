/*
 * Keeps recently shown squares of the scaled picture, so that a window redraws only those it
 * lacks. Prepare finds the tiles a region touches, drops the ones unused longest, reuses their
 * canvases and draws the missing tiles, on the renderer's pool if it has one; Find then hands out
 * the results. Tiles are known by column and row alone, so Clear must be called when the map, its
 * colours or the scale change, or old pixels would count as ready.
 */
#include "PictureTiles.h"

#include "DisplayScale.h"
#include "MapRenderer.h"
#include "MemCanvas.h"
#include "ScaledPicture.h"
#include "util/WorkerPool.h"

#include <algorithm>
#include <new>

namespace {

// A window needs few tiles; below this many, keeping some spare costs next to nothing.
constexpr std::size_t kMinimumKept = 8;

} // namespace

CPictureTiles::CPictureTiles(TileFactory factory) : m_factory(std::move(factory))
{
}

CPictureTiles::~CPictureTiles() = default;

void CPictureTiles::Clear()
{
    m_tiles.clear();
}

std::unique_ptr<CMemCanvas> CPictureTiles::MakeCanvas() const
{
    return m_factory ? m_factory() : std::make_unique<CMemCanvas>();
}

// A linear search, as few tiles are held. The result is m_tiles.size() when there is no such tile,
// which callers must test for.
std::size_t CPictureTiles::FindTile(int column, int row) const
{
    std::size_t i = 0;
    while (i < m_tiles.size() && (m_tiles[i].column != column || m_tiles[i].row != row)) {
        ++i;
    }
    return i;
}

// The pointer stays good only while the tile is held: Clear or a later Prepare can destroy its
// canvas or redraw it as another tile.
const CMemCanvas* CPictureTiles::Find(int column, int row) const
{
    const std::size_t i = FindTile(column, row);
    return i < m_tiles.size() ? m_tiles[i].canvas.get() : nullptr;
}

bool CPictureTiles::Prepare(const CMapRenderer& renderer, const CDisplayScale& scale,
                            const PixelRect& region)
{
    const SurfaceSize picture = ScaledPictureSize(renderer, scale);
    const int left = std::max(0, region.left), top = std::max(0, region.top);
    const int right = std::min(picture.width, region.right);
    const int bottom = std::min(picture.height, region.bottom);
    if (left >= right || top >= bottom) {
        return true;
    }
    // One tick per call that touches the picture. A tile whose used equals m_clock belongs to the
    // present region and must not be dropped below.
    ++m_clock;
    // Right and bottom are exclusive, hence the - 1: a region ending exactly on a tile border does
    // not touch the next tile.
    const int firstColumn = left / kTileSize, lastColumn = (right - 1) / kTileSize;
    const int firstRow = top / kTileSize, lastRow = (bottom - 1) / kTileSize;
    struct Missing
    {
        int column, row;
    };
    std::vector<Missing> missing;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::size_t found = FindTile(column, row);
            if (found < m_tiles.size()) {
                m_tiles[found].used = m_clock;
            } else {
                missing.push_back({column, row});
            }
        }
    }
    if (missing.empty()) {
        return true;
    }

    // Room for the new tiles: the tiles shown longest ago go, and their stores serve again.
    const std::size_t needed = static_cast<std::size_t>(lastRow - firstRow + 1) *
                               static_cast<std::size_t>(lastColumn - firstColumn + 1);
    // Twice the region's tiles are kept, so scrolling back finds some ready. With 6 needed, 12 are
    // kept: if 10 are held and 4 are missing, up to 2 go.
    const std::size_t kept = std::max(kMinimumKept, 2 * needed);
    std::vector<std::unique_ptr<CMemCanvas>> spare;
    // Most recently used first, so the oldest are at the back, where pop_back removes them
    // cheaply. Indexes from FindTile are void after this.
    std::sort(m_tiles.begin(), m_tiles.end(),
              [](const Tile& a, const Tile& b) { return a.used > b.used; });
    while (!m_tiles.empty() && m_tiles.size() + missing.size() > kept &&
           m_tiles.back().used != m_clock) {
        spare.push_back(std::move(m_tiles.back().canvas));
        m_tiles.pop_back();
    }

    bool complete = true;
    // New tiles are appended from this index on, which lets drawing address them and a failure
    // remove just them. It must be taken after the dropping above.
    const std::size_t first = m_tiles.size();
    for (const Missing& m : missing) {
        std::unique_ptr<CMemCanvas> canvas;
        if (!spare.empty()) {
            canvas = std::move(spare.back());
            spare.pop_back();
        } else {
            try {
                canvas = MakeCanvas();
            } catch (const std::bad_alloc&) {
                // One tile without memory does not stop the others: those obtained are still drawn
                // and kept, and the result is false.
                complete = false;
                continue;
            }
        }
        const int x = m.column * kTileSize, y = m.row * kTileSize;
        // Tiles in the last column or row are cut to the picture's edge.
        canvas->Resize(std::min(kTileSize, picture.width - x),
                       std::min(kTileSize, picture.height - y));
        if (!canvas->HasPixels()) {
            complete = false;
            continue;
        }
        m_tiles.push_back({m.column, m.row, m_clock, std::move(canvas)});
    }

    // Each call writes only its own tile's canvas and has its own scratch, so calls may run at
    // once. m_tiles must not change size meanwhile.
    auto draw = [&](std::size_t i) {
        const Tile& tile = m_tiles[first + i];
        const int x = tile.column * kTileSize, y = tile.row * kTileSize;
        CMemCanvas& canvas = *tile.canvas;
        ScaleScratch scratch;
        DrawScaledRegion(renderer, scale, {x, y, x + canvas.GetWidth(), y + canvas.GetHeight()},
                         canvas.GetPixels(), canvas.GetStride(), scratch);
    };
    const std::size_t count = m_tiles.size() - first;
    try {
        if (CWorkerPool* pool = renderer.GetWorkerPool()) {
            pool->Run(count, draw);
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                draw(i);
            }
        }
    } catch (const std::bad_alloc&) {
        // Which tiles were finished is not known: none of them is kept.
        m_tiles.resize(first);
        return false;
    }
    // False here means some tiles are absent, for which Find returns null, while the rest of the
    // region is ready.
    return complete;
}
