#pragma once
// The shape the AdMob, ironSource and Audience Network banners share (IAdsBanner over one
// banner object of the network's client): a load answers with the loaded event, which
// marks the banner loaded, shows it (while a game is on screen) and runs the on-loaded
// callback; a failure goes to the failure rule. What a network does differently is said
// by its BannerRow.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsBanner.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// One network's way with its banner.
struct BannerRow {
    // The banner object is made by every Load (the network's own banner, asked to display
    // at Init) rather than by Init.
    bool newBannerEveryLoad = false;
    // A loaded banner is hidden before it is shown again.
    bool hideWhenLoaded = false;
    // Logged (debug) at each show; none when null.
    const char* showLog = nullptr;
    // The banner's height in screen pixels; 0: the standard banner height.
    float height = 0;
};

class BannerAdapter : public AdsAdapter, public IAdsBanner {
public:
    bool isLoad = false;
    std::string adUnitId;
    std::function<void()> loaded;

    void Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
              int retryCount) override;
    void Load() override;
    void Destroy() override { StopRetry(); }
    void Dispose() override;
    void Show() override;
    bool IsLoad() override { return isLoad; }

protected:
    BannerAdapter(std::string_view network, BannerRow networkRow, float retrySeconds)
        : AdsAdapter(network, retrySeconds, 0), row(networkRow) {}
    BannerAdapter(std::string_view network, BannerRow networkRow, RetryState& shared)
        : AdsAdapter(network, shared), row(networkRow) {}

    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    void MakeBanner();

    BannerRow row;
    std::unique_ptr<sdk::ads::AdClient> banner;
};
