// The legend's count of a million cells: one pass, for maps of thousands of distinct values, small
// ones and ones beyond 16 bits.

#include "RatioReporter.h"
#include "map/MapGrid.h"
#include "map/ValueSearch.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int kSide = 1000;

// range(0): 0 for values below 4096, 1 for thousands of values beyond 16 bits.
const CMapGrid& Grid(bool large)
{
    static CMapGrid grids[2];
    CMapGrid& grid = grids[large ? 1 : 0];
    if (!grid.HasCells()) {
        if (!grid.Allocate(kSide, kSide)) {
            std::abort();
        }
        std::mt19937 random(large ? 8 : 7);
        for (int y = 0; y < kSide; ++y) {
            MapCell* row = grid.GetRowForWriting(y);
            for (int x = 0; x < kSide; ++x) {
                row[x].value = large ? 70000 + 977 * (random() % 5000) : random() % 4096;
            }
        }
    }
    return grid;
}

void BM_CountValues(benchmark::State& state)
{
    const CMapGrid& grid = Grid(state.range(0) != 0);
    std::size_t distinct = 0;
    for (auto _ : state) {
        distinct = CountValues(grid).size();
        benchmark::DoNotOptimize(distinct);
    }
    state.counters["distinct"] = static_cast<double>(distinct);
}
BENCHMARK(BM_CountValues)->Arg(0)->Arg(1)->ArgName("beyond16bits")->Unit(benchmark::kMillisecond);

const bool kTargets = [] {
    RegisterTime("legend: count 1000x1000 cells of 4096 values", "BM_CountValues/beyond16bits:0",
                 5);
    RegisterTime("legend: count 1000x1000 cells of 5000 values beyond 16 bits",
                 "BM_CountValues/beyond16bits:1", 5);
    return true;
}();

} // namespace
