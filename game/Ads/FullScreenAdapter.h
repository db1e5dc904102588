#pragma once
// The shape every interstitial and rewarded adapter shares (IAdsInterstitial or
// IAdsRewarded over one ad object of the network's client): Init keeps the ad object of
// the same unit id and makes a new one for another, Load and Show go to that object, its
// events drive the callbacks and the failure rule. What a network does differently is
// said by its FullScreenRow.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsRewarded.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// One network's way with its full-screen ads.
struct FullScreenRow {
    // Events count only once the loader has hooked them up (InitInterstitial/InitRewarded).
    bool hookedOnce = false;
    // Every Init makes a new ad object, even for the same unit id.
    bool newAdEveryInit = false;
    // A closed ad is released and its unit id forgotten: the next Init makes a fresh one.
    bool releaseOnClose = false;
    // The network's sound is off while its ad is on screen.
    bool mutedWhileShown = false;
    // A load failure counts only when it is about the current unit.
    bool ownUnitFailuresOnly = false;
    // Readiness is the adapter's own flag (set by the loaded event, cleared by Load and
    // Show) rather than the network's answer.
    bool ownLoadedFlag = false;
    // The network reports the end of the page its ad was shown on; an ad that did not
    // report its close first counts as closed then.
    bool activityDestroyedCloses = false;
};

template <class Interface> class FullScreenAdapter : public AdsAdapter, public Interface {
public:
    static constexpr bool kRewarded = std::is_base_of_v<IAdsRewarded, Interface>;

    std::string adUnitId;
    std::function<void()> closed;
    std::function<void()> loaded;
    bool isLoaded = false;

    void Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
              std::function<void()> onLoaded, int retryCount) override {
        InitRetry(retrySeconds, retryCount);
        closed = std::move(onClosed);
        loaded = std::move(onLoaded);
        if (!row.newAdEveryInit && ad && adsId == adUnitId)
            return;
        Release();
        adUnitId = adsId;
        ad = CreateAd(kRewarded ? sdk::ads::AdFormat::Rewarded : sdk::ads::AdFormat::Interstitial, adUnitId);
    }

    void Load() override {
        if (row.ownLoadedFlag)
            isLoaded = false;
        if (ad)
            ad->Load();
    }

    bool IsLoaded() override { return row.ownLoadedFlag ? isLoaded : ad && ad->IsReady(); }
    void Destroy() override { StopRetry(); }

protected:
    FullScreenAdapter(std::string_view network, float retrySeconds, int allowance, FullScreenRow networkRow)
        : AdsAdapter(network, retrySeconds, allowance), row(networkRow) {}

    // The one-time event hook-up; throws when the network is not there.
    void HookUp() {
        Sdk();
        hooked = true;
    }

    void OnAdEvent(const sdk::ads::AdEvent& event) override {
        using sdk::ads::AdEventType;
        if (!Hooked())
            return;
        switch (event.type) {
        case AdEventType::Loaded:
            if (row.ownLoadedFlag)
                isLoaded = true;
            if (loaded)
                loaded();
            break;
        case AdEventType::LoadFailed:
            if (!row.ownUnitFailuresOnly || event.unitId == adUnitId)
                LoadFailed();
            break;
        case AdEventType::Rewarded:
            if constexpr (kRewarded)
                if (Interface::UserEarnedReward)
                    Interface::UserEarnedReward();
            break;
        case AdEventType::Closed:
            wasClosed = true;
            Close();
            break;
        case AdEventType::ActivityDestroyed:
            if (row.activityDestroyedCloses && !wasClosed)
                Close();
            break;
        default:
            break;
        }
    }

    // Whether events count yet (see FullScreenRow::hookedOnce).
    bool Hooked() const { return !row.hookedOnce || hooked; }
    sdk::ads::AdClient* adObject() const { return ad.get(); }

    // Show of the interstitial, and of the rewarded ad once it has stored its reward.
    void ShowAd() {
        if (row.ownLoadedFlag)
            isLoaded = false;
        wasClosed = false;
        if (row.mutedWhileShown)
            Sdk().SetMuted(true);
        if (ad)
            ad->Show();
    }

private:
    void Close() {
        if (row.releaseOnClose)
            Release();
        if (auto onClosed = closed)
            onClosed();
        if (row.mutedWhileShown)
            Sdk().SetMuted(false);
    }

    void Release() {
        ad.reset();
        adUnitId.clear();
        isLoaded = false;
    }

    FullScreenRow row;
    bool hooked = false;
    bool wasClosed = false; // the shown ad has reported its close
    std::unique_ptr<sdk::ads::AdClient> ad;
};
