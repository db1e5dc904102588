#include "Frame/Daily.h"

#include "Frame/ThreadMgr.h"
#include "Storage/Local.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

using namespace std::chrono_literals;

namespace {
void Post(std::function<void()> body) {
    ThreadMgr::Instance().callbacks.Enqueue(std::move(body));
}
} // namespace

Daily::Daily(std::shared_ptr<engine::TimerClock> clockToUse) : clock(std::move(clockToUse)) {
    timer = std::make_unique<engine::Timer>(
        1s, 100s, [] { Post([] { CheckDay(engine::DateText::Today()); }); }, clock);
}

void Daily::ClearCache(std::function<void()> clear) {
    if (cacheTimer)
        return;
    cacheTimer = std::make_unique<engine::Timer>(
        300s, 300s, [clear = std::move(clear)] { Post(clear); }, clock);
}

void Daily::CheckDay(std::chrono::sys_days today) {
    // Today's date goes through the short date text and back, as it is stored.
    const auto todayText = engine::DateText::FormatShortDate(today);
    const auto todayParsed = engine::DateText::ParseShortDate(todayText);
    // The first day is stored when first seen, so the counter can move on the next day.
    if (!engine::Preferences::HasKey("start_times_day")) {
        Local::start_times_day(todayText);
        return;
    }
    const auto storedText = Local::start_times_day();
    const auto stored = engine::DateText::ParseShortDate(storedText);
    if (!todayParsed)
        return;
    if (!stored) {
        // An unreadable day would stop the counter for good: start counting from today.
        engine::Log::Error("start_times_day cannot be read as a date: \"" + storedText +
                           "\"; counting from today");
        Local::start_times_day(todayText);
        return;
    }
    const auto days = (*todayParsed - *stored).count();
    if (days <= 0)
        return;
    Local::start_times_day(todayText);
    Local::total_days(Local::total_days() + 1);
}
