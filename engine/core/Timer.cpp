#include "engine/core/Timer.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

Timer::Timer(Duration due, Duration period, std::function<void()> tick) : tickBody(std::move(tick)) {
    thread = std::thread([this, due, period] { Run(due, period); });
}

Timer::~Timer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void Timer::Run(Duration due, Duration period) {
    auto next = std::chrono::steady_clock::now() + due;
    std::unique_lock lock(mutex);
    for (;;) {
        if (wake.wait_until(lock, next, [this] { return stopping; }))
            return;
        lock.unlock();
        try {
            if (tickBody)
                tickBody();
        } catch (const std::exception& error) {
            // A failing tick must not end the timer or the process.
            Log::Error(std::string("timer tick failed: ") + error.what());
        }
        lock.lock();
        next += period;
    }
}

} // namespace engine
