#pragma once

// The services' part of the automation interface: the `services` field of `state`, with
// the device region, whether the remote defaults are installed, the last fetch (time and
// outcome), `rewardAds`, the ads configuration in force ("packaged", "ALL" or the region)
// and how often the dependency check ran and the ads host was told of a new configuration.
class ServicesAutomation {
public:
    static void Register();
};
