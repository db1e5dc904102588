#pragma once
// A network's banner, as the banner loader drives it.

#include <functional>
#include <string>

class IAdsBanner {
public:
    virtual ~IAdsBanner() = default;
    // Unit id, retry interval, on-loaded callback and the allowance of counted failures
    // (0: unlimited and uncounted).
    virtual void Init(const std::string& adsId, float retrySeconds, std::function<void()> loaded,
                      int retryCount) = 0;
    virtual void Load() = 0;
    // Stops the retry timer.
    virtual void Destroy() = 0;
    // Hides (or releases) the banner.
    virtual void Dispose() = 0;
    virtual void Show() = 0;
    virtual bool IsLoad() = 0;
};
