#pragma once
// The board's fields of the automation interface's `state` line:
//   "camera"  {x, y, size} of the board camera, and "area": the board area's rectangle
//             on screen [x, y, width, height] in pixels (y down)
//   "groups"  every group of the current game: index, pieces, freeze, active, board
//             position, and in screen pixels (y down) the centre of its first piece
//             and that piece's correct place
//   "hints"   the hints the player owns
// "camera" and "groups" are left out while no board is on screen. Procedures/Automation
// registers the fields with the rest of the automation interface.

#include <nlohmann/json_fwd.hpp>

class Context;

class BoardAutomation {
public:
    static void Register();

    static nlohmann::json Camera();
    static nlohmann::json Groups(const Context& context);
};
