#pragma once
// The automation interface's `home` field: what the home screens show that a player can
// tap, with screen rectangles [x, y, w, h]: the page tabs, the category tabs, the shown
// picture cards, the banners, the own list with its delete mode, and the difficulty
// wheel while its dialog is open. `reachable` says whether a tap at an entry's centre
// lands on it now (nothing covers it and its list's mask shows it).

#include <nlohmann/json_fwd.hpp>

class UIHomePage;
class UISelectDifficulty;

class HomeAutomation {
public:
    static void Register();
    static nlohmann::json Home();
    static nlohmann::json Page(const UIHomePage& page);
    static nlohmann::json Wheel(const UISelectDifficulty& dialog);
};
