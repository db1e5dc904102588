#pragma once
// Every call from a loader into an adapter goes through Guarded: an exception never
// leaves the loader; it is logged and the call counts as failed.

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <string_view>

template <class Call> bool Guarded(std::string_view what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& failure) {
        engine::Log::Warning(std::string(what) + ": " + failure.what());
    } catch (...) {
        engine::Log::Warning(std::string(what) + ": unknown failure");
    }
    return false;
}
