#pragma once

#include "CellGeometry.h"

// The block modes: cell (c, r) is a square of size x size pixels whose top-left pixel is
// (margin + size c, margin + size r), inside a frame of background margin pixels wide. Labels are
// centred across the square.
class CBlockGeometry : public CCellGeometry
{
public:
    explicit CBlockGeometry(const ViewModeInfo& mode);

    int GetSize() const { return GetPitchX(); }
    int GetMargin() const { return Reference(0, 0).x; }
    BlockLayout::Pattern GetPattern() const { return GetMode().blocks.pattern; }

    void Paint(const MapPaintJob& job, const PictureTarget& target) const override;
    std::vector<PixelRect> CellShape() const override;

protected:
    bool Covers(int dx, int dy) const override;
};
