#pragma once

#include <cstdint>
#include <string>

// Dialog identifiers. Every page and dialog is loaded from the template of its identifier.
enum class DIALOG_TYPE : std::uint8_t {
    NONE = 0,
    LOADING = 1,
    HOME = 2,
    TRANSITION = 3,
    GAME = 4,
    SETTING = 5,
    DIFFICULTY = 6,
    NOT_NETWORK = 7,
    COMPLETE = 8,
    CONFIRM_DELETE = 9,
    CONFIRM = 10,
};

inline std::string ToString(DIALOG_TYPE dialog) {
    static const char* const names[] = {"NONE",     "LOADING",        "HOME",       "TRANSITION",
                                        "GAME",     "SETTING",        "DIFFICULTY", "NOT_NETWORK",
                                        "COMPLETE", "CONFIRM_DELETE", "CONFIRM"};
    const auto index = static_cast<unsigned>(dialog);
    return index < std::size(names) ? names[index] : "NONE";
}
