#pragma once
// The device's date and time texts, in the local time zone:
// short date "M/d/yyyy" ("12/22/2026") and long time "h:mm:ss tt" ("3:07:09 PM").
// Parsing never throws: malformed text gives no value.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The local calendar date of `moment`.
    static std::string FormatShortDate(TimePoint moment);
    // A calendar date as it stands (no time-zone shift).
    static std::string FormatShortDate(std::chrono::sys_days day);
    static std::optional<std::chrono::sys_days> ParseShortDate(std::string_view text);

    // The local time of day of `moment`, whole seconds.
    static std::string FormatLongTime(TimePoint moment);
    // "h:mm[:ss][ AM|PM]" alone is that local time today; "M/d/yyyy " before it gives the
    // day. Without AM/PM the hour is read on a 24-hour clock.
    static std::optional<TimePoint> ParseDateTime(std::string_view text);

    // Today's local date (the calendar day at local midnight).
    static std::chrono::sys_days Today();
};

} // namespace engine
