#include "util/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPoolTest, RunsEveryJobExactlyOnce)
{
    for (unsigned threads : {1u, 2u, 15u}) {
        CWorkerPool pool(threads);
        for (std::size_t count : {0u, 1u, 7u, 1000u}) {
            std::vector<std::atomic<int>> runs(count);
            pool.Run(count, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(runs[i], 1) << threads << " threads, job " << i << " of " << count;
            }
        }
    }
}

TEST(WorkerPoolTest, OneThreadRunsInOrderOnTheCaller)
{
    CWorkerPool pool(1);
    std::vector<std::size_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    pool.Run(5, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(WorkerPoolTest, SharesJobsAmongThreads)
{
    CWorkerPool pool(4);
    std::atomic<int> waiting{0};
    std::atomic<bool> met{false};
    // Four jobs that each wait for all four to be running at once finish only in parallel.
    pool.Run(4, [&](std::size_t) {
        ++waiting;
        for (int spin = 0; spin < 20000000 && waiting < 4; ++spin) {
            std::this_thread::yield();
        }
        if (waiting == 4) {
            met = true;
        }
    });
    EXPECT_TRUE(met);
}

TEST(WorkerPoolTest, RethrowsTheFirstFailureAndStaysUsable)
{
    CWorkerPool pool(8);
    EXPECT_THROW(pool.Run(100,
                          [](std::size_t i) {
                              if (i == 3) {
                                  throw std::runtime_error("job 3");
                              }
                          }),
                 std::runtime_error);
    std::atomic<int> runs{0};
    pool.Run(50, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs, 50);
}

TEST(WorkerPoolTest, NestedRunOnTheSamePoolRunsInline)
{
    CWorkerPool pool(4);
    std::atomic<int> inner{0};
    pool.Run(8, [&](std::size_t) { pool.Run(3, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner, 24);
}

// The process's address space in KiB, as a limit on it (ulimit -v) counts it.
long AddressSpaceKib()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmSize:" && status >> value) {
            return value;
        }
    }
    return -1;
}

// Every thread's whole stack counts against such a limit: at the usual 8 MB, fifteen idle
// workers took over 100 MB of it and starved the rest of the program.
TEST(WorkerPoolTest, ThreadsCostLittleAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves its own memory for every thread";
#endif
    CWorkerPool pool(15);
    const long before = AddressSpaceKib();
    std::atomic<int> runs{0};
    pool.Run(100, [&](std::size_t) { ++runs; });
    const long grown = AddressSpaceKib() - before;
    EXPECT_EQ(runs, 100);
    EXPECT_LT(grown, 14 * 2048) << "KiB for 14 workers";
}

} // namespace
