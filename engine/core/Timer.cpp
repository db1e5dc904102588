/*
 * Runs a callback on a thread of its own at fixed points in time, leaving the waiting to a clock
 * object. The constructor sets the first deadline and starts the thread; Run then waits, ticks and
 * moves the deadline on until the destructor raises the stop flag. The mutex guards that flag and
 * is released during waits and ticks.
 */
#include "engine/core/Timer.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {
namespace {

class SteadyClock : public TimerClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    bool WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                   const std::function<bool()>& stopping) override {
        return wake.wait_until(lock, deadline, stopping);
    }
};

} // namespace

std::shared_ptr<TimerClock> TimerClock::Steady() {
    static const auto steady = std::make_shared<SteadyClock>();
    return steady;
}

bool ManualClock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                            TimePoint deadline, const std::function<bool()>& stopping) {
    // The clock moves without notice: look again every millisecond of real time.
    while (!stopping()) {
        if (Now() >= deadline)
            return false;
        wake.wait_for(lock, std::chrono::milliseconds(1));
    }
    return true;
}

Timer::Timer(Duration due, Duration period, std::function<void()> tick,
             std::shared_ptr<TimerClock> clockToUse)
    : tickBody(std::move(tick)), clock(clockToUse ? std::move(clockToUse) : TimerClock::Steady()) {
    // The first tick is due from now, not from whenever the thread gets going.
    const auto first = clock->Now() + due;
    thread = std::thread([this, first, period] { Run(first, period); });
}

Timer::~Timer() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the thread cannot miss it between testing the flag and falling
        // asleep.
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void Timer::Run(TimerClock::TimePoint next, Duration period) {
    std::unique_lock lock(mutex);
    const std::function<bool()> stop = [this] { return stopping; };
    for (;;) {
        if (clock->WaitUntil(wake, lock, next, stop))
            return;
        // A tick runs unlocked, so the destructor can raise the flag meanwhile; the next wait sees
        // it.
        lock.unlock();
        try {
            if (tickBody)
                tickBody();
        } catch (const std::exception& error) {
            // A failing tick must not end the timer or the process.
            Log::Error(std::string("timer tick failed: ") + error.what());
        }
        lock.lock();
        // Counted from the deadline, not from the tick's end, so delays do not add up: with a
        // period of 10 ms, a tick due at 20 that ends at 35 is followed at once by the one due at
        // 30.
        next += period;
    }
}

} // namespace engine
