// The map window: the memory a window on a million-cell map holds in mode 12; a mode switch on
// that map, from the command to the painted frame; composing and painting one frame from a large
// map surface against copying the same bytes row by row; and the start-up.

#include "BenchFolder.h"
#include "MapFileWriter.h"
#include "MapPatterns.h"
#include "RatioReporter.h"
#include "app/MainFrame.h"
#include "app/VellumApp.h"
#include "map/MapGrid.h"
#include "render/ViewModes.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"
#include "util/WorkerPool.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr int kLargeMode = 12;

// The mode that draws nothing and so holds no surface.
constexpr int EmptyMode()
{
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        if (kViewModes[mode].kind == ViewModeKind::Nothing) {
            return mode;
        }
    }
    return -1;
}
constexpr int kEmptyMode = EmptyMode();
static_assert(kEmptyMode >= 0, "a mode that draws nothing");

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

// The application's threads, as it hands them to its windows.
CWorkerPool& Pool()
{
    static CWorkerPool pool;
    return pool;
}

// A shown 1920 x 1080 window on the map in mode 12: a 12004 x 12004 map surface. It goes before
// the application object does.
std::unique_ptr<CMapWnd> window;

CMapWnd& Window()
{
    if (!window) {
        window = std::make_unique<CMapWnd>();
        window->SetWorkerPool(&Pool());
        window->AttachMap(&Grid());
        window->SetViewMode(kLargeMode);
        window->show();
        window->resize(kFrameWidth, kFrameHeight);
        QApplication::processEvents();
    }
    return *window;
}

void PaintPending(CMapWnd& wnd)
{
    while (wnd.IsDirty()) {
        QApplication::processEvents();
    }
}

double Megabytes(double bytes)
{
    return bytes / (1024 * 1024);
}

// Peak memory of a window in mode 12, beyond what the process held before it. The peak only
// grows, so this runs first, before any other benchmark has made the window.
void BM_WindowPeakMemory(benchmark::State& state)
{
    if (window) {
        state.SkipWithError("the window exists already: the growth would read 0");
        return;
    }
    for (auto _ : state) {
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        const double before = usage.ru_maxrss / 1024.0;
        CMapWnd& wnd = Window();
        wnd.viewport()->repaint();
        getrusage(RUSAGE_SELF, &usage);
        const CMemCanvas& map = wnd.GetRenderer().GetMapSurface();
        const double surface =
            Megabytes(static_cast<double>(map.GetWidth()) * map.GetHeight() * sizeof(Pixel));
        state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
        state.counters["growth_MB"] = usage.ru_maxrss / 1024.0 - before;
        state.counters["surface_MB"] = surface;
        state.counters["limit_MB"] = surface + 150;
    }
}
BENCHMARK(BM_WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A mode switch as the user makes one, into a fresh surface: the empty mode has let the last one
// go (or, for the empty mode itself, the large mode has made the largest one, which the switch
// lets go).
void BM_ModeSwitch(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    CMapWnd& wnd = Window();
    for (auto _ : state) {
        state.PauseTiming();
        wnd.SetViewMode(mode == kEmptyMode ? kLargeMode : kEmptyMode);
        PaintPending(wnd);
        state.ResumeTiming();
        wnd.SetViewMode(mode);
        PaintPending(wnd);
    }
    // Untimed: the other window benchmarks expect mode 12.
    wnd.SetViewMode(kLargeMode);
    PaintPending(wnd);
}

// A frame composed again and painted: the end-of-scroll message recomposes at the same position,
// so the scroll bar itself has nothing to repaint.
void BM_ComposeAndPaint(benchmark::State& state)
{
    CMapWnd& wnd = Window();
    QWidget* client = wnd.viewport();
    for (auto _ : state) {
        wnd.OnVScroll(ScrollCode::EndScroll);
        client->repaint();
    }
    state.counters["client"] = client->width() * client->height();
}

// The floor: the frame's bytes copied once, row by row, out of a surface as wide as the map's.
void BM_CopyFrameRows(benchmark::State& state)
{
    const std::size_t stride =
        static_cast<std::size_t>(GetMapSurfaceSize(kLargeMode, &Grid()).width);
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
    CMapWnd& wnd = Window();
    int step = 0;
    for (auto _ : state) {
        wnd.OnVScroll(++step % 2 ? ScrollCode::LineDown : ScrollCode::LineUp);
        wnd.repaint();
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

const bool kModeSwitches = [] {
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        benchmark::RegisterBenchmark("BM_ModeSwitch", BM_ModeSwitch)
            ->Arg(mode)
            ->ArgName("mode")
            ->Unit(benchmark::kMillisecond);
        RegisterTime("mode switch 1000x1000 to " + std::to_string(mode) + " \"" +
                         kViewModes[mode].menuText + "\", fresh surface, to the frame",
                     "BM_ModeSwitch/mode:" + std::to_string(mode), 100);
    }
    return true;
}();

BENCHMARK(BM_ComposeAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFrameRows)->Unit(benchmark::kMillisecond);

const bool kRatios = [] {
    RegisterCounter("window peak memory growth, mode 12 (limit: surface + 150 MB)",
                    "BM_WindowPeakMemory/iterations:1", "growth_MB", "limit_MB", "MB");
    RegisterRatio("compose and paint 1920x1080 / copy its rows", "BM_ComposeAndPaint",
                  "BM_CopyFrameRows", 2.0);
    RegisterRatio("scroll step, bar included / copy its rows", "BM_ScrollStep", "BM_CopyFrameRows",
                  0);
    return true;
}();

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
        CMapWnd* wnd = app.GetMainFrame()->GetActiveView()->GetMapWnd();
        PaintPending(*wnd);
        state.PauseTiming();
        app.GetMainFrame()->hide(); // as Exit does, before the windows go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->ArgName("map")->Unit(benchmark::kMillisecond);

const bool kStartUpRatio = [] {
    RegisterRatio("start-up with a 1000x1000 map / without", "BM_StartUp/map:1", "BM_StartUp/map:0",
                  2.0);
    return true;
}();

QtMessageHandler standardMessages = nullptr;

// The offscreen platform warns once per shown top-level window that it cannot pass on size hints;
// it has none to pass, and a few hundred such lines bury the results.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints"))) {
        standardMessages(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder and says so when there is none; the bench's own will do.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", BenchFolder().c_str());
    }
    standardMessages = qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    window.reset();
    return 0;
}
