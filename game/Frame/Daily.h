#pragma once
// The two housekeeping timers: the day-change check (1 s after creation, then every
// 100 s) and the cache clearing (300 s after it is started, then every 300 s). The
// timers tick on their own threads; the bodies run on the main thread, through the
// main-thread queue, so they never race the game's use of the store and the context.

#include "engine/core/Timer.h"

#include <chrono>
#include <functional>
#include <memory>

class Daily {
public:
    // The timers run on `clock` (the steady clock when none is given).
    explicit Daily(std::shared_ptr<engine::TimerClock> clock = nullptr);
    // Starts the cache-clearing timer (once); `clear` is the clearing itself, run on the
    // main thread at every tick.
    void ClearCache(std::function<void()> clear);

    // The day-change rule for a given today (local midnight). Main thread.
    static void CheckDay(std::chrono::sys_days today);

private:
    std::shared_ptr<engine::TimerClock> clock;
    std::unique_ptr<engine::Timer> timer;
    std::unique_ptr<engine::Timer> cacheTimer;
};
