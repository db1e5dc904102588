/*
 * Keeps the process-wide application name behind a mutex and hands out copies of it, falling back
 * to "app" when given an empty one.
 */
#include "engine/core/AppName.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

std::mutex nameMutex;
std::string name = "app";

} // namespace

void AppName::Set(std::string_view value) {
    std::lock_guard lock(nameMutex);
    name = value.empty() ? std::string("app") : std::string(value);
}

std::string AppName::Get() {
    std::lock_guard lock(nameMutex);
    return name;
}

std::string AppName::EnvironmentPrefix() {
    // The lock is already released here, and the transform edits a private copy: "my-app" becomes
    // "MY_APP_".
    auto prefix = Get() + "_";
    std::transform(prefix.begin(), prefix.end(), prefix.begin(), [](unsigned char c) {
        return std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    });
    return prefix;
}

} // namespace engine
