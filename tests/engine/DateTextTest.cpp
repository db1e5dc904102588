/*
 * Checks dates and times as text in both directions, formatting a moment and parsing the text
 * back, in a fixed time zone. The fixture sets TZ for the process and restores it after each test,
 * and LocalMoment builds moments from wall-clock numbers in that zone. Expected texts therefore do
 * not depend on the machine's own zone. Lists of malformed texts pin down that parsing is strict
 * and answers with an empty result.
 */
#include "engine/core/DateText.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using engine::DateText;
using namespace std::chrono;

namespace {

// Runs a test in a zone five hours behind UTC (with daylight saving), so that local
// and UTC dates differ in the evening and a formatter using UTC shows.
class DateTextTest : public testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* zone = std::getenv("TZ"))
            saved_ = zone;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        // Makes the C library take up the changed TZ before local times are computed.
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // std::tm counts years from 1900 and months from 0, so 12/22/2026 becomes tm_year 126, tm_mon
    // 11 and tm_mday 22.
    static DateText::TimePoint LocalMoment(int y, int m, int d, int hour, int minute, int second) {
        std::tm calendar{};
        calendar.tm_year = y - 1900;
        calendar.tm_mon = m - 1;
        calendar.tm_mday = d;
        calendar.tm_hour = hour;
        calendar.tm_min = minute;
        calendar.tm_sec = second;
        // Lets mktime decide whether daylight saving applies: the July moment below is four hours
        // behind UTC, the December ones five.
        calendar.tm_isdst = -1;
        return system_clock::from_time_t(std::mktime(&calendar));
    }
    // Empty when TZ was not set at all, so that TearDown removes the variable instead of leaving
    // it set to an empty value.
    std::optional<std::string> saved_;
};

TEST_F(DateTextTest, ShortDatesFormatAndParseBack) {
    struct Case {
        sys_days day;
        const char* text;
    };
    const Case cases[] = {
        {2026y / 12 / 22, "12/22/2026"},
        {2027y / 1 / 5, "1/5/2027"},
        {2000y / 2 / 29, "2/29/2000"},
    };
    for (const Case& c : cases) {
        // A sys_days is formatted as the day it names, without a shift to the local zone: midnight
        // UTC on 12/22 is still the evening of 12/21 here.
        EXPECT_EQ(DateText::FormatShortDate(c.day), c.text);
        EXPECT_EQ(DateText::ParseShortDate(c.text), c.day) << c.text;
    }
    // Leading zeros are accepted in parsing, though formatting does not write them.
    EXPECT_EQ(DateText::ParseShortDate("01/05/2027"), sys_days{2027y / 1 / 5});
    // Late evening locally is already the next day in UTC.
    EXPECT_EQ(DateText::FormatShortDate(LocalMoment(2026, 12, 22, 23, 30, 0)), "12/22/2026");
    // Ten past midnight in daylight saving is 4:10 UTC; a fixed five-hour offset would give 23:10
    // on 6/30.
    EXPECT_EQ(DateText::FormatShortDate(LocalMoment(2026, 7, 1, 0, 10, 0)), "7/1/2026");
}

TEST_F(DateTextTest, MalformedShortDatesAreRejected) {
    // The whole text has to match, so spaces or letters around a good date are refused, as are a
    // two-digit year and a day the calendar lacks (2/30).
    const char* texts[] = {"",          "12/22/26",    "13/1/2026",   "0/1/2026",
                           "2/30/2027", "12-22-2026",  "12/22/2026 ", " 12/22/2026",
                           "a/b/cccc",  "123/1/2026",  "12/22/20266", "+1/2/2026",
                           "12//2026",  "12/22/2026x", "3:07:09 PM"};
    for (const char* text : texts)
        EXPECT_FALSE(DateText::ParseShortDate(text).has_value()) << '"' << text << '"';
}

TEST_F(DateTextTest, LongTimesUseTwelveHourClock) {
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    // Hour 0 is written as 12 AM and hour 12 as 12 PM. Minutes and seconds are padded to two
    // digits, the hour is not.
    const Case cases[] = {
        {15, 7, 9, "3:07:09 PM"}, {0, 0, 0, "12:00:00 AM"},    {12, 30, 5, "12:30:05 PM"},
        {9, 5, 0, "9:05:00 AM"},  {23, 59, 59, "11:59:59 PM"},
    };
    for (const Case& c : cases) {
        const auto moment = LocalMoment(2026, 12, 22, c.hour, c.minute, c.second);
        EXPECT_EQ(DateText::FormatLongTime(moment), c.text);
        EXPECT_EQ(DateText::ParseDateTime(std::string("12/22/2026 ") + c.text), moment) << c.text;
    }
}

TEST_F(DateTextTest, TimeAloneParsesAsThatTimeToday) {
    // Today is read on both sides of the parse because midnight may pass in between; the parsed
    // day must be one of the two.
    const auto dayBefore = DateText::Today();
    const auto parsed = DateText::ParseDateTime("3:07:09 PM");
    const auto dayAfter = DateText::Today();
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(DateText::FormatLongTime(*parsed), "3:07:09 PM");
    const std::string day = DateText::FormatShortDate(*parsed);
    EXPECT_TRUE(day == DateText::FormatShortDate(dayBefore) || day == DateText::FormatShortDate(dayAfter))
        << day;
    EXPECT_EQ(DateText::ParseDateTime("15:07:09"), parsed);
    // Seconds may be left out and count as zero, and "pm" may be lower case: the result is 9
    // seconds before 3:07:09.
    EXPECT_EQ(DateText::ParseDateTime("3:07 pm"), *parsed - seconds(9));

    // The text carries no fraction of a second, so `now` is cut to whole seconds before the round
    // trip.
    const auto now = floor<seconds>(system_clock::now());
    if (DateText::FormatShortDate(now) == DateText::FormatShortDate(DateText::Today())) {
        EXPECT_EQ(DateText::ParseDateTime(DateText::FormatLongTime(now)), now);
    }
}

TEST_F(DateTextTest, MalformedTimesAreRejected) {
    // Holds hours outside their clock (0 and 13 with AM or PM, 24 without), missing digits or
    // spaces, and a date with no time after it.
    const char* texts[] = {"",
                           "13:00:00 PM",
                           "0:00:00 AM",
                           "3:7:09 PM",
                           "3:07:60 PM",
                           "24:00:00",
                           "3:07:09 XM",
                           "3:07:09PM",
                           "12/22/2026",
                           "2/30/2027 1:00:00 AM",
                           "3:07:09 PM extra",
                           "12/22/20263:07:09 PM",
                           ":07:09",
                           "3:07:"};
    for (const char* text : texts)
        EXPECT_FALSE(DateText::ParseDateTime(text).has_value()) << '"' << text << '"';
}

} // namespace
