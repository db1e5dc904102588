/*
 * Runs posted jobs on a few threads fed from one queue. Post adds a job and starts the threads if
 * there are none; a worker takes the oldest job, runs it unlocked and counts it off, and a count
 * of zero wakes WaitIdle. One mutex guards the queue, the count, the thread list and the stop
 * flag.
 */
#include "engine/core/WorkerQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

class Pool {
public:
    ~Pool() { Stop(); }

    void Post(std::function<void()> job) {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        // Covers queued and running jobs alike: it drops when a job has ended, not when a worker
        // takes it.
        ++pending;
        if (workers.empty()) {
            stopping = false;
            for (int i = 0; i < WorkerQueue::kWorkers; ++i)
                workers.emplace_back([this] { Work(); });
        }
        wake.notify_one();
    }

    int Pending() {
        std::lock_guard lock(mutex);
        return pending;
    }

    bool WaitIdle(int maxWaitMs) {
        std::unique_lock lock(mutex);
        return idle.wait_for(lock, std::chrono::milliseconds(maxWaitMs), [this] { return pending == 0; });
    }

    void Stop() {
        std::vector<std::thread> joined;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // The emptied list tells the next Post to start new threads. Joining waits until the
            // lock is released, since workers need it to finish.
            joined.swap(workers);
        }
        wake.notify_all();
        for (auto& worker : joined)
            worker.join();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                // The stop flag alone does not end a worker: it leaves only once the queue is
                // empty, so queued jobs still run.
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // An exception leaving the thread would end the process, and the count below must drop
            // even for a failed job.
            try {
                if (job)
                    job();
            } catch (...) {
            }
            std::lock_guard lock(mutex);
            if (--pending == 0)
                idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> workers;
    int pending = 0;
    bool stopping = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

void WorkerQueue::Post(std::function<void()> job) {
    ThePool().Post(std::move(job));
}

int WorkerQueue::Pending() {
    return ThePool().Pending();
}

bool WorkerQueue::WaitIdle(int maxWaitMs) {
    return ThePool().WaitIdle(maxWaitMs);
}

void WorkerQueue::Shutdown() {
    ThePool().Stop();
}

} // namespace engine
