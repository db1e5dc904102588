#pragma once
// The game page's field of the automation interface's `state` line:
//   "tray"  every item in the piece tray, in slot order: its group's index, its slot,
//           its rectangle [x, y, w, h] in screen pixels (y down) and whether it can be
//           touched now (shown, and its centre inside the tray's visible strip)
// The field is left out while no game page exists. ("hints" is the board's field.)
// Procedures/Automation registers it with the rest of the automation interface.

#include <nlohmann/json_fwd.hpp>

class UIGamePage;

class GamePageAutomation {
public:
    static void Register();
    static nlohmann::json Tray(const UIGamePage& page);
};
