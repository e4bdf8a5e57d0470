// Rendering the whole picture of a million-cell map in every view mode that draws, on the
// machine's threads, against one thread writing a surface of the same size with memset: the floor
// for writing that many bytes once. Mode 0's surface is as small as the grid and stays in the
// cache, where a memset costs next to nothing; its floor is one thread copying the grid's cells
// into the surface, the least a render of it does: read every cell, write every pixel.

#include "MapPatterns.h"
#include "RatioReporter.h"
#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "render/ViewModes.h"
#include "util/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGridSide = 1000;
constexpr std::uint32_t kSeed = 5;

const CMapGrid& Grid()
{
    static const CMapGrid* grid = [] {
        static CMapGrid cells;
        if (!cells.Allocate(kGridSide, kGridSide)) {
            std::abort();
        }
        const std::vector<std::uint32_t> values =
            MakeMapCells(MapPattern::Random, kGridSide, kGridSide, 255, kSeed);
        for (int y = 0; y < kGridSide; ++y) {
            for (int x = 0; x < kGridSide; ++x) {
                cells.GetCell(x, y).value = values[static_cast<std::size_t>(y) * kGridSide + x];
            }
        }
        return &cells;
    }();
    return *grid;
}

CWorkerPool& Pool()
{
    static CWorkerPool pool;
    return pool;
}

std::size_t SurfaceBytes(const CMemCanvas& surface)
{
    return static_cast<std::size_t>(surface.GetWidth()) *
           static_cast<std::size_t>(surface.GetHeight()) * sizeof(Pixel);
}

// The surfaces of the large modes are hundreds of megabytes, so only one mode's pair exists at a
// time: the mode's renderer and its baseline surface are built when the first benchmark of the
// mode runs, after the previous mode's pair is gone.
struct ModeSetup
{
    int mode = -1;
    std::unique_ptr<CMapRenderer> renderer;
    std::unique_ptr<CMemCanvas> surface;
    std::unique_ptr<CMemCanvas> baseline;
};

ModeSetup& PrepareMode(int mode)
{
    static ModeSetup setup;
    if (setup.mode == mode) {
        return setup;
    }
    setup.renderer.reset();
    setup.surface.reset();
    setup.baseline.reset();
    setup.mode = mode;

    // Rendered once so that the timed renders find their surface allocated and its pages mapped.
    setup.renderer = std::make_unique<CMapRenderer>();
    setup.renderer->SetWorkerPool(&Pool());
    setup.renderer->AttachGrid(&Grid());
    setup.renderer->SetViewMode(mode);
    setup.surface = std::make_unique<CMemCanvas>();
    setup.renderer->RenderMap(*setup.surface);

    // Allocated as the map surface is (the same store, huge pages included) and touched once.
    const SurfaceSize size = setup.renderer->GetMapSurfaceSize();
    setup.baseline = std::make_unique<CMemCanvas>();
    setup.baseline->Resize(size.width, size.height);
    if (setup.baseline->HasPixels()) {
        std::memset(setup.baseline->GetPixels(), 0, SurfaceBytes(*setup.baseline));
    }
    return setup;
}

void BM_RenderMap(benchmark::State& state)
{
    ModeSetup& setup = PrepareMode(static_cast<int>(state.range(0)));
    CMapRenderer& renderer = *setup.renderer;
    CMemCanvas& surface = *setup.surface;
    if (!surface.HasPixels()) {
        state.SkipWithError("the map surface could not be allocated");
        return;
    }
    for (auto _ : state) {
        renderer.RenderMap(surface);
        benchmark::DoNotOptimize(surface.GetPixels()[0]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(SurfaceBytes(surface)));
}

// One thread's memset of the mode's surface. Its size goes out as a counter, for the floors of
// the whole-process export that the bench script measures.
void BM_MemsetSurface(benchmark::State& state)
{
    ModeSetup& setup = PrepareMode(static_cast<int>(state.range(0)));
    CMemCanvas& surface = *setup.baseline;
    if (!surface.HasPixels()) {
        state.SkipWithError("the surface could not be allocated");
        return;
    }
    Pixel* pixels = surface.GetPixels();
    const std::size_t bytes = SurfaceBytes(surface);
    for (auto _ : state) {
        std::memset(pixels, 0xC0, bytes);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    state.counters["surface_bytes"] = static_cast<double>(bytes);
}

// One thread copying the cells into a mode 0 surface: one 32-bit read and write per cell.
void BM_CopyCells(benchmark::State& state)
{
    ModeSetup& setup = PrepareMode(0);
    CMemCanvas& surface = *setup.baseline;
    const std::size_t bytes = SurfaceBytes(surface);
    static_assert(sizeof(MapCell) == sizeof(Pixel), "a cell is as large as a pixel");
    for (auto _ : state) {
        std::memcpy(surface.GetPixels(), Grid().GetRow(0), bytes);
        benchmark::DoNotOptimize(surface.GetPixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}

// How much slower than its floor each mode's render may be.
double RatioLimit(int mode)
{
    return mode == 1 || mode == 4 || mode == 12 ? 0.5 : 1.0;
}

// Each mode's render and floor run next to each other, so both see the same machine state and
// one mode's surfaces are freed before the next mode's are made.
const bool kRegistered = [] {
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        if (kViewModes[mode].kind == ViewModeKind::Nothing) {
            continue;
        }
        const std::string suffix = "/mode:" + std::to_string(mode);
        benchmark::RegisterBenchmark("BM_RenderMap", BM_RenderMap)
            ->Arg(mode)
            ->ArgName("mode")
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_MemsetSurface", BM_MemsetSurface)
            ->Arg(mode)
            ->ArgName("mode")
            ->Unit(benchmark::kMillisecond);
        std::string floor = "BM_MemsetSurface" + suffix, floorText = "memset";
        if (mode == 0) {
            benchmark::RegisterBenchmark("BM_CopyCells", BM_CopyCells)
                ->Unit(benchmark::kMillisecond);
            floor = "BM_CopyCells";
            floorText = "copy of the cells";
        }
        RegisterRatio("render mode " + std::to_string(mode) + " \"" + kViewModes[mode].menuText +
                          "\" / " + floorText,
                      "BM_RenderMap" + suffix, floor, RatioLimit(mode));
    }
    return true;
}();

} // namespace
