#pragma once
// The hand-off point to the main thread: two first-in-first-out queues that any thread
// may fill and the procedure machine drains, at most one item per queue per frame.
// Main-thread code also posts here to defer an action to a later frame.

#include "Frame/CallbackPairs.h"
#include "Frame/Daily.h"
#include "Frame/Singleton.h"
#include "engine/core/ConcurrentQueue.h"

#include <functional>
#include <memory>

class ThreadMgr : public Singleton<ThreadMgr> {
public:
    engine::ConcurrentQueue<CallbackPairs> callbackpairs;
    engine::ConcurrentQueue<std::function<void()>> callbacks;
    std::unique_ptr<Daily> tomorrow;

    // Starts the day-change timer.
    void TomorrowTimer();
    // Starts the cache-clearing timer with its clearing body; must follow TomorrowTimer.
    void ClearCacheImage(std::function<void()> clear);
};
