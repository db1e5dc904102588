/*
 * Gives each page and dialog a number that fits in one byte and a text name. The enum holds the
 * numbers, kDialogTypeNames pairs them with their names at compile time, and ToString looks a name
 * up there.
 */
#pragma once

#include "engine/core/NameTable.h"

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

// Each name repeats its enumerator's spelling. A new identifier needs a row here as well as a
// value above, since nothing derives one from the other.
inline constexpr auto kDialogTypeNames =
    engine::NameTable<DIALOG_TYPE>::Of({{DIALOG_TYPE::NONE, "NONE"},
                                        {DIALOG_TYPE::LOADING, "LOADING"},
                                        {DIALOG_TYPE::HOME, "HOME"},
                                        {DIALOG_TYPE::TRANSITION, "TRANSITION"},
                                        {DIALOG_TYPE::GAME, "GAME"},
                                        {DIALOG_TYPE::SETTING, "SETTING"},
                                        {DIALOG_TYPE::DIFFICULTY, "DIFFICULTY"},
                                        {DIALOG_TYPE::NOT_NETWORK, "NOT_NETWORK"},
                                        {DIALOG_TYPE::COMPLETE, "COMPLETE"},
                                        {DIALOG_TYPE::CONFIRM_DELETE, "CONFIRM_DELETE"},
                                        {DIALOG_TYPE::CONFIRM, "CONFIRM"}},
                                       "NONE");

// Returns an own copy of the name, so callers may keep or change it.
inline std::string ToString(DIALOG_TYPE dialog) {
    return std::string(kDialogTypeNames.Name(dialog));
}
