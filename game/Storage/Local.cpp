/*
 * Gives typed access to the player's settings, each getter and setter pair sharing one key in the
 * preferences store. Nothing is cached here, and the getters supply the fallback value without
 * storing it. The split-screen setting can also be overridden for a while, with the player's own
 * choice kept in the Context until it is restored.
 */
#include "Storage/Local.h"

#include "Shared/Context.h"
#include "engine/core/DateText.h"
#include "engine/prefs/Preferences.h"

using engine::DateText;
using engine::Preferences;

namespace {

bool GetBool(const std::string& key, bool fallback) {
    return Preferences::GetInt(key, fallback ? 1 : 0) != 0;
}
void SetBool(const std::string& key, bool value) {
    Preferences::SetInt(key, value ? 1 : 0);
}

} // namespace

bool Local::first_enter() {
    return GetBool("first_enter", true);
}
void Local::first_enter(bool value) {
    SetBool("first_enter", value);
}

int Local::hint_count() {
    return Preferences::GetInt("hint_count", 0);
}
void Local::hint_count(int value) {
    Preferences::SetInt("hint_count", value);
}

int Local::total_days() {
    return Preferences::GetInt("total_days", 0);
}
void Local::total_days(int value) {
    Preferences::SetInt("total_days", value);
}

std::string Local::start_times_day() {
    return Preferences::GetString("start_times_day", DateText::FormatShortDate(DateText::Today()));
}
void Local::start_times_day(const std::string& value) {
    Preferences::SetString("start_times_day", value);
}

bool Local::split_screen() {
    return GetBool("split_screen", true);
}
void Local::split_screen(bool value) {
    SetBool("split_screen", value);
}

// The old setting must be saved before the new one overwrites it. With a stored true, forcing
// false and then true saves only the first true, which RestoreSplitScreen later writes back.
void Local::ForceSplitScreen(Context& context, bool split) {
    if (!context.resetSplit) // a second forced game keeps the player's own setting
        context.currentSplit = split_screen();
    context.resetSplit = true;
    split_screen(split);
}

void Local::RestoreSplitScreen(Context& context) {
    // Without a forced game currentSplit holds no saved choice, and writing it would replace the
    // player's setting.
    if (!context.resetSplit)
        return;
    split_screen(context.currentSplit);
    // Lets the next forced game save the setting afresh.
    context.resetSplit = false;
}

int Local::tablecloth() {
    return Preferences::GetInt("tablecloth", 0);
}
void Local::tablecloth(int value) {
    Preferences::SetInt("tablecloth", value);
}

bool Local::audio() {
    return GetBool("audio", false);
}
void Local::audio(bool value) {
    SetBool("audio", value);
}

std::optional<Local::TimePoint> Local::date_time() {
    return DateText::ParseDateTime(Preferences::GetString("date_time", ""));
}
void Local::date_time(TimePoint moment) {
    Preferences::SetString("date_time", DateText::FormatLongTime(moment));
}
