#include "render/BandRuns.h"

#include "util/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct RunsCase
{
    unsigned threads; // 0: no pool
    int count;
    std::size_t scratchBytes;
    int minRuns, maxRuns;
};

// The runs cover every piece once, in neighbouring ranges; how many there are follows the pool,
// the pieces and what each run needs for itself: together at most 64 MB, unless one alone needs
// more.
TEST(BandRuns, CoverEveryPieceOnceWithinTheScratchBudget)
{
    constexpr std::size_t kMB = 1024 * 1024;
    const RunsCase cases[] = {
        {0, 1000, 1 * kMB, 1, 1},   // no pool: one run on the caller
        {1, 1000, 1 * kMB, 1, 4},   // a pool of one still runs in order
        {4, 1000, 1 * kMB, 2, 16},  // a few runs per thread
        {64, 3, 1 * kMB, 1, 3},     // never more runs than pieces
        {15, 24, 64 * kMB, 1, 1},   // a million-pixel-wide band: one run, as without a pool
        {15, 1000, 16 * kMB, 2, 4}, // the budget caps the runs
        {15, 1000, 0, 2, 60},       // no scratch, no cap
        {15, 0, 1 * kMB, 0, 0},     // nothing to paint
    };
    for (const RunsCase& c : cases) {
        CWorkerPool pool(std::max(1u, c.threads));
        std::mutex mutex;
        std::vector<std::pair<int, int>> runs;
        PaintInRuns(c.threads ? &pool : nullptr, c.count, c.scratchBytes, [&](int first, int end) {
            const std::lock_guard<std::mutex> lock(mutex);
            runs.emplace_back(first, end);
        });
        std::sort(runs.begin(), runs.end());
        const int n = static_cast<int>(runs.size());
        EXPECT_GE(n, c.minRuns) << c.threads << " threads, " << c.count << " pieces";
        EXPECT_LE(n, c.maxRuns) << c.threads << " threads, " << c.count << " pieces";
        int next = 0;
        for (const auto& [first, end] : runs) {
            EXPECT_EQ(first, next);
            EXPECT_LT(first, end);
            next = end;
        }
        EXPECT_EQ(next, c.count);
    }
}

} // namespace
