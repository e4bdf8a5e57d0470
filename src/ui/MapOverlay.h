#pragma once

#include "map/ValueRange.h"
#include "render/CellGeometry.h"
#include "render/DisplayScale.h"

#include <QPainterPath>
#include <QPoint>
#include <QRect>

#include <optional>

class CMapRenderer;
class QPainter;

// What a map window draws over its picture on the screen only, never into the picture that is
// exported or copied: the cells of the values marked, the grid of the cells, the keyboard's cell
// cursor and a cell marked for a moment. Every outline follows the mode's cell geometry, and all
// are drawn in black around white, so that they show on any palette.
class CMapOverlay
{
public:
    // The picture as the window shows it: its renderer, its scale and the scroll position, in
    // screen pixels of the scaled picture.
    struct View
    {
        const CMapRenderer& renderer;
        const CDisplayScale& scale;
        QPoint scroll;
    };

    // Grid lines and outlines need cells at least this many screen pixels across.
    static constexpr int kMinimumOutlinedCell = 4;

    std::optional<ValueRange> markedValues;
    bool gridShown = false;
    std::optional<CellPosition> cursor;
    std::optional<CellPosition> flashed;

    bool IsEmpty() const { return !markedValues && !gridShown && !cursor && !flashed; }
    // Draws everything that meets the client rectangle.
    void Paint(QPainter& painter, const View& view, const QRect& client);
    // The outline of the cell on the client area, at the view's scroll position and scale.
    QPainterPath OutlineOf(const View& view, const CellPosition& cell);
    // The cell's rectangle on the client area, at least a pixel each way.
    static QRect CellRect(const View& view, const CellPosition& cell);
    // Whether the view's cells are large enough to outline.
    static bool CellsAreOutlined(const View& view);

private:
    // The cell's shape around its reference point, at the scale; kept for the mode and scale it
    // was made for.
    const QPainterPath& CellShape(const View& view);

    QPainterPath m_shape;
    int m_shapeMode = -1;
    CDisplayScale m_shapeScale;
};
