/*
 * Formats and parses dates and times in the device's time zone. Moments are first broken into
 * local calendar fields, and parsing goes the other way, from text through a small left-to-right
 * reader to calendar fields and then to a moment. The date and time readers consume only their own
 * part, so the public parsers check that nothing is left over.
 */
#include "engine/core/DateText.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using namespace std::chrono;

std::tm LocalCalendar(DateText::TimePoint moment) {
    const std::time_t seconds = system_clock::to_time_t(moment);
    std::tm calendar{};
    // localtime_r fills the caller's struct, so threads do not share a static result.
    localtime_r(&seconds, &calendar);
    return calendar;
}

year_month_day CalendarDate(const std::tm& calendar) {
    // tm counts years from 1900 and months from 0: 126 and 11 mean December 2026.
    return year_month_day{year{calendar.tm_year + 1900}, month{static_cast<unsigned>(calendar.tm_mon + 1)},
                          day{static_cast<unsigned>(calendar.tm_mday)}};
}

// Reads a text from left to right; every step fails without moving on bad input.
class Reader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : rest_(text) {}

    // Reads a whole run of digits or nothing. A run longer than maxDigits is refused rather than
    // split: Number(1, 2) fails on "123" instead of returning 12. The callers' limit of four
    // digits also keeps the value well within int.
    std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t digits = 0;
        while (digits < rest_.size() && digits < maxDigits &&
               std::isdigit(static_cast<unsigned char>(rest_[digits])))
            ++digits;
        if (digits < minDigits ||
            (digits < rest_.size() && std::isdigit(static_cast<unsigned char>(rest_[digits]))))
            return std::nullopt;
        int value = 0;
        std::from_chars(rest_.data(), rest_.data() + digits, value);
        rest_.remove_prefix(digits);
        return value;
    }

    bool Skip(char expected) {
        if (rest_.empty() || rest_.front() != expected)
            return false;
        rest_.remove_prefix(1);
        return true;
    }

    // Returns whether there was at least one space, so callers can demand a gap.
    bool SkipSpaces() {
        const std::size_t before = rest_.size();
        while (Skip(' ')) {
        }
        return rest_.size() != before;
    }

    // Only the input is raised to upper case, so `word` must be given in upper case: "pm" matches
    // "PM". What follows the word is not looked at; the callers' end check refuses "PMX".
    bool SkipWord(std::string_view word) {
        if (rest_.size() < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(rest_[i])) != word[i])
                return false;
        rest_.remove_prefix(word.size());
        return true;
    }

    bool Contains(char c) const { return rest_.find(c) != std::string_view::npos; }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

std::optional<year_month_day> ReadDate(Reader& reader) {
    const auto m = reader.Number(1, 2);
    if (!m || !reader.Skip('/'))
        return std::nullopt;
    const auto d = reader.Number(1, 2);
    if (!d || !reader.Skip('/'))
        return std::nullopt;
    const auto y = reader.Number(4, 4);
    if (!y)
        return std::nullopt;
    // The digit counts alone would let 2/30/2026 or 13/1/2026 through; ok() checks the month and
    // the day against the real calendar, leap years included.
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

// Gives the hours to add to a 12-hour clock reading, 0 or 12. The space before the marker is
// required, so "3:07PM" is refused.
std::optional<int> ReadHalfDay(Reader& reader) {
    if (!reader.SkipSpaces())
        return std::nullopt;
    if (reader.SkipWord("AM"))
        return 0;
    if (reader.SkipWord("PM"))
        return 12;
    return std::nullopt;
}

std::optional<TimeOfDay> ReadTime(Reader& reader) {
    const auto h = reader.Number(1, 2);
    if (!h || !reader.Skip(':'))
        return std::nullopt;
    const auto m = reader.Number(2, 2);
    if (!m)
        return std::nullopt;
    TimeOfDay time{*h, *m, 0};
    if (reader.Skip(':')) {
        const auto s = reader.Number(2, 2);
        if (!s)
            return std::nullopt;
        time.second = *s;
    }
    // The hour is left out here because its range depends on whether AM or PM follows.
    if (time.minute > 59 || time.second > 59)
        return std::nullopt;
    // Text that ends here is on the 24-hour clock. Anything more, even a trailing space, has to be
    // a valid AM/PM marker.
    if (reader.AtEnd())
        return time.hour <= 23 ? std::optional(time) : std::nullopt;
    const auto halfDay = ReadHalfDay(reader);
    if (!halfDay || time.hour < 1 || time.hour > 12)
        return std::nullopt;
    // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 3 + 12 =
    // 15.
    time.hour = time.hour % 12 + *halfDay;
    return time;
}

} // namespace

std::string DateText::FormatShortDate(TimePoint moment) {
    // The sys_days value carries the local calendar date as a plain day count, so the other
    // overload must not convert zones again.
    return FormatShortDate(sys_days{CalendarDate(LocalCalendar(moment))});
}

std::string DateText::FormatShortDate(sys_days day) {
    const year_month_day date{day};
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::optional<sys_days> DateText::ParseShortDate(std::string_view text) {
    Reader reader(text);
    const auto date = ReadDate(reader);
    if (!date || !reader.AtEnd())
        return std::nullopt;
    return sys_days{*date};
}

std::string DateText::FormatLongTime(TimePoint moment) {
    const std::tm calendar = LocalCalendar(moment);
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour = calendar.tm_hour % 12 == 0 ? 12 : calendar.tm_hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour, calendar.tm_min, calendar.tm_sec,
                  calendar.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::optional<DateText::TimePoint> DateText::ParseDateTime(std::string_view text) {
    Reader reader(text);
    // Today stands in unless the text has a slash, which is what marks a date as present; from
    // then on a malformed date fails the whole parse.
    year_month_day date = CalendarDate(LocalCalendar(system_clock::now()));
    if (reader.Contains('/')) {
        const auto given = ReadDate(reader);
        if (!given || !reader.SkipSpaces())
            return std::nullopt;
        date = *given;
    }
    const auto time = ReadTime(reader);
    if (!time || !reader.AtEnd())
        return std::nullopt;
    std::tm calendar{};
    // Undoes the offsets applied in CalendarDate, as mktime expects years from 1900 and months
    // from 0.
    calendar.tm_year = static_cast<int>(date.year()) - 1900;
    calendar.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    calendar.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    calendar.tm_hour = time->hour;
    calendar.tm_min = time->minute;
    calendar.tm_sec = time->second;
    calendar.tm_isdst = -1; // let the zone's rules decide daylight saving
    const std::time_t seconds = std::mktime(&calendar);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return system_clock::from_time_t(seconds);
}

sys_days DateText::Today() {
    // Takes the local date before converting to a day count; flooring the clock to days directly
    // would give the UTC date.
    return sys_days{CalendarDate(LocalCalendar(system_clock::now()))};
}

} // namespace engine
