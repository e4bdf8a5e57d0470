/*
 * Draws the marks that lie over a map picture: cell grid, marked values, cursor and flashed cell.
 * Paint works out which cells the client area shows, walks them row by row and strokes outlines
 * from OutlineOf. That method moves one cached cell shape to each cell's place, so the shape is
 * rebuilt only for another view mode or scale. Cells too small to outline are filled as rectangles
 * when their value is marked.
 */
#include "MapOverlay.h"

#include "map/MapGrid.h"
#include "render/MapRenderer.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Black around white: visible on any colour.
void StrokeTwice(QPainter& painter, const QPainterPath& path, int outer, int inner)
{
    // The outer width has to exceed the inner one for black to remain: 3 and 1 leave one pixel of
    // black on each side of the white.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, outer, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::white, inner, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
}

// The cells of the grid whose pixels reach the part of the picture the client shows.
struct VisibleCells
{
    CellSpan rows;
    int left, right; // picture columns shown
};

// Needs a geometry and a grid, which Paint checks beforehand. Start edges round down and end edges
// round up, so picture pixels shown in part count too: a position of 2.5 becomes 2 as a start and
// 3 as an end. The 1 is added because QRect's right and bottom are inclusive.
VisibleCells CellsShown(const CMapOverlay::View& view, const QRect& client)
{
    const CCellGeometry& geometry = *view.renderer.GetGeometry();
    const CMapGrid& grid = *view.renderer.GetGrid();
    auto picture = [&](int screen, int scroll, bool up) {
        const double p = view.scale.ToPicture(static_cast<double>(screen + scroll));
        return static_cast<int>(up ? std::ceil(p) : std::floor(p));
    };
    const int left = picture(client.left(), view.scroll.x(), false);
    const int right = picture(client.right() + 1, view.scroll.x(), true);
    const int top = picture(client.top(), view.scroll.y(), false);
    const int bottom = picture(client.bottom() + 1, view.scroll.y(), true);
    return {geometry.RowsReaching(top, bottom, grid.GetHeight()), left, right};
}

} // namespace

bool CMapOverlay::CellsAreOutlined(const View& view)
{
    const CCellGeometry* geometry = view.renderer.GetGeometry();
    // The smaller pitch decides, so a cell that is wide but too flat is not outlined.
    return geometry && view.scale.ToScreen(std::min(geometry->GetPitchX(),
                                                    geometry->GetPitchY())) >= kMinimumOutlinedCell;
}

const QPainterPath& CMapOverlay::CellShape(const View& view)
{
    const int mode = view.renderer.GetViewMode();
    if (mode == m_shapeMode && view.scale == m_shapeScale) {
        return m_shape;
    }
    // The key is stored before the geometry is checked, so a mode without one caches the empty
    // path as well.
    m_shapeMode = mode;
    m_shapeScale = view.scale;
    m_shape = QPainterPath();
    const CCellGeometry* geometry = view.renderer.GetGeometry();
    if (!geometry) {
        return m_shape;
    }
    // In picture pixels around the reference point.
    QPainterPath shape;
    for (const PixelRect& row : geometry->CellShape()) {
        shape.addRect(row.left, row.top, row.right - row.left, row.bottom - row.top);
    }
    // Merges the row rectangles into one outline; otherwise the stroke would also draw the borders
    // between the rows.
    shape = shape.simplified();
    const double factor = view.scale.ToScreen(1.0);
    m_shape = QTransform::fromScale(factor, factor).map(shape);
    return m_shape;
}

QPainterPath CMapOverlay::OutlineOf(const View& view, const CellPosition& cell)
{
    const CCellGeometry* geometry = view.renderer.GetGeometry();
    if (!geometry) {
        return QPainterPath();
    }
    const PixelPoint reference = geometry->Reference(cell.column, cell.row);
    // Lines run along the middle of the edge pixels' outer side.
    return CellShape(view).translated(
        view.scale.ToScreen(static_cast<double>(reference.x)) - view.scroll.x() - 0.5,
        view.scale.ToScreen(static_cast<double>(reference.y)) - view.scroll.y() - 0.5);
}

QRect CMapOverlay::CellRect(const View& view, const CellPosition& cell)
{
    const PixelRect rect = view.renderer.GetGeometry()->CellRect(cell.column, cell.row);
    // Edges are scaled first and subtracted afterwards, so cells sharing an edge in the picture
    // share it on the screen, unless the one-pixel minimum widens one. The geometry must not be
    // null.
    const int left = view.scale.ToScreen(rect.left), top = view.scale.ToScreen(rect.top);
    const int right = std::max(left + 1, view.scale.ToScreen(rect.right));
    const int bottom = std::max(top + 1, view.scale.ToScreen(rect.bottom));
    return QRect(left - view.scroll.x(), top - view.scroll.y(), right - left, bottom - top);
}

void CMapOverlay::Paint(QPainter& painter, const View& view, const QRect& client)
{
    const CCellGeometry* geometry = view.renderer.GetGeometry();
    const CMapGrid* grid = view.renderer.GetGrid();
    if (IsEmpty() || !geometry || !grid || !grid->HasCells()) {
        return;
    }
    painter.save();
    // CMapWnd::paintEvent hands over its painter in Source mode. SourceOver is needed for the gaps
    // in the dense pattern below to leave the black under them visible.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(client);
    const bool outlined = CellsAreOutlined(view);
    const VisibleCells shown = CellsShown(view, client);
    auto eachShownCell = [&](auto&& visit) {
        for (int r = shown.rows.first; r <= shown.rows.last; ++r) {
            // The columns are asked for row by row, as the span can differ between rows. Both ends
            // are inclusive.
            const CellSpan columns =
                geometry->ColumnsReaching(shown.left, shown.right, r, grid->GetWidth());
            const MapCell* row = grid->GetRow(r);
            for (int c = columns.first; c <= columns.last; ++c) {
                visit(c, r, row[c].value);
            }
        }
    };

    if (gridShown && outlined) {
        QPainterPath lines;
        eachShownCell([&](int c, int r, std::uint32_t) { lines.addPath(OutlineOf(view, {c, r})); });
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        // Solid white goes first and dashed black over it, so white shows in the gaps between the
        // dashes.
        painter.drawPath(lines);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawPath(lines);
    }
    if (markedValues) {
        QPainterPath outlines;
        std::vector<QRect> spots; // cells too small to outline: their screen pixels
        eachShownCell([&](int c, int r, std::uint32_t value) {
            if (!markedValues->Contains(value)) {
                return;
            }
            if (outlined) {
                outlines.addPath(OutlineOf(view, {c, r}));
                return;
            }
            spots.push_back(CellRect(view, {c, r}));
        });
        StrokeTwice(painter, outlines, 3, 1);
        painter.setPen(Qt::NoPen);
        for (const QRect& spot : spots) {
            painter.fillRect(spot, Qt::black);
            painter.fillRect(spot, QBrush(Qt::white, Qt::Dense4Pattern));
        }
    }
    for (const auto& [cell, outer, inner] : {std::tuple{cursor, 5, 3}, std::tuple{flashed, 3, 1}}) {
        if (cell) {
            StrokeTwice(painter, OutlineOf(view, *cell), outer, inner);
        }
    }
    painter.restore();
}
