#pragma once
// The interstitial advertisement requested between the regions of a split-screen
// puzzle (and at the end of a 24-piece one). The ads façade's ShowInterstitialPartition
// plugs in here; until it does, a request shows nothing. Whether an advertisement is
// actually shown is the façade's decision, not the board's.

#include <functional>

class BetweenRegionsInterstitial {
public:
    static inline std::function<void()> ShowInterstitialPartition;

    static void Request() {
        if (ShowInterstitialPartition)
            ShowInterstitialPartition();
    }
};
