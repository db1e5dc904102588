#pragma once
// A player's taps on the home screens, for end-to-end runs: everything is found in the
// `state` line (its `buttons` and `home` fields) and tapped at the centre of the
// rectangle reported there; no run knows a pixel position of its own.

#include "e2e/BoardMoves.h"
#include "e2e/DrivenGame.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace HomeTaps {

inline std::string Centre(const nlohmann::json& rect) {
    return std::to_string(rect[0].get<int>() + rect[2].get<int>() / 2) + " " +
           std::to_string(rect[1].get<int>() + rect[3].get<int>() / 2);
}

// The tappable button or toggle named `name` (and labelled `label` if given), or null.
inline const nlohmann::json* Button(const nlohmann::json& state, const std::string& name,
                                    const std::string& label = "") {
    const auto buttons = state.find("buttons");
    if (buttons == state.end() || !buttons->is_array())
        return nullptr;
    for (const auto& button : *buttons)
        if (button.value("name", "") == name && (label.empty() || button.value("label", "") == label))
            return &button;
    return nullptr;
}

inline void Tap(DrivenGame& game, const nlohmann::json& rect, int settle = 3) {
    game.Send("tap " + Centre(rect));
    game.Send("wait " + std::to_string(settle));
}

// Asks for the state every few frames until `ready` holds; the last state either way.
inline nlohmann::json WaitFor(DrivenGame& game, const std::function<bool(const nlohmann::json&)>& ready,
                              int tries = 60, int frames = 5) {
    nlohmann::json state = StateOf(game);
    for (int i = 0; i < tries && !(state.is_object() && ready(state)); ++i) {
        game.Send("wait " + std::to_string(frames));
        state = StateOf(game);
    }
    return state;
}

// Taps the button once it is there; false when it never appears.
inline bool TapButton(DrivenGame& game, const std::string& name, const std::string& label = "",
                      int settle = 3) {
    const nlohmann::json state =
        WaitFor(game, [&](const nlohmann::json& s) { return Button(s, name, label) != nullptr; });
    const nlohmann::json* button = Button(state, name, label);
    if (!button)
        return false;
    Tap(game, (*button)["rect"], settle);
    return true;
}

// A list field of a JSON object (an empty list when absent), by reference.
inline const nlohmann::json& ListOf(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const auto found = object.find(key);
    return found == object.end() || !found->is_array() ? empty : *found;
}

inline const nlohmann::json& Home(const nlohmann::json& state) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = state.find("home");
    return found == state.end() || !found->is_object() ? empty : *found;
}

// An entry of a list (previews, own lists) by picture id, or null.
inline const nlohmann::json* Entry(const nlohmann::json& list, const std::string& uniqid) {
    for (const auto& entry : list)
        if (entry.value("uniqid", "") == uniqid)
            return &entry;
    return nullptr;
}

// Turns the difficulty wheel until `pieces` is in its centre, by drags along the wheel.
inline bool TurnWheelTo(DrivenGame& game, const std::string& pieces) {
    for (int i = 0; i < 12; ++i) {
        const nlohmann::json state = StateOf(game);
        const auto& wheel = Home(state).value("wheel", nlohmann::json::object());
        if (wheel.value("centre", "") == pieces)
            return true;
        const auto& entries = wheel.value("entries", nlohmann::json::array());
        int target = -1, centre = -1;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (entries[e]["label"] == pieces)
                target = static_cast<int>(e);
            if (entries[e]["slot"] == 0)
                centre = static_cast<int>(e);
        }
        if (target < 0 || centre < 0)
            return false;
        const auto& rect = wheel["rect"];
        const int y = rect[1].get<int>() + rect[3].get<int>() / 2;
        const int x = rect[0].get<int>() + rect[2].get<int>() / 2;
        // The wheel steps one entry every 100 screen pixels of travel (whatever the
        // screen's size), so a drag of 150 moves it by one; leftwards brings later ones.
        const int to = target > centre ? x - 150 : x + 150;
        game.Send("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(to) + " " +
                  std::to_string(y) + " 10");
        game.Send("wait 2");
    }
    return false;
}

} // namespace HomeTaps
