#include "BandRuns.h"

#include "util/WorkerPool.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kRunsPerThread = 4;

} // namespace

void PaintInRuns(CWorkerPool* pool, int count, const std::function<void(int first, int end)>& paint)
{
    if (count <= 0) {
        return;
    }
    const long long wanted =
        pool ? static_cast<long long>(pool->GetThreadCount()) * kRunsPerThread : 1;
    const int runs = static_cast<int>(std::min<long long>(count, wanted));
    if (runs == 1) {
        paint(0, count);
        return;
    }
    auto edge = [&](std::size_t k) {
        return static_cast<int>(static_cast<long long>(count) * static_cast<long long>(k) / runs);
    };
    pool->Run(static_cast<std::size_t>(runs), [&](std::size_t k) { paint(edge(k), edge(k + 1)); });
}
