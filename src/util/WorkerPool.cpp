#include "WorkerPool.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Enough for the painters and the encoder, whose buffers are on the heap; the sanitizers' larger
// frames included.
constexpr std::size_t kWorkerStackBytes = 1024 * 1024;

// How long a worker that has finished a batch looks for the next one before it sleeps. Work
// often comes in quick succession (the bands of one render, then their encoding, or renders
// back to back); waking a sleeping thread costs tens of microseconds each.
constexpr std::chrono::microseconds kSpinTime{200};

// The pool whose job this thread is running, so that a nested Run does not wait on itself.
thread_local const CWorkerPool* t_runningPool = nullptr;

class RunningPoolScope
{
public:
    explicit RunningPoolScope(const CWorkerPool* pool) : m_previous(t_runningPool)
    {
        t_runningPool = pool;
    }
    ~RunningPoolScope() { t_runningPool = m_previous; }
    RunningPoolScope(const RunningPoolScope&) = delete;
    RunningPoolScope& operator=(const RunningPoolScope&) = delete;

private:
    const CWorkerPool* m_previous;
};

} // namespace

struct CWorkerPool::Batch
{
    const std::function<void(std::size_t)>* job;
    std::size_t count;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;
};

unsigned CWorkerPool::DefaultThreadCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

CWorkerPool::CWorkerPool(unsigned threadCount) : m_threadCount(threadCount > 0 ? threadCount : 1)
{
}

CWorkerPool::~CWorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_published.fetch_add(1, std::memory_order_release); // ends any spin
    }
    m_wake.notify_all();
    for (const pthread_t thread : m_threads) {
        ::pthread_join(thread, nullptr);
    }
}

void* CWorkerPool::ThreadMain(void* pool)
{
    static_cast<CWorkerPool*>(pool)->WorkerLoop();
    return nullptr;
}

void CWorkerPool::StartThreads()
{
    m_started = true;
    m_threads.reserve(m_threadCount - 1);
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) {
        return; // the caller alone runs the jobs
    }
    ::pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
    for (unsigned i = 1; i < m_threadCount; ++i) {
        pthread_t thread;
        if (::pthread_create(&thread, &attributes, &CWorkerPool::ThreadMain, this) != 0) {
            break; // the threads started so far will do
        }
        m_threads.push_back(thread);
    }
    ::pthread_attr_destroy(&attributes);
}

template <typename Done> void CWorkerPool::SpinUntil(Done done)
{
    const auto until = std::chrono::steady_clock::now() + kSpinTime;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done()) {
                return;
            }
        }
        if (std::chrono::steady_clock::now() >= until) {
            return;
        }
        std::this_thread::yield();
    }
}

void CWorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& job)
{
    if (count == 0) {
        return;
    }
    if (t_runningPool == this || count == 1 || m_threadCount == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }

    std::lock_guard<std::mutex> runLock(m_runMutex);
    if (!m_started) {
        StartThreads();
    }
    Batch batch;
    batch.job = &job;
    batch.count = count;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_batch = &batch;
        m_workersDone = 0;
        ++m_generation;
        m_published.store(m_generation, std::memory_order_release);
    }
    m_wake.notify_all();
    Work(batch);
    SpinUntil([&] { return m_workersDone.load(std::memory_order_acquire) == m_threads.size(); });
    {
        // Every worker must be through the batch before it goes out of scope.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [&] { return m_workersDone == m_threads.size(); });
        m_batch = nullptr;
    }
    if (batch.error) {
        std::rethrow_exception(batch.error);
    }
}

void CWorkerPool::WorkerLoop()
{
    unsigned long seen = 0;
    for (;;) {
        SpinUntil([&] { return m_published.load(std::memory_order_acquire) != seen; });
        Batch* batch = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping) {
                return;
            }
            seen = m_generation;
            batch = m_batch;
        }
        Work(*batch);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_workersDone;
        }
        m_finished.notify_one();
    }
}

void CWorkerPool::Work(Batch& batch)
{
    const RunningPoolScope scope(this);
    for (;;) {
        const std::size_t index = batch.next.fetch_add(1, std::memory_order_relaxed);
        if (index >= batch.count || batch.failed.load(std::memory_order_relaxed)) {
            return;
        }
        try {
            (*batch.job)(index);
        } catch (...) {
            std::lock_guard<std::mutex> lock(batch.errorMutex);
            if (!batch.error) {
                batch.error = std::current_exception();
            }
            batch.failed = true;
        }
    }
}
