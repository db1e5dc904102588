#pragma once
// A periodic timer on its own thread: `tick` runs `due` after construction, then every
// `period`. Destruction stops it and waits for a tick in progress.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class Timer {
public:
    using Duration = std::chrono::steady_clock::duration;
    Timer(Duration due, Duration period, std::function<void()> tick);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

private:
    void Run(Duration due, Duration period);
    std::function<void()> tickBody;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

} // namespace engine
