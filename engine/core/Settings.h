#pragma once
// Settings of the build: read once from "settings.json" among the packaged assets;
// each key can be overridden by an environment variable named by the application's
// prefix and the key in upper case (AppName: "JIGSAW_SERVER_URL" for "server_url" in
// "jigsaw"). Values are never logged.

#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // The value of `key`, or `fallback` when neither the environment nor the file has it.
    static std::string Get(std::string_view key, std::string_view fallback = {});
    // Overrides a value for this process (command-line options, tests).
    static void Set(std::string_view key, std::string_view value);
};

} // namespace engine
