#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <vector>

// A fixed number of threads that share out numbered jobs, for work that splits into independent
// pieces (bands of a picture). The calling thread takes part, so a pool of one runs every job in
// order on the caller. The threads start at the first Run that can use them; threads the system
// refuses (a tight address-space limit) leave a smaller pool, never a failure. Jobs keep their
// data on the heap: the threads have small stacks, since a limit on address space (ulimit -v)
// counts every thread's whole stack.
//
// The owner hands the pool to whatever splits work (a renderer, an encoder); nothing reaches it
// otherwise.
class CWorkerPool
{
public:
    // The machine's hardware threads, at least 1.
    static unsigned DefaultThreadCount();

    explicit CWorkerPool(unsigned threadCount = DefaultThreadCount());
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    // How many threads Run may use, the caller included.
    unsigned GetThreadCount() const { return m_threadCount; }

    // Runs job(0) .. job(count - 1), each once, in no fixed order, and returns when all have
    // finished. After a job throws, jobs not yet started are skipped and the first exception is
    // rethrown here. A job that calls Run on the same pool runs that inner work itself, in order.
    void Run(std::size_t count, const std::function<void(std::size_t)>& job);

private:
    struct Batch;

    void StartThreads();
    static void* ThreadMain(void* pool);
    void WorkerLoop();
    // Waits a little, without sleeping, for done() to hold; the caller then checks under the
    // lock as ever, so giving up early is harmless.
    template <typename Done> static void SpinUntil(Done done);
    void Work(Batch& batch);

    const unsigned m_threadCount;
    std::mutex m_runMutex; // one Run at a time
    std::mutex m_mutex;    // guards everything below
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::vector<pthread_t> m_threads;
    bool m_started = false;
    bool m_stopping = false;
    unsigned long m_generation = 0;            // counts batches, so a worker takes each one once
    std::atomic<unsigned long> m_published{0}; // m_generation, for workers that spin
    std::atomic<unsigned> m_workersDone{0}; // workers through the current batch; set under the lock
    Batch* m_batch = nullptr;
};
