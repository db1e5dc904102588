#pragma once
// The difficulty dialog's template "View/UISelectDifficulty" and its wheel entry.

#include <array>
#include <string_view>

class DifficultyTemplate {
public:
    static constexpr std::string_view kWheelItem = "Difficulty/WheelItem";
    // The wheel's entries, left to right.
    static constexpr std::array<std::string_view, 7> kEntries{"24", "35", "70", "140", "280", "630", "1200"};
    static void Register();
};
