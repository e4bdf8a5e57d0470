// Writing the PNG of a million-cell map to /dev/null, drawing its rows as it goes, as the export
// does, on one thread and on all of them, against one thread's memset of the picture's bytes
// (RenderBench's).

#include "MapPatterns.h"
#include "RatioReporter.h"
#include "io/File.h"
#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/PictureColors.h"
#include "render/PictureSource.h"
#include "render/PngWriter.h"
#include "util/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGridSide = 1000;
constexpr std::uint32_t kSeed = 5;
const int kModes[] = {8, 12};

// One mode's picture at a time.
struct Picture
{
    // No real mode, so the first Prepare cannot take the early return.
    int mode = -1;
    CMapGrid grid;
    // Declared after the grid it is attached to, and so destroyed before it.
    std::unique_ptr<CMapRenderer> renderer;
    std::vector<Pixel> colors;
};

const Picture& Prepare(int mode)
{
    static Picture picture;
    if (picture.mode == mode) {
        return picture;
    }
    // The cells do not depend on the mode, so they are filled once and serve every later mode.
    if (!picture.grid.HasCells()) {
        if (!picture.grid.Allocate(kGridSide, kGridSide)) {
            std::abort();
        }
        const std::vector<std::uint32_t> values =
            MakeMapCells(MapPattern::Random, kGridSide, kGridSide, 255, kSeed);
        for (int y = 0; y < kGridSide; ++y) {
            for (int x = 0; x < kGridSide; ++x) {
                picture.grid.GetCell(x, y).value =
                    values[static_cast<std::size_t>(y) * kGridSide + x];
            }
        }
    }
    // Frees the old renderer before the next is built, so that two never exist together.
    // References from an earlier Prepare see the new mode from here on.
    picture.renderer.reset();
    picture.mode = mode;
    picture.renderer = std::make_unique<CMapRenderer>();
    picture.renderer->AttachGrid(&picture.grid);
    picture.renderer->SetViewMode(mode);
    // Taken once the renderer has its grid and mode, and kept so that the timed loop does not
    // gather the colours again.
    picture.colors = GetPictureColors(*picture.renderer);
    return picture;
}

// range(0): the mode; range(1): threads, 0 for the machine's.
void BM_WritePng(benchmark::State& state)
{
    const Picture& picture = Prepare(static_cast<int>(state.range(0)));
    const CMapPicture rows(*picture.renderer);
    // Built outside the loop, so starting the threads is not timed.
    CWorkerPool pool(state.range(1) > 0 ? static_cast<unsigned>(state.range(1))
                                        : CWorkerPool::DefaultThreadCount());
    for (auto _ : state) {
        CFile file;
        if (!file.Open("/dev/null", CFile::modeCreate | CFile::modeWrite)) {
            state.SkipWithError("/dev/null cannot be opened");
            return;
        }
        WritePng(rows, picture.colors, pool, file);
        file.Close();
    }
    // Counts the picture's uncompressed pixels, not the PNG's bytes. The cast comes first so that
    // the whole product is computed in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * rows.GetWidth() *
                            rows.GetHeight() * static_cast<std::int64_t>(sizeof(Pixel)));
}

// Both thread counts of a mode are registered in a row, so Prepare builds each picture once in a
// full run. UseRealTime counts the time the workers take and adds "/real_time" to the name, hence
// names below such as BM_WritePng/mode:8/threads:0/real_time.
const bool kRegistered = [] {
    for (const int mode : kModes) {
        for (const int threads : {1, 0}) {
            benchmark::RegisterBenchmark("BM_WritePng", BM_WritePng)
                ->Args({mode, threads})
                ->ArgNames({"mode", "threads"})
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
        const std::string name = "BM_WritePng/mode:" + std::to_string(mode);
        // The memset baseline is registered by RenderBench; unless it runs in the same process,
        // this row is left out.
        RegisterRatio("PNG write mode " + std::to_string(mode) + ", all threads / memset",
                      name + "/threads:0/real_time",
                      "BM_MemsetSurface/mode:" + std::to_string(mode), 0);
        RegisterRatio("PNG write mode " + std::to_string(mode) + ", all threads / one thread",
                      name + "/threads:0/real_time", name + "/threads:1/real_time", 0);
    }
    return true;
}();

} // namespace
