// The map window on a million-cell map: the memory a window holds in mode 12 and four windows in
// four modes; mode switches, zoom steps and a page of scrolling, from the command to the painted
// frame; painting one frame from the tiles at hand against copying the same bytes row by row;
// and the start-up.

#include "BenchFolder.h"
#include "MapFileWriter.h"
#include "MapPatterns.h"
#include "RatioReporter.h"
#include "app/MainFrame.h"
#include "app/VellumApp.h"
#include "map/MapGrid.h"
#include "render/ViewModes.h"
#include "render/ZoomSteps.h"
#include "ui/MapWnd.h"
#include "ui/OverviewPanel.h"
#include "ui/VellumView.h"
#include "util/WorkerPool.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr int kLargeMode = 12;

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

// What the process holds in memory now.
double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return Megabytes(static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)));
}

// The limit a window's memory is held to: 64 MB and four times the bytes of its client area.
double WindowLimitMegabytes(const CMapWnd& wnd)
{
    const QSize client = wnd.viewport()->size();
    return 64 +
           4 * Megabytes(static_cast<double>(client.width()) * client.height() * sizeof(Pixel));
}

// A window in Square (Big) scrolled to the far corner of the million-cell map, beyond what the
// process held before it: the tiles in view and the ones kept, never the 576 MB picture.
void BM_WindowMemory(benchmark::State& state)
{
    if (window) {
        state.SkipWithError("the window exists already: the growth would read 0");
        return;
    }
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        CMapWnd& wnd = Window();
        wnd.OnHScroll(ScrollCode::Bottom);
        wnd.OnVScroll(ScrollCode::Bottom);
        PaintPending(wnd);
        state.counters["growth_MB"] = ResidentMegabytes() - before;
        state.counters["limit_MB"] = WindowLimitMegabytes(wnd);
        wnd.OnHScroll(ScrollCode::Top);
        wnd.OnVScroll(ScrollCode::Top);
        PaintPending(wnd);
    }
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Four windows of the size of the frame on the map, in four modes, each scrolled to its middle:
// the whole program's memory with all of them painted.
void BM_FourWindowsMemory(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<CMapWnd>> windows;
        for (int mode : {12, 8, 10, 13}) {
            windows.push_back(std::make_unique<CMapWnd>());
            CMapWnd& wnd = *windows.back();
            wnd.SetWorkerPool(&Pool());
            wnd.AttachMap(&Grid());
            wnd.SetViewMode(mode);
            wnd.show();
            wnd.resize(kFrameWidth, kFrameHeight);
            QApplication::processEvents();
            wnd.OnHScroll(ScrollCode::ThumbTrack, wnd.GetHorizontalModel().GetMaxPos() / 2);
            wnd.OnVScroll(ScrollCode::ThumbTrack, wnd.GetVerticalModel().GetMaxPos() / 2);
            PaintPending(wnd);
        }
        state.counters["resident_MB"] = ResidentMegabytes();
        state.counters["limit_MB"] = 400;
    }
}
BENCHMARK(BM_FourWindowsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Times of a few runs of one step, command to painted frame: their median and the worst, in
// milliseconds, as counters.
constexpr int kStepRuns = 5;

template <typename Prepare, typename Step>
void TimeSteps(benchmark::State& state, Prepare prepare, Step step)
{
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["limit_ms"] = 16;
}

// A mode switch as the user makes one, from the large mode (or, for the large mode, from 2x2).
void BM_ModeSwitch(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    CMapWnd& wnd = Window();
    const int from = mode == kLargeMode ? 1 : kLargeMode;
    TimeSteps(
        state,
        [&] {
            wnd.SetViewMode(from);
            PaintPending(wnd);
        },
        [&] {
            wnd.SetViewMode(mode);
            PaintPending(wnd);
        });
    // Untimed: the other window benchmarks expect mode 12.
    wnd.SetViewMode(kLargeMode);
    PaintPending(wnd);
}

// A zoom step about the middle of the window, in the mode's family, larger (range(1) = 1) or
// smaller (-1), from the middle of the map.
void BM_ZoomStep(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const int steps = static_cast<int>(state.range(1));
    CMapWnd& wnd = Window();
    TimeSteps(
        state,
        [&] {
            wnd.SetViewMode(mode);
            wnd.OnHScroll(ScrollCode::ThumbTrack, wnd.GetHorizontalModel().GetMaxPos() / 2);
            wnd.OnVScroll(ScrollCode::ThumbTrack, wnd.GetVerticalModel().GetMaxPos() / 2);
            PaintPending(wnd);
        },
        [&] {
            wnd.ZoomAtCentre(steps);
            PaintPending(wnd);
        });
    wnd.SetViewMode(kLargeMode);
    PaintPending(wnd);
}

// One page down in Square (Big), from the top to the bottom of the map: every page shows tiles
// not drawn before.
void BM_ScrollPage(benchmark::State& state)
{
    CMapWnd& wnd = Window();
    TimeSteps(
        state,
        [&] {
            if (wnd.GetVerticalModel().GetPos() >= wnd.GetVerticalModel().GetMaxPos()) {
                wnd.OnVScroll(ScrollCode::Top);
                PaintPending(wnd);
            }
        },
        [&] {
            wnd.OnVScroll(ScrollCode::PageDown);
            PaintPending(wnd);
        });
    state.counters["limit_ms"] = 8;
    wnd.OnVScroll(ScrollCode::Top);
    PaintPending(wnd);
}

// A scale step past the family's end in Square (Big): magnified, and back, about the middle.
void BM_ScaleStep(benchmark::State& state)
{
    const int steps = static_cast<int>(state.range(0));
    CMapWnd& wnd = Window();
    TimeSteps(
        state,
        [&] {
            wnd.SetViewMode(kLargeMode);
            wnd.SetScale(steps > 0 ? CDisplayScale() : CDisplayScale::Magnified(2),
                         QPoint(wnd.viewport()->width() / 2, wnd.viewport()->height() / 2));
            PaintPending(wnd);
        },
        [&] {
            wnd.ZoomAtCentre(steps);
            PaintPending(wnd);
        });
    wnd.NormalSize();
    PaintPending(wnd);
}

// Fit to Window from Square (Big): the whole map, the smallest mode reduced, to the frame.
void BM_FitToWindow(benchmark::State& state)
{
    CMapWnd& wnd = Window();
    TimeSteps(
        state,
        [&] {
            wnd.NormalSize();
            wnd.SetViewMode(kLargeMode);
            PaintPending(wnd);
        },
        [&] {
            wnd.FitToWindow();
            PaintPending(wnd);
        });
    wnd.NormalSize();
    wnd.SetViewMode(kLargeMode);
    PaintPending(wnd);
}

// The overview of the window's map, once drawn, after the window scrolled a page: the outline
// moves, the reduced picture stays.
void BM_OverviewAfterScroll(benchmark::State& state)
{
    CMapWnd& wnd = Window();
    COverviewPanel panel;
    panel.resize(240, 180);
    panel.show();
    panel.SetMapWindow(&wnd);
    panel.repaint();
    TimeSteps(
        state,
        [&] {
            wnd.OnVScroll(wnd.GetVerticalModel().GetPos() >= wnd.GetVerticalModel().GetMaxPos()
                              ? ScrollCode::Top
                              : ScrollCode::PageDown);
            PaintPending(wnd);
        },
        [&] { panel.repaint(); });
    state.counters["limit_ms"] = 4;
    wnd.OnVScroll(ScrollCode::Top);
    PaintPending(wnd);
}

// A frame painted again from the tiles at hand: the end-of-scroll message repaints at the same
// position, so the scroll bar itself has nothing to repaint.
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

// The floor: the frame's bytes copied once, row by row, out of a picture as wide as the map's.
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

std::string Quoted(int mode)
{
    return std::to_string(mode) + " \"" + kViewModes[mode].menuText + "\"";
}

void RegisterStep(const std::string& title, const std::string& name)
{
    RegisterCounter(title + ", median", name, "median_ms", "limit_ms", "ms");
    RegisterCounter(title + ", worst", name, "worst_ms", "limit_ms", "ms");
}

const bool kSteps = [] {
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        benchmark::RegisterBenchmark("BM_ModeSwitch", BM_ModeSwitch)
            ->Arg(mode)
            ->ArgName("mode")
            ->Iterations(kStepRuns)
            ->Unit(benchmark::kMillisecond);
        RegisterStep("mode switch 1000x1000 to " + Quoted(mode) + ", to the frame",
                     "BM_ModeSwitch/mode:" + std::to_string(mode) +
                         "/iterations:" + std::to_string(kStepRuns));
        for (int steps : {1, -1}) {
            if (!ZoomStep(mode, steps)) {
                continue;
            }
            benchmark::RegisterBenchmark("BM_ZoomStep", BM_ZoomStep)
                ->Args({mode, steps})
                ->ArgNames({"mode", "steps"})
                ->Iterations(kStepRuns)
                ->Unit(benchmark::kMillisecond);
            RegisterStep("zoom " + std::string(steps > 0 ? "in" : "out") + " from " + Quoted(mode) +
                             ", to the frame",
                         "BM_ZoomStep/mode:" + std::to_string(mode) + "/steps:" +
                             std::to_string(steps) + "/iterations:" + std::to_string(kStepRuns));
        }
    }
    return true;
}();

BENCHMARK(BM_ScrollPage)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleStep)
    ->Arg(1)
    ->Arg(-1)
    ->ArgName("steps")
    ->Iterations(kStepRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitToWindow)->Iterations(kStepRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewAfterScroll)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFrameRows)->Unit(benchmark::kMillisecond);

const bool kRatios = [] {
    RegisterCounter("window memory, mode 12 at the far corner (limit: 64 MB + 4 client areas)",
                    "BM_WindowMemory/iterations:1", "growth_MB", "limit_MB", "MB");
    RegisterCounter("four windows in four modes, whole program",
                    "BM_FourWindowsMemory/iterations:1", "resident_MB", "limit_MB", "MB");
    RegisterStep("page down in mode 12, to the frame", "BM_ScrollPage/iterations:20");
    RegisterStep("scale step 100 % -> 200 % in mode 12, to the frame",
                 "BM_ScaleStep/steps:1/iterations:" + std::to_string(kStepRuns));
    RegisterStep("scale step 200 % -> 100 % in mode 12, to the frame",
                 "BM_ScaleStep/steps:-1/iterations:" + std::to_string(kStepRuns));
    RegisterStep("Fit to Window from mode 12, to the frame",
                 "BM_FitToWindow/iterations:" + std::to_string(kStepRuns));
    RegisterStep("overview after a page of scrolling, painted",
                 "BM_OverviewAfterScroll/iterations:20");
    RegisterRatio("compose and paint 1920x1080 / copy its rows", "BM_ComposeAndPaint",
                  "BM_CopyFrameRows", 1.5);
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
    // The windows read and save settings (the recent maps, the window's place): the bench's own,
    // so that a run neither starts from the user's nor leaves its maps in the user's list.
    qputenv("XDG_CONFIG_HOME", (BenchFolder() + "/config").c_str());
    standardMessages = qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    window.reset();
    return 0;
}
