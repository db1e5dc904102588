#pragma once
// The waterfall machinery the three loaders share, over their format's adapter interface
// (IAdsBanner, IAdsInterstitial or IAdsRewarded): the four adapters by network key, the
// layers, Stratify with its time-based and count-based layers, failure counting,
// NextLayer, the time-out timer and TimeOut. A loader adds its own timers, its start of a
// network (LoadPlatform) and its show operations.

#include "Ads/AdsAdapter.h"
#include "Ads/AdsGuard.h"
#include "Ads/FBAds.h"
#include "Ads/IAds.h"
#include "Ads/IAdsBanner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <class Interface> class AdsWaterfall : public engine::Component, public IAds {
public:
    // The networks in the order of the adapter slots (and of Destroy and Dispose).
    static constexpr std::string_view kNetworks[] = {"admob", "applovin", "iron_source", "facebook"};

    std::vector<FBLayer> layers;
    float timeOut;
    int layerID = 0;
    int filedCount = 10; // the failure budget of the current layer

    void InitStratify() override {
        layerID = 0;
        failures = 0;
        Stratify(0);
    }

    void Stratify(int layer) override {
        Destroy();
        engine::Log::Debug(std::string(name) + "Stratify:   " + std::to_string(layer));
        timeOutStopped = true;
        timeOutElapsed = 0;
        StopTimers();
        if (layer < 0 || layer >= static_cast<int>(layers.size()) || !PassDrawn())
            return;
        const FBLayer& current = layers[static_cast<std::size_t>(layer)];
        timeOut = static_cast<float>(current.time_out);
        int failed = 0;
        if (current.time_out >= firstTimedTimeOut) {
            for (const auto& entry : current.ads)
                LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), 0, failed);
            timeOutStopped = false;
        } else {
            filedCount = 0;
            const int n = std::abs(current.time_out);
            for (const auto& entry : current.ads)
                LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), n, failed);
            if (failed == static_cast<int>(current.ads.size())) {
                timeOut = 60; // every network threw at its start: give the layer a minute
                timeOutStopped = false;
            }
        }
        LayerStarted();
    }

    void Destroy() override {
        for (std::size_t i = 0; i < std::size(kNetworks); ++i)
            if (Interface* adapter = Adapter(i))
                Guarded(kNetworks[i], [adapter] { adapter->Destroy(); });
    }

    bool GetNextLayer() override {
        ++layerID;
        return layerID < static_cast<int>(layers.size());
    }

    void NextLayer() {
        if (GetNextLayer()) {
            Stratify(layerID);
        } else {
            timeOutStopped = true; // the last layer is done: idle until the next restart
            timeOutElapsed = 0;
        }
    }

    // A counted failure of one of the current layer's networks.
    void UpdateCount() {
        if (++failures >= filedCount) {
            failures = 0;
            NextLayer();
        }
    }

    std::string_view IsLoaded() override {
        for (std::string_view key : readyOrder) {
            Interface* adapter = Adapter(key);
            bool loaded = false;
            if (adapter && Guarded(key, [&] { loaded = Ready(*adapter); }) && loaded)
                return key;
        }
        return "none";
    }

    void TimeOut() override {
        const std::string_view loaded = IsLoaded();
        if (loaded == "none") {
            NextLayer();
            return;
        }
        timeOutStopped = true;
        timeOutElapsed = 0;
        engine::Log::Debug(std::string(name) + " : " + std::string(loaded));
    }

    void OnFixedStep() override { UpdateTimer(); }

protected:
    // `loaderName` prefixes the loader's log lines; a layer is time-based when its
    // time_out is at least `timedFrom`; IsLoaded asks the networks in `order`.
    AdsWaterfall(const char* loaderName, int timedFrom, float initialTimeOut,
                 std::span<const std::string_view> order)
        : timeOut(initialTimeOut), name(loaderName), firstTimedTimeOut(timedFrom), readyOrder(order) {}

    // Creates the loader's adapters as companions on its own object, one per network in
    // the order of kNetworks, into `adapters`; one with a `host` field is given `host`.
    // Each reports its counted failures to this loader.
    template <class... Adapters> void Create(engine::SceneObject& host, engine::Ref<Adapters>&... adapters) {
        static_assert(sizeof...(Adapters) == std::size(kNetworks));
        std::size_t i = 0;
        (Create(host, i++, adapters), ...);
    }

    Interface* Adapter(std::string_view key) {
        for (std::size_t i = 0; i < std::size(kNetworks); ++i)
            if (kNetworks[i] == key)
                return Adapter(i);
        return nullptr;
    }

    // Runs the time-out timer one fixed step.
    void StepTimeOut() {
        if (timeOutStopped)
            return;
        timeOutElapsed += engine::Time::fixedDeltaTime;
        if (timeOutElapsed > timeOut)
            TimeOut();
    }

    // Stratify's extra steps: stopping the loader's own timers, the pass's chance, and
    // what follows once a layer's networks were started.
    virtual void StopTimers() {}
    virtual bool PassDrawn() { return true; }
    virtual void LayerStarted() {}

    int failures = 0;           // counted failures in the current layer
    float timeOutElapsed = 0;   // of the time-out timer
    bool timeOutStopped = true; // the time-out timer is stopped

private:
    struct Slot {
        engine::Ref<AdsAdapter> alive;
        Interface* adapter = nullptr;
    };

    template <class Adapter>
    void Create(engine::SceneObject& host, std::size_t i, engine::Ref<Adapter>& out) {
        auto& adapter = this->sceneObject().template AddComponent<Adapter>();
        if constexpr (requires { adapter.host = host.ref(); })
            adapter.host = host.ref();
        out = adapter.template ref<Adapter>();
        slots[i] = {engine::Ref<AdsAdapter>(out), &adapter};
        adapter.updateCount = [self = this->template ref<AdsWaterfall>()] {
            if (auto* loader = self.get())
                loader->UpdateCount();
        };
    }

    Interface* Adapter(std::size_t i) { return slots[i].alive ? slots[i].adapter : nullptr; }

    static bool Ready(Interface& adapter) {
        if constexpr (std::is_same_v<Interface, IAdsBanner>)
            return adapter.IsLoad();
        else
            return adapter.IsLoaded();
    }

    const char* name;
    int firstTimedTimeOut;
    std::span<const std::string_view> readyOrder;
    std::array<Slot, std::size(kNetworks)> slots{};
};
