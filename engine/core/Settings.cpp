/*
 * Looks a key up in layers, the first hit winning: values set in this process, then the
 * environment, then the packaged JSON file, and last the caller's fallback. The overrides are
 * shared between threads under a mutex. The file is parsed once, by the first lookup that gets
 * that far, and is only read afterwards.
 */
#include "engine/core/Settings.h"

#include "engine/core/AppName.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::mutex settingsMutex;
std::map<std::string, std::string, std::less<>> overrides;

const nlohmann::json& File() {
    static const nlohmann::json file = [] {
        const auto text = Assets::ReadText("settings.json");
        if (!text) {
            Log::Warning("settings.json not found among the assets");
            return nlohmann::json::object();
        }
        // With exceptions turned off, a syntax error yields a discarded value, which the object
        // check below also catches.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_object()) {
            Log::Error("settings.json is not a JSON object");
            return nlohmann::json::object();
        }
        return parsed;
    }();
    return file;
}

} // namespace

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    {
        std::lock_guard lock(settingsMutex);
        if (auto it = overrides.find(key); it != overrides.end())
            return it->second;
    }
    std::string envName = AppName::EnvironmentPrefix() + std::string(key);
    std::transform(envName.begin(), envName.end(), envName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A variable set to nothing counts as absent, so the lookup goes on to the file.
    if (const char* env = std::getenv(envName.c_str()); env && *env)
        return env;
    const auto& file = File();
    // Only strings count: a number such as 80 in the file gives the fallback.
    if (auto it = file.find(std::string(key)); it != file.end() && it->is_string())
        return it->get<std::string>();
    return std::string(fallback);
}

void Settings::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(settingsMutex);
    overrides[std::string(key)] = std::string(value);
}

} // namespace engine
