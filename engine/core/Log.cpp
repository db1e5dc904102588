#include "engine/core/Log.h"

#include "engine/core/AppName.h"

#include <memory>
#include <mutex>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

std::mutex logMutex;
std::shared_ptr<spdlog::logger> logger;

std::shared_ptr<spdlog::logger> Get() {
    std::lock_guard lock(logMutex);
    if (!logger) {
        logger = std::make_shared<spdlog::logger>(AppName::Get(),
                                                  std::make_shared<spdlog::sinks::stderr_sink_mt>());
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::debug);
        logger->flush_on(spdlog::level::debug);
    }
    return logger;
}

} // namespace

void Log::Init(const std::string& file) {
    std::shared_ptr<spdlog::sinks::sink> sink;
    if (file.empty())
        sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    else
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, true);
    auto created = std::make_shared<spdlog::logger>(AppName::Get(), sink);
    created->set_pattern("%v");
    created->set_level(spdlog::level::debug);
    created->flush_on(spdlog::level::debug);
    std::lock_guard lock(logMutex);
    logger = created;
}

void Log::SetLevel(LogLevel level) {
    static constexpr spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info,
                                                           spdlog::level::warn, spdlog::level::err};
    Get()->set_level(levels[static_cast<int>(level)]);
}

void Log::Flush() {
    Get()->flush();
}

void Log::Debug(std::string_view message) {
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
