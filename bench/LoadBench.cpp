// Loading a million-cell map against reading the same file's bytes with one system call.

#include "BenchFolder.h"
#include "MapFileWriter.h"
#include "MapPatterns.h"
#include "RatioReporter.h"
#include "map/MapGrid.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// One map file per cell width, written on first use.
const std::string& MapFile(int bytesPerCell)
{
    // Indexed by the width itself, so slot 0 stays unused and a width above 4 would be out of
    // bounds.
    static std::string paths[5];
    std::string& path = paths[bytesPerCell];
    if (path.empty()) {
        MapFileHeader header;
        header.width = 1000;
        header.height = 1000;
        header.bytesPerCell = bytesPerCell;
        // The largest value that fits the width: 1 byte gives (1 << 8) - 1 = 255. Four bytes need
        // their own case, since shifting a 32-bit value by 32 is undefined.
        const std::uint32_t max = bytesPerCell == 4 ? 0xFFFFFFFFu : (1u << (8 * bytesPerCell)) - 1;
        path = BenchFolder() + "/random" + std::to_string(bytesPerCell) + ".map";
        if (!WriteMapFile(path, EncodeMapFile(header, MakeMapCells(MapPattern::Random, 1000, 1000,
                                                                   max, 42)))) {
            std::abort();
        }
    }
    return path;
}

void BM_LoadMap(benchmark::State& state)
{
    const std::string& path = MapFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new grid for each pass, so that no load finds cells from the one before; destroying it
        // is timed too.
        CMapGrid grid;
        if (!grid.Load(path)) {
            state.SkipWithError("the map did not load");
        }
        benchmark::DoNotOptimize(grid.GetCell(999, 999).value);
    }
}

// The floor: open, one read() of the whole file into a fresh block, close.
void BM_ReadWholeFile(benchmark::State& state)
{
    const std::string& path = MapFile(static_cast<int>(state.range(0)));
    // Must match the file's length, or the read comes up short: 4 bytes per cell make 32 + 4000000
    // = 4000032.
    const std::size_t size = 32 + 1000000 * static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        // new char[] leaves the block uninitialised, where make_unique would clear it and add a
        // second pass over the bytes to the floor.
        std::unique_ptr<char[]> bytes(new char[size]);
        const int fd = ::open(path.c_str(), O_RDONLY);
        const ssize_t got = ::read(fd, bytes.get(), size);
        ::close(fd);
        // A failed open ends here as well: read on descriptor -1 returns -1.
        if (got != static_cast<ssize_t>(size)) {
            state.SkipWithError("short read");
        }
        benchmark::DoNotOptimize(bytes[size - 1]);
    }
}

BENCHMARK(BM_LoadMap)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWholeFile)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

const bool kRatios = [] {
    RegisterRatio("load 1000x1000, 1 byte per cell / one read", "BM_LoadMap/1",
                  "BM_ReadWholeFile/1", 0);
    RegisterRatio("load 1000x1000, 4 bytes per cell / one read", "BM_LoadMap/4",
                  "BM_ReadWholeFile/4", 3.0);
    return true;
}();

} // namespace
