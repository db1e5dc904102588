#pragma once
// A periodic timer on its own thread: `tick` runs `due` after construction, then every
// `period` (ticks that fall due together run one after the other). Destruction stops it
// and waits for a tick in progress. A tick that throws is logged; the timer goes on.
//
// Time comes from a TimerClock: the steady clock unless another is given, such as a
// ManualClock that a test moves on by hand.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class TimerClock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~TimerClock() = default;
    virtual TimePoint Now() const = 0;
    // Waits on `wake` (its mutex held by `lock`) until `deadline` by this clock or until
    // `stopping` holds; returns whether it stopped.
    virtual bool WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           TimePoint deadline, const std::function<bool()>& stopping) = 0;

    // The steady clock, shared by every timer that is given no clock.
    static std::shared_ptr<TimerClock> Steady();
};

// A clock that stands still until Advance moves it.
class ManualClock : public TimerClock {
public:
    TimePoint Now() const override { return TimePoint(Duration(now.load())); }
    void Advance(Duration by) { now += by.count(); }
    bool WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                   const std::function<bool()>& stopping) override;

private:
    std::atomic<Duration::rep> now{0};
};

class Timer {
public:
    using Duration = TimerClock::Duration;
    Timer(Duration due, Duration period, std::function<void()> tick,
          std::shared_ptr<TimerClock> clock = nullptr);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

private:
    void Run(TimerClock::TimePoint next, Duration period);
    std::function<void()> tickBody;
    std::shared_ptr<TimerClock> clock;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

} // namespace engine
