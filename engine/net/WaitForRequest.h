#pragma once
// The awaitable for a routine that waits for an HTTP request:
//
//     auto request = Http::Get(url);
//     co_await WaitForRequest(request);
//     if (request->succeeded()) ...
//
// Http::Poll completes requests at the start of a frame, so the routine resumes in the
// routine step of the frame in which its request finished (never in the frame the
// wait began). The wait holds the request, so it stays valid whoever else lets go.

#include "engine/net/HttpRequest.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <utility>

namespace engine {

inline WaitUntil WaitForRequest(std::shared_ptr<const HttpRequest> request) {
    return WaitUntil{[held = std::move(request)] { return !held || held->isDone(); }};
}

} // namespace engine
