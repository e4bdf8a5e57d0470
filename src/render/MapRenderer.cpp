#include "MapRenderer.h"

#include "CellGeometry.h"
#include "MapPainting.h"
#include "PaletteFile.h"

CMapRenderer::CMapRenderer(std::unique_ptr<CMemCanvas> mapSurface)
    : m_mapSurface(mapSurface ? std::move(mapSurface) : std::make_unique<CMemCanvas>())
{
    // The labels' face is a small terminal font of 7 points: 9 pixels high.
    m_labelFont.CreatePointFont(70, "Terminal");
}

void CMapRenderer::SetViewMode(int mode)
{
    if (IsViewMode(mode)) {
        m_viewMode = mode;
    }
}

void CMapRenderer::RenderMap()
{
    const SurfaceSize size = GetMapSurfaceSize();
    m_mapSurface->Resize(size.width, size.height);
    const ViewModeInfo& mode = kViewModes[m_viewMode];
    const bool labels = mode.labels;
    if (labels) {
        // Left in force on the surface's context, as drawing the labels there would leave it.
        CDC* dc = m_mapSurface->GetMemDC();
        dc->SelectObject(&m_labelFont);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextAlign(TA_CENTER);
    }
    const CCellGeometry* geometry = FindCellGeometry(m_viewMode);
    if (!m_grid || !geometry || !m_mapSurface->HasPixels()) {
        return;
    }

    MapPaintJob job;
    job.grid = m_grid;
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        job.main[i] = ToPixel(m_palette.GetMain(i));
        job.shade[i] = ToPixel(m_palette.GetShade(i));
    }
    job.surface = m_mapSurface.get();
    job.labelFont = labels ? &m_labelFont : nullptr;
    job.pool = m_pool;
    geometry->Paint(job);
}

bool CMapRenderer::LoadColors(const std::string& path)
{
    return LoadPaletteFile(path, m_palette);
}

bool CMapRenderer::SaveColors(const std::string& path) const
{
    return SavePaletteFile(path, m_palette);
}
