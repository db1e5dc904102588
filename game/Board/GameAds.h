#pragma once
// The advertising the game asks for: the banner while a game is on screen and the
// advertisement at the start of a game. The ads host plugs in here; until it does, these
// requests show nothing. What is shown, and when, is the host's decision.

#include <functional>

class GameAds {
public:
    static inline std::function<void()> ShowBanner; // the game procedure is entered
    static inline std::function<void()> HideBanner; // the game is left by its back action
    static inline std::function<void()> GameStart;  // a game is started from the cut preview page
    // Screen pixels the banner may cover along the bottom of the screen (0 without ads).
    static inline std::function<float()> BannerHeight;

    static void Request(const std::function<void()>& request) {
        if (request)
            request();
    }
    static float BannerPixels() { return BannerHeight ? BannerHeight() : 0.0f; }
};
