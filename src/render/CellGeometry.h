#pragma once

#include "ViewModes.h"

#include <optional>
#include <vector>

class CMapGrid;
struct MapPaintJob;
struct PictureTarget;

struct CellPosition
{
    int column;
    int row;

    bool operator==(const CellPosition& o) const { return column == o.column && row == o.row; }
    bool operator!=(const CellPosition& o) const { return !(*this == o); }
};

struct PixelPoint
{
    int x;
    int y;
};

// left <= x < right, top <= y < bottom.
struct PixelRect
{
    int left, top, right, bottom;
};

// The rows or columns first..last of cells; empty when first > last.
struct CellSpan
{
    int first;
    int last;

    bool IsEmpty() const { return first > last; }
};

// Where the cells of one view mode lie on its map surface, and how they are painted there: the one
// place that knows a mode's geometry. Every cell is the same pattern of pixels around its
// reference point (the top-left pixel of a block, the centre of a glyph); cell (c, r) has its
// reference point at origin + (pitchX c + oddShift (r odd), pitchY r). The painters, the hit test,
// the zoom and the keys all ask it, so they agree with each other by construction.
class CCellGeometry
{
public:
    // The pixels a cell covers, relative to its reference point: within the extent, those that
    // Covers accepts.
    struct Extent
    {
        int left, top, right, bottom; // inclusive
    };
    struct Placement
    {
        int originX, originY;
        int pitchX, pitchY;
        int oddShift;
        int labelDx, labelDy;
        double centreDx, centreDy; // the middle of the cell from its reference point
        Extent extent;
    };

    virtual ~CCellGeometry() = default;

    const ViewModeInfo& GetMode() const { return m_mode; }

    // The map surface for the grid.
    SurfaceSize SurfaceSizeFor(const CMapGrid& grid) const;
    bool IsOnSurface(int x, int y, const CMapGrid& grid) const;

    int GetPitchX() const { return m_pitchX; }
    int GetPitchY() const { return m_pitchY; }

    PixelPoint Reference(int column, int row) const
    {
        return {m_originX + m_pitchX * column + m_oddShift * (row & 1), m_originY + m_pitchY * row};
    }
    // Where the cell's value label hangs from, centred: the labelled modes print there.
    PixelPoint LabelPoint(int column, int row) const
    {
        const PixelPoint reference = Reference(column, row);
        return {reference.x + m_labelDx, reference.y + m_labelDy};
    }
    // The smallest rectangle that holds every pixel the cell draws, on the surface or not.
    PixelRect CellRect(int column, int row) const;
    // The pixels a cell covers around its reference point, as rectangles that do not overlap:
    // the block's square, or a row of the glyph each.
    virtual std::vector<PixelRect> CellShape() const = 0;

    // The cells of a grid of that many rows or columns whose own pixels reach pixel rows
    // top..bottom, or pixel columns left..right in the given row of cells.
    CellSpan RowsReaching(int top, int bottom, int rows) const;
    CellSpan ColumnsReaching(int left, int right, int row, int columns) const;
    // The same for labels that hang labelHeight rows down from their points and reach halfWidth
    // columns to either side of them.
    CellSpan LabelRowsReaching(int top, int bottom, int labelHeight, int rows) const;
    CellSpan LabelColumnsReaching(int left, int right, int halfWidth, int row, int columns) const;

    // The cell whose pixels the mode draws at pixel (x, y) of the grid's surface; where cells
    // overlap, the one drawn later (cells are drawn row by row, left to right). None over the
    // background and off the surface. Labels are not looked at.
    std::optional<CellPosition> CellAt(int x, int y, const CMapGrid& grid) const;

    // Continuous surface coordinates, where pixel x covers [x, x + 1): the middle of cell
    // (column, row), for fractions of a cell too. Odd rows are shifted, so the horizontal ones
    // need the parity of the row.
    double CentreX(double column, int rowParity) const
    {
        return m_originX + m_centreDx + m_oddShift * rowParity + column * m_pitchX;
    }
    double CentreY(double row) const { return m_originY + m_centreDy + row * m_pitchY; }
    double ColumnAt(double x, int rowParity) const
    {
        return (x - m_originX - m_centreDx - m_oddShift * rowParity) / m_pitchX;
    }
    double RowAt(double y) const { return (y - m_originY - m_centreDy) / m_pitchY; }

    // Paints a region of the picture: background where no cell draws, every cell in row order,
    // then every label, as they show within the region.
    virtual void Paint(const MapPaintJob& job, const PictureTarget& target) const = 0;

protected:
    CCellGeometry(const ViewModeInfo& mode, const Placement& placement);

    virtual bool Covers(int dx, int dy) const = 0;

private:
    // The cells whose reference coordinate lies in [low, high], clamped to 0..count - 1.
    static CellSpan ReferencesWithin(int low, int high, int origin, int pitch, int count);

    const ViewModeInfo& m_mode;
    int m_originX, m_originY;
    int m_pitchX, m_pitchY;
    int m_oddShift;
    int m_labelDx, m_labelDy;
    double m_centreDx, m_centreDy;
    Extent m_extent;
};

// The geometry of the mode; null for "None" and for a value that is no mode.
const CCellGeometry* FindCellGeometry(int mode);
