#pragma once
// How a simulated ad network behaves, per network key and format. Read from a JSON file:
//
//   {"admob": {"seed": 7, "fill": 90, "latency": 1.5, "pattern": "xx?",
//              "reward_seconds": 5, "start_fails": false,
//              "banner": {"fill": 100}, "rewarded": {"pattern": "x"}}, ...}
//
// fill       percentage chance that a load gives an ad
// latency    game seconds from a load to its answer
// pattern    the answers of successive loads, repeated: 'x' fails, 'o' fills, '?' draws
//            by the fill rate; empty: every load draws
// seed       the generator's seed, so that a run is reproducible
// reward_seconds  how long a rewarded ad runs before it grants its reward
// start_fails     the network's start-up throws (a library that is not available)
// on_close   what a closed full-screen ad reports: "closed" (the default), "destroyed"
//            (only that its page ended, as when the system ends it) or "both" (closed,
//            then its page ended)
// A format's object overrides the network's values for that format.

#include "sdk/ads/AdClient.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::ads {

struct FormatBehaviour {
    int fill = 100;
    float latency = 1.0f;
    std::string pattern;
    float rewardSeconds = 5.0f;
    std::string onClose = "closed";
};

struct NetworkBehaviour {
    std::uint32_t seed = 1;
    bool startFails = false;
    std::array<FormatBehaviour, 3> formats; // by AdFormat
};

class SimulationSettings {
public:
    // The settings of the file named by the setting "ad_networks_file" (the command line's
    // --ads), else of the packaged "ad-networks"; a network missing from both behaves as
    // NetworkBehaviour's defaults. An unreadable file is logged and ignored.
    static std::map<std::string, NetworkBehaviour, std::less<>> Load();
    // The settings of one JSON text; nullopt (with `error`) when it cannot be read.
    static std::optional<std::map<std::string, NetworkBehaviour, std::less<>>> Parse(std::string_view text,
                                                                                     std::string& error);
};

} // namespace sdk::ads
