#pragma once
// Moves of a player on the board for end-to-end runs, read from the `state` line.

#include "e2e/DrivenGame.h"

#include <nlohmann/json.hpp>
#include <string>

inline nlohmann::json StateOf(DrivenGame& game) {
    const auto line = game.State();
    return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
}

inline const nlohmann::json* GroupOf(const nlohmann::json& state, int index) {
    for (const auto& group : state["groups"])
        if (group["index"] == index)
            return &group;
    return nullptr;
}

// Drags the first tray item a player can touch onto its piece's place, and in a rotation
// game taps it until it is unturned, when it snaps. False when there is none.
inline bool PlaceFromTray(DrivenGame& game, const nlohmann::json& state) {
    for (const auto& item : state.value("tray", nlohmann::json::array())) {
        const nlohmann::json* group = item["visible"] == true ? GroupOf(state, item["group"]) : nullptr;
        if (!group)
            continue;
        const auto& rect = item["rect"];
        const int x = rect[0].get<int>() + rect[2].get<int>() / 2;
        const int y = rect[1].get<int>() + rect[3].get<int>() / 2;
        const int tx = (*group)["target"][0], ty = (*group)["target"][1];
        game.Send("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(tx) + " " +
                  std::to_string(ty) + " 20");
        game.Send("wait 8"); // the tray closes the gap
        const int index = item["group"];
        for (int tap = 0; tap < 3; ++tap) {
            const nlohmann::json now = StateOf(game);
            const nlohmann::json* dropped = now.is_object() ? GroupOf(now, index) : nullptr;
            if (!dropped || dropped->value("freeze", true) || dropped->value("turn", 0) == 0 ||
                !dropped->contains("screen"))
                break;
            game.Send("tap " + std::to_string((*dropped)["screen"][0].get<int>()) + " " +
                      std::to_string((*dropped)["screen"][1].get<int>()));
            game.Send("wait 2");
        }
        return true;
    }
    return false;
}
