#pragma once

#include <any>
#include <functional>

// An action with the object it is to be called with, queued for the main thread.
struct CallbackPairs {
    std::function<void(const std::any&)> action;
    std::any obj;
};
