/*
 * Identifies the procedures: GPFactory picks a maker by these values, and ChangedProcedure logs
 * the name of the one it enters.
 */
#pragma once

#include "engine/core/NameTable.h"

#include <cstdint>
#include <string>

// Procedure identifiers.
enum class GP_TYPE : std::int32_t {
    NONE = 0,
    LAUNCHER = 1,
    CHECK_RESOURCES = 2,
    HOME = 3,
    TRANSITION = 4,
    GAME = 5,
};

// Automation compares these names with a script's text, so changing one changes what scripts must
// ask for.
inline constexpr auto kGpTypeNames =
    engine::NameTable<GP_TYPE>::Of({{GP_TYPE::NONE, "NONE"},
                                    {GP_TYPE::LAUNCHER, "LAUNCHER"},
                                    {GP_TYPE::CHECK_RESOURCES, "CHECK_RESOURCES"},
                                    {GP_TYPE::HOME, "HOME"},
                                    {GP_TYPE::TRANSITION, "TRANSITION"},
                                    {GP_TYPE::GAME, "GAME"}},
                                   "NONE");

inline std::string ToString(GP_TYPE type) {
    return std::string(kGpTypeNames.Name(type));
}
