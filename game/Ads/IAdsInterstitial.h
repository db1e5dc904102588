#pragma once
// A network's interstitial, as the interstitial loader drives it.

#include <functional>
#include <string>

class IAdsInterstitial {
public:
    virtual ~IAdsInterstitial() = default;
    virtual void Init(const std::string& adsId, std::function<void()> closed, float retrySeconds,
                      std::function<void()> loaded, int retryCount) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual bool IsLoaded() = 0;
    virtual void Destroy() = 0;
};
