#pragma once
// The settings dialog template "View/UISetting": a panel with a title and close button,
// the sound and split-screen switches, and three further rows.

#include <string_view>

class SettingTemplate {
public:
    static constexpr std::string_view kPath = "View/UISetting";
    static void Register();
};
