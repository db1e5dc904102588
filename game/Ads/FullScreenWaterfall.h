#pragma once
// The waterfall of a full-screen format (IAdsInterstitial or IAdsRewarded): a network is
// started with its on-closed callback (the waterfall restarts from its first layer) and
// its on-loaded callback (every network stops retrying), and a show goes to the first
// network with an ad ready.

#include "Ads/AdsWaterfall.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

template <class Interface> class FullScreenWaterfall : public AdsWaterfall<Interface> {
public:
    using Base = AdsWaterfall<Interface>;

    // Runs when a shown ad closes, before the waterfall restarts.
    std::function<void()> adClosed;

    void LoadPlatform(std::string_view platform, const std::string& adsId, float retrySeconds, int retryCount,
                      int& failed) override {
        Interface* adapter = Base::Adapter(platform);
        if (!adapter)
            return;
        const auto self = this->template ref<FullScreenWaterfall>();
        const bool started = Guarded(platform, [&] {
            adapter->Init(
                adsId,
                [self] {
                    if (auto* loader = self.get()) {
                        if (auto closed = loader->adClosed)
                            closed();
                        loader->InitStratify();
                    }
                },
                retrySeconds,
                [self] {
                    if (auto* loader = self.get())
                        loader->Destroy();
                },
                retryCount);
            adapter->Load();
        });
        if (started)
            Base::filedCount += retryCount;
        else
            ++failed;
    }

protected:
    using Base::Base;

    // Shows the ad of the first network, in the order of kNetworks, whose adapter reports
    // one loaded, with `show` (adapter), and logs `showLogs` of that network. An adapter
    // that throws is skipped, and logged as unavailable when `logUnavailable`.
    template <class Show>
    bool ShowFirstLoaded(std::span<const char* const> showLogs, bool logUnavailable, Show&& show) {
        for (std::size_t i = 0; i < std::size(Base::kNetworks); ++i) {
            Interface* adapter = Base::Adapter(Base::kNetworks[i]);
            if (!adapter)
                continue;
            bool shown = false;
            const bool ok = Guarded(Base::kNetworks[i], [&] {
                if (adapter->IsLoaded()) {
                    show(*adapter);
                    shown = true;
                }
            });
            if (!ok && logUnavailable) {
                engine::Log::Info(std::string(showLogs[i]) + " 不可用");
            } else if (shown) {
                engine::Log::Info(showLogs[i]);
                return true;
            }
        }
        return false;
    }
};
