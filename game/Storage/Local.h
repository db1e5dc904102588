#pragma once
// The player's settings and counters, one property per preference key. Every access
// reads or writes the store directly (the day check uses start_times_day and
// total_days from a timer thread; the store is thread-safe). Booleans are stored as
// 1/0 and any non-zero integer reads as true.

#include <chrono>
#include <optional>
#include <string>

class Context;

class Local {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // True until the first-run defaults have been applied.
    static bool first_enter();
    static void first_enter(bool value);

    static int hint_count();
    static void hint_count(int value);

    // Day changes counted by the day check.
    static int total_days();
    static void total_days(int value);

    // Short date of the last counted day change; today's date when absent.
    static std::string start_times_day();
    static void start_times_day(const std::string& value);

    static bool split_screen();
    static void split_screen(bool value);
    // A game played in a mode of its own (a resumed game's saved mode, a scripted `play`)
    // keeps the player's setting in the context (currentSplit, with resetSplit set) and
    // puts it back when the home page is shown again or the game ends with the process.
    static void ForceSplitScreen(Context& context, bool split);
    static void RestoreSplitScreen(Context& context);

    // The board's tablecloth chosen on the home page (0: the default weave).
    static int tablecloth();
    static void tablecloth(int value);

    // True when sound effects are muted.
    static bool audio();
    static void audio(bool value);

    // The local time of day stored as long time text, read back as that time today.
    // No value when nothing (or no readable time) has been stored.
    static std::optional<TimePoint> date_time();
    static void date_time(TimePoint moment);
};
