#pragma once
// Background threads for work that must not hold up a frame, such as decoding and
// encoding pictures. Jobs start in the order they were posted, on whichever worker is
// free. A job never touches the scene, the renderer or anything else of the main thread:
// it hands its result back through state it shares with the code that waits for it
// (for example a routine that waits until a flag the job sets).

#include <functional>

namespace engine {

class WorkerQueue {
public:
    static constexpr int kWorkers = 2;

    // Starts the workers on first use. An exception that leaves a job is swallowed.
    static void Post(std::function<void()> job);
    // Jobs posted and not yet finished.
    static int Pending();
    // Waits up to maxWaitMs of real time for every posted job to finish (returning at once
    // when none is pending); true when none is left. Headless runs call it each frame, as
    // they give transfers real time, so simulated frames give the workers real time too.
    static bool WaitIdle(int maxWaitMs);
    // Runs what is queued, waits for the jobs under way and stops the workers; the next
    // Post starts them again.
    static void Shutdown();
};

} // namespace engine
