// The map window: composing and painting one frame from a large map surface against copying the
// same bytes row by row, and the memory a window on a million-cell map holds in mode 12.

#include "BenchFolder.h"
#include "MapFileWriter.h"
#include "MapPatterns.h"
#include "RatioReporter.h"
#include "app/MainFrame.h"
#include "app/VellumApp.h"
#include "map/MapGrid.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

const CMapGrid& Grid()
{
    static CMapGrid grid;
    if (!grid.HasCells()) {
        grid.Allocate(1000, 1000);
        const std::vector<std::uint32_t> values =
            MakeMapCells(MapPattern::Random, 1000, 1000, 255, 3);
        for (int i = 0; i < 1000 * 1000; ++i) {
            grid.GetCell(i % 1000, i / 1000).value = values[static_cast<std::size_t>(i)];
        }
    }
    return grid;
}

// A shown 1920 x 1080 window on the map in mode 12: a 12004 x 12004 map surface. It goes before
// the application object does.
std::unique_ptr<CMapWnd> window;

CMapWnd& Window()
{
    if (!window) {
        window = std::make_unique<CMapWnd>();
        window->AttachMap(&Grid());
        window->SetViewMode(12);
        window->show();
        window->resize(kFrameWidth, kFrameHeight);
        QApplication::processEvents();
    }
    return *window;
}

// A frame composed again and painted: the end-of-scroll message recomposes at the same position,
// so the scroll bar itself has nothing to repaint.
void BM_ComposeAndPaint(benchmark::State& state)
{
    CMapWnd& window = Window();
    QWidget* client = window.viewport();
    for (auto _ : state) {
        window.OnVScroll(CMapWnd::SB_ENDSCROLL);
        client->repaint();
    }
    state.counters["client"] = client->width() * client->height();
}

// The floor: the frame's bytes copied once, row by row, out of a surface as wide as the map's.
void BM_CopyFrameRows(benchmark::State& state)
{
    const std::size_t stride = 12004;
    std::vector<std::uint32_t> source(stride * kFrameHeight, 0x12345678);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    for (auto _ : state) {
        for (int y = 0; y < kFrameHeight; ++y) {
            std::memcpy(frame.data() + static_cast<std::size_t>(y) * kFrameWidth,
                        source.data() + y * stride, kFrameWidth * sizeof(std::uint32_t));
        }
        benchmark::DoNotOptimize(frame.data());
    }
}

// A scroll step as the user makes one: a new position, the frame and the moved scroll bar.
void BM_ScrollStep(benchmark::State& state)
{
    CMapWnd& window = Window();
    int step = 0;
    for (auto _ : state) {
        window.OnVScroll(++step % 2 ? CMapWnd::SB_LINEDOWN : CMapWnd::SB_LINEUP);
        window.repaint();
    }
}

// Painting an unchanged frame: only the copy to the window.
void BM_PaintOnly(benchmark::State& state)
{
    QWidget* client = Window().viewport();
    for (auto _ : state) {
        client->repaint();
    }
}

BENCHMARK(BM_ComposeAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFrameRows)->Unit(benchmark::kMillisecond);

const bool kRatios = [] {
    RegisterRatio({"compose and paint 1920x1080 / copy its rows", "BM_ComposeAndPaint",
                   "BM_CopyFrameRows", 2.0});
    RegisterRatio(
        {"scroll step, bar included / copy its rows", "BM_ScrollStep", "BM_CopyFrameRows", 0});
    return true;
}();

// Peak memory of a window in mode 12, beyond what the process held before it.
void BM_WindowPeakMemory(benchmark::State& state)
{
    for (auto _ : state) {
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        const double before = usage.ru_maxrss / 1024.0;
        CMapWnd& window = Window();
        window.viewport()->repaint();
        getrusage(RUSAGE_SELF, &usage);
        const double surface = 12004.0 * 12004.0 * 4 / (1024 * 1024);
        state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
        state.counters["growth_MB"] = usage.ru_maxrss / 1024.0 - before;
        state.counters["surface_MB"] = surface;
        state.counters["limit_MB"] = surface + 150;
    }
}
BENCHMARK(BM_WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up to the first painted frame: the application, its main window and one document window,
// with the map of a million cells in mode 1 or with an empty document.
void BM_StartUp(benchmark::State& state)
{
    static const std::string map = [] {
        const std::string path = BenchFolder() + "/million.map";
        MapFileHeader header;
        header.width = 1000;
        header.height = 1000;
        WriteMapFile(path,
                     EncodeMapFile(header, MakeMapCells(MapPattern::Random, 1000, 1000, 255, 9)));
        return path;
    }();
    const bool withMap = state.range(0) != 0;
    for (auto _ : state) {
        CVellumApp app;
        app.InitInstance(withMap ? std::vector<std::string>{map} : std::vector<std::string>{});
        CMapWnd* window = app.GetMainFrame()->GetActiveView()->GetMapWnd();
        while (window->IsDirty()) {
            QApplication::processEvents();
        }
        state.PauseTiming();
        app.GetMainFrame()->hide(); // as Exit does, before the windows go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->ArgName("map")->Unit(benchmark::kMillisecond);

const bool kStartUpRatio = [] {
    RegisterRatio(
        {"start-up with a 1000x1000 map / without", "BM_StartUp/map:1", "BM_StartUp/map:0", 2.0});
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Memory first, before any other benchmark has made the process grow.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    window.reset();
    return 0;
}
