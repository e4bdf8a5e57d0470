#pragma once

#include "map/MapGrid.h"
#include "platform/Document.h"

// One open map. It owns the grid for its whole life; its views only read it. A map is never
// changed and never written: saving only says so, and as nothing sets the modified flag, nothing
// ever asks to save.
class CVellumDoc : public CDocument
{
public:
    CMapGrid& GetGrid() { return m_grid; }

    // Once the file could be opened, the document always opens: a file that is no map shows
    // "No map loaded", a map cut short shows the cells read. A read error of the file layer
    // passes through (OpenFile reports it and the document is discarded).
    bool OnOpenDocument(const std::string& path) override;
    // Shows "Save NYI" and writes nothing, whatever the path.
    bool OnSaveDocument(const std::string& path) override;

private:
    CMapGrid m_grid;
};
