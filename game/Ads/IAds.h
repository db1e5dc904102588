#pragma once
// A waterfall loader: keeps one ad of its format ready by walking the layers of its part
// of the ads configuration (BannerMannagement, InterstitialManagement,
// RewardedManagement).

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

class IAds {
public:
    virtual ~IAds() = default;
    // Creates the four network adapters as companions on the loader's own object.
    virtual void Init(engine::SceneObject& host) = 0;
    // Back to the first layer with no failures counted.
    virtual void InitStratify() = 0;
    virtual void Stratify(int layer) = 0;
    // Starts one network of the current layer; a network that cannot start adds 1 to
    // `failed`.
    virtual void LoadPlatform(std::string_view platform, const std::string& adsId, float retrySeconds,
                              int retryCount, int& failed) = 0;
    // Stops every adapter's retries.
    virtual void Destroy() = 0;
    // Moves to the next layer; false when there is none.
    virtual bool GetNextLayer() = 0;
    // The key of the first network with an ad ready, or "none".
    virtual std::string_view IsLoaded() = 0;
    virtual void ResetTimer() = 0;
    // One fixed step of the loader's timers.
    virtual void UpdateTimer() = 0;
    virtual void TimeOut() = 0;
};
