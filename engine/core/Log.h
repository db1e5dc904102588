#pragma once
// The debug log. Messages are written verbatim (colour tags such as "<color=#FF0000>"
// and non-ASCII text included); warnings and errors carry a short level prefix.

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    // Sends the log to `file` (empty: the system's log, which is logcat on Android and
    // standard error elsewhere). Safe to call again.
    static void Init(const std::string& file = {});
    static void SetLevel(LogLevel level);
    static void Flush();

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

} // namespace engine
