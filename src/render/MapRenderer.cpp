#include "MapRenderer.h"

#include "MapPainting.h"
#include "PaletteFile.h"

namespace {

// How each mode draws; modes 0 to 4, 12 and 13 are blocks, 5 to 11 glyphs, 14 nothing.
const BlockLayout* BlockLayoutOf(int mode)
{
    static const BlockLayout kBlocks[] = {
        {1, 0, BlockLayout::Solid, 0},   {2, 0, BlockLayout::Solid, 0},
        {3, 0, BlockLayout::Columns, 0}, {3, 0, BlockLayout::Ring, 0},
        {4, 0, BlockLayout::Solid, 0},   {12, 2, BlockLayout::Solid, 3},
    };
    if (mode >= 0 && mode <= 4) {
        return &kBlocks[mode];
    }
    return mode == 12 || mode == 13 ? &kBlocks[5] : nullptr;
}

const GlyphLayout* GlyphLayoutOf(int mode)
{
    // shape, size, origin, pitch, odd-row shift, label offset
    static const GlyphLayout kGlyphs[] = {
        {5, 5, 0, 0, 5, 3, 3, 0},     // 5 "Hex A"
        {5, 5, 3, 2, 6, 3, 3, 0},     // 6 "Diamond L"
        {6, 6, 3, 2, 6, 3, 3, 0},     // 7 "Diamond"
        {16, 8, 8, 6, 16, 8, 8, -3},  // 8, 9 "Hex (Big)", "Hex+# (Big)"
        {12, 12, 6, 6, 12, 6, 6, -3}, // 10, 11 "Diamond (Big)", "Diamond+# (Big)"
    };
    static const int kIndex[] = {0, 1, 2, 3, 3, 4, 4};
    return mode >= 5 && mode <= 11 ? &kGlyphs[kIndex[mode - 5]] : nullptr;
}

bool HasLabels(int mode)
{
    return mode == 9 || mode == 11 || mode == 13;
}

} // namespace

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
    const bool labels = HasLabels(m_viewMode);
    if (labels) {
        // Left in force on the surface's context, as drawing the labels there would leave it.
        CDC* dc = m_mapSurface->GetMemDC();
        dc->SelectObject(&m_labelFont);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextAlign(TA_CENTER);
    }
    if (!m_grid || !m_mapSurface->HasPixels()) {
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

    if (const BlockLayout* blocks = BlockLayoutOf(m_viewMode)) {
        PaintBlocks(*blocks, job);
    } else if (const GlyphLayout* glyphs = GlyphLayoutOf(m_viewMode)) {
        PaintGlyphs(*glyphs, job);
    }
}

bool CMapRenderer::LoadColors(const std::string& path)
{
    return LoadPaletteFile(path, m_palette);
}

bool CMapRenderer::SaveColors(const std::string& path) const
{
    return SavePaletteFile(path, m_palette);
}
