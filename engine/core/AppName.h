#pragma once
// The name of the application the engine runs, given by the application before it
// starts the engine ("jigsaw"). It names the user data folder, the log and the window,
// and prefixes the environment variables that override settings ("JIGSAW_SERVER_URL").

#include <string>
#include <string_view>

namespace engine {

class AppName {
public:
    static void Set(std::string_view name);
    static std::string Get();
    // The name in upper case followed by an underscore: "JIGSAW_".
    static std::string EnvironmentPrefix();
};

} // namespace engine
