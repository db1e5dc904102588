#pragma once
// A network's rewarded ad, as the rewarded loader drives it.

#include <functional>
#include <string>

class IAdsRewarded {
public:
    virtual ~IAdsRewarded() = default;
    // The reward action of the ad being shown (the callback passed to Show).
    std::function<void()> UserEarnedReward;

    virtual void Init(const std::string& adsId, std::function<void()> closed, float retrySeconds,
                      std::function<void()> loaded, int retryCount) = 0;
    virtual void Load() = 0;
    virtual void Show(std::function<void()> reward) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Destroy() = 0;
};
