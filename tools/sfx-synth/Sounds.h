#pragma once
// The game's sound effects, each built from oscillators, filtered noise and envelopes.

#include <string>
#include <vector>

#include "Signal.h"

namespace sfx {

struct Sound {
    std::string name; // file name without extension
    Signal signal;    // mastered: faded and normalised
};

std::vector<Sound> MakeSounds();

} // namespace sfx
