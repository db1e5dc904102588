/*
 * Creates the day timer object, and logs an error instead of starting cache clearing while none
 * exists.
 */
#include "Frame/ThreadMgr.h"

#include "engine/core/Log.h"

void ThreadMgr::TomorrowTimer() {
    tomorrow = std::make_unique<Daily>();
}

void ThreadMgr::ClearCacheImage(std::function<void()> clear) {
    if (!tomorrow) {
        engine::Log::Error("ClearCacheImage called before TomorrowTimer");
        return;
    }
    tomorrow->ClearCache(std::move(clear));
}
