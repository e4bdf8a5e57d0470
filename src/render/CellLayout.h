#pragma once

// Where the cells of a view mode lie on the map surface, for code that goes from a pixel to a cell
// or back (the pointer, the zoom steps). It describes the pictures the renderer draws; it does not
// draw.
struct CellLayout
{
    enum Kind
    {
        Blocks, // cell (c, r) is the pitch x pitch square at (margin + pitchX c, margin + pitchY r)
        Glyphs, // cell (c, r) is a glyph centred on (originX + pitchX c + oddShift (r odd),
                // originY + pitchY r)
    };
    Kind kind;
    int pitchX, pitchY;
    int margin;           // Blocks only
    int shape, glyphSize; // Glyphs only: the glyph's pair
    int originX, originY; // Glyphs only
    int oddShift;         // Glyphs only
    bool labels;
    // The label point, centred text hanging down from it, relative to the cell's reference point:
    // the square's top-left pixel or the glyph's centre.
    int labelDx, labelDy;

    // The reference point of cell (column, row).
    int ReferenceX(int column, int row) const
    {
        return kind == Blocks ? margin + pitchX * column
                              : originX + pitchX * column + oddShift * (row & 1);
    }
    int ReferenceY(int row) const
    {
        return kind == Blocks ? margin + pitchY * row : originY + pitchY * row;
    }
};

// The layout of the mode; null for "None" and for a value that is no mode.
const CellLayout* FindCellLayout(int mode);
