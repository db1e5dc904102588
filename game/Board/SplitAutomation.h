#pragma once
// The split-screen fields of the automation interface's `state` line:
//   "region"   the region being played (the last one once the puzzle is finished)
//   "regions"  how many regions the board has
// Both are left out while no board is on screen and in full-screen play. Procedures/Automation
// registers them with the rest of the automation interface.

#include <nlohmann/json_fwd.hpp>

class SplitAutomation {
public:
    static void Register();

    static nlohmann::json Region();
    static nlohmann::json Regions();
};
