#pragma once
// The ads' part of the automation interface: the `ads` field of `state` (what each network
// holds per format, what is on screen with its close button, the loaders' layers, timers
// and counters) and the probe `ad FORMAT` (a shown ad of that format: "banner",
// "interstitial", "rewarded"; "none": no full-screen ad is up).

#include <nlohmann/json_fwd.hpp>

class AdsAutomation {
public:
    static void Register();
    static nlohmann::json State();
};
