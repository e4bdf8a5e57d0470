#pragma once

#include "CellGeometry.h"

struct CellGlyph;

// The hexagon and diamond modes: cell (c, r) is a glyph centred on
// (originX + pitchX c + oddShift (r odd), originY + pitchY r); neighbouring glyphs may overlap,
// and the one drawn later wins. Labels are centred on the glyph's column.
class CGlyphGeometry : public CCellGeometry
{
public:
    explicit CGlyphGeometry(const ViewModeInfo& mode);

    // Null for a pair that draws nothing.
    const CellGlyph* GetGlyph() const { return m_glyph; }

    void Paint(const MapPaintJob& job, const PictureTarget& target) const override;
    std::vector<PixelRect> CellShape() const override;

protected:
    bool Covers(int dx, int dy) const override;

private:
    CGlyphGeometry(const ViewModeInfo& mode, const CellGlyph* glyph);

    const CellGlyph* m_glyph;
};
