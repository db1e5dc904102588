/*
 * Sends messages to one shared spdlog logger, which is created on first use or replaced by Init.
 * Every call fetches the current logger under the mutex and then logs outside it.
 */
#include "engine/core/Log.h"

#include "engine/core/AppName.h"

#include <memory>
#include <mutex>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>
#endif

namespace engine {
namespace {

// Guards the pointer below, not the logging itself; the "_mt" sinks do their own locking.
std::mutex logMutex;
std::shared_ptr<spdlog::logger> logger;

// The system's own log: logcat on a phone (tagged with the application's name, each
// message at its level, without a line end), standard error elsewhere.
std::shared_ptr<spdlog::sinks::sink> SystemSink() {
#ifdef __ANDROID__
    return std::make_shared<spdlog::sinks::android_sink_mt>(AppName::Get(), true);
#else
    return std::make_shared<spdlog::sinks::stderr_sink_mt>();
#endif
}

std::shared_ptr<spdlog::logger> MakeLogger(std::shared_ptr<spdlog::sinks::sink> sink) {
    auto created = std::make_shared<spdlog::logger>(AppName::Get(), std::move(sink));
    // Prints the bare message, without spdlog's timestamp and level. Flushing from debug level up
    // means each message that passes the level is written out at once.
    created->set_pattern("%v");
    created->set_level(spdlog::level::debug);
    created->flush_on(spdlog::level::debug);
    return created;
}

std::shared_ptr<spdlog::logger> Get() {
    std::lock_guard lock(logMutex);
    if (!logger)
        logger = MakeLogger(SystemSink());
    // Returns a counted copy, so a logger that Init replaces meanwhile stays alive until its
    // message is written.
    return logger;
}

} // namespace

void Log::Init(const std::string& file) {
    // Passing true empties an existing file. The logger is built before the lock is taken, so if
    // opening the file throws, the current one stays in use.
    auto created = MakeLogger(file.empty() ? SystemSink()
                                           : std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, true));
    std::lock_guard lock(logMutex);
    // The new logger starts at debug level, so SetLevel has to be called after Init to last.
    logger = std::move(created);
}

void Log::SetLevel(LogLevel level) {
    // Indexed by LogLevel, so the order must match that enum.
    static constexpr spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info,
                                                           spdlog::level::warn, spdlog::level::err};
    Get()->set_level(levels[static_cast<int>(level)]);
}

void Log::Flush() {
    Get()->flush();
}

void Log::Debug(std::string_view message) {
    // Passing the message as an argument keeps braces in it from being read as format fields.
    Get()->debug("{}", message);
}
void Log::Info(std::string_view message) {
    Get()->info("{}", message);
}
void Log::Warning(std::string_view message) {
    Get()->warn("warning: {}", message);
}
void Log::Error(std::string_view message) {
    Get()->error("error: {}", message);
}

} // namespace engine
