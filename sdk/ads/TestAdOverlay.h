#pragma once
// How a simulated network's ads look: drawn over everything the game draws, by a camera
// and canvas of their own. A banner is a strip of the standard banner height along the
// bottom of the screen, labelled "Test ad" with the network's name; interstitial and
// rewarded ads are full-screen cards with a close button, and while one is up it takes
// every tap, so the game below gets none. A rewarded card counts down to its reward.
//
// Screen rectangles are in pixels, y downwards from the top-left corner.

#include "engine/core/Math.h"
#include "sdk/ads/AdClient.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk::ads {

class TestAdOverlay {
public:
    // The standard banner height in pixels on this screen (50 density-independent
    // pixels).
    static float BannerHeight();
    // An adaptive banner's height in pixels: the standard banner's proportions (320 by
    // 50) stretched over the screen's width, and never below the standard height.
    static float AdaptiveBannerHeight();

    // `owner` identifies the ad object showing the ad.
    // A banner strip `height` pixels high.
    static void ShowBanner(const void* owner, const std::string& network, float height);
    // Shows a full-screen card; `close` runs when its close button is tapped. A rewarded
    // card counts down from `rewardSeconds`.
    static void ShowCard(const void* owner, AdFormat format, const std::string& network, float rewardSeconds,
                         std::function<void()> close);
    // Takes down whatever `owner` shows.
    static void Hide(const void* owner);

    // [{"format":"rewarded","network":"admob","rect":[...],"close":[...]}], what is up now.
    static nlohmann::json Describe();
    // Whether a full-screen card is up.
    static bool CardShown();
};

} // namespace sdk::ads
