/*
 * Holds three function-local statics: the queue of posted events, the bindings, and the networks
 * made from them at first use. An event waits in the queue until its due time has come, then
 * Deliver moves it out and calls its listener. The lock guards the queue alone; the two maps have
 * none, so Bind, Get, Describe, BannerHeight and Reset belong on one thread.
 */
#include "sdk/ads/AdNetworks.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/ads/TestAdOverlay.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace sdk::ads {
namespace {

// One queued event. The weak `alive` lets Deliver see that the ad object is gone without the queue
// keeping it in existence.
struct Pending {
    double due;
    std::weak_ptr<const void> alive;
    AdListener listener;
    AdEvent event;
    AdFormat format;
    std::string network;
};

std::deque<Pending>& queue() {
    static std::deque<Pending> pending;
    return pending;
}
// Bindings post from the platform's own threads.
std::mutex& queueLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, AdNetworks::Binding, std::less<>>& bindings() {
    static std::map<std::string, AdNetworks::Binding, std::less<>> made;
    return made;
}

// The networks of this build: each key's binding, or else its simulated network.
std::map<std::string, std::shared_ptr<AdNetwork>, std::less<>>& networks() {
    static std::map<std::string, std::shared_ptr<AdNetwork>, std::less<>> bound;
    // Empty means not made yet: kKeys is not empty, so a finished map has an entry for each key
    // until Bind or Reset clears it.
    if (bound.empty()) {
        auto settings = SimulationSettings::Load();
        for (std::string_view key : AdNetworks::kKeys) {
            std::shared_ptr<AdNetwork> network;
            // An empty binding is passed over, because calling an empty std::function throws; a
            // null result falls through to the simulated network below.
            if (auto binding = bindings().find(key); binding != bindings().end() && binding->second)
                network = binding->second();
            if (!network) {
                auto it = settings.find(key);
                network = std::make_shared<SimulatedAdNetwork>(
                    std::string(key), it != settings.end() ? it->second : NetworkBehaviour{});
            }
            bound.emplace(std::string(key), std::move(network));
        }
    }
    return bound;
}

void LogShowAndClose(const Pending& item) {
    const char* word = item.event.type == AdEventType::Shown               ? "SHOW"
                       : item.event.type == AdEventType::Closed            ? "CLOSE"
                       : item.event.type == AdEventType::ActivityDestroyed ? "DESTROYED"
                                                                           : nullptr;
    // Loads, failures and rewards have no word and are not logged.
    if (word)
        engine::Log::Info(std::string("@ad ") + word + " " + std::string(ToString(item.format)) + " " +
                          item.network);
}

} // namespace

std::string_view ToString(AdFormat format) {
    return kAdFormatNames.Name(format);
}

void AdNetworks::Bind(std::string_view key, Binding make) {
    bindings()[std::string(key)] = std::move(make);
    networks().clear(); // made again, with the binding, at the next use
}

AdNetwork* AdNetworks::Get(std::string_view key) {
    auto& bound = networks();
    auto it = bound.find(key);
    return it == bound.end() ? nullptr : it->second.get();
}

void AdNetworks::Post(double due, std::weak_ptr<const void> alive, AdListener listener, AdEvent event,
                      AdFormat format, std::string_view network) {
    const std::lock_guard<std::mutex> hold(queueLock());
    queue().push_back(
        {due, std::move(alive), std::move(listener), std::move(event), format, std::string(network)});
}

void AdNetworks::Deliver() {
    const double now = engine::Time::time();
    // Listeners may post again; those events wait for a later frame's delivery.
    std::deque<Pending> due;
    std::unique_lock<std::mutex> hold(queueLock());
    auto& pending = queue();
    // The queue keeps posting order, not due order. At now = 10, events posted with due times 9.5,
    // 12 and 10 give the first and third, and the second stays.
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Released before any listener runs: a listener that posts takes this same mutex, which a
    // thread must not lock twice.
    hold.unlock();
    for (auto& item : due) {
        // Checked right before each call, not while collecting, since an earlier listener in this
        // batch may have destroyed the ad object. Its event is then neither logged nor delivered.
        if (item.alive.expired())
            continue;
        LogShowAndClose(item);
        if (item.listener)
            item.listener(item.event);
    }
}

nlohmann::json AdNetworks::Describe() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, network] : networks()) {
        nlohmann::json formats = nlohmann::json::object();
        const std::vector<AdState> ads = network->Ads();
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
            bool loaded = false, shown = false;
            for (const AdState& ad : ads)
                if (ad.format == format) {
                    // Several ad objects of one format are merged, so `loaded` and `shown` may
                    // come from different objects.
                    loaded = loaded || ad.loaded;
                    shown = shown || ad.shown;
                }
            formats[std::string(ToString(format))] = {{"loaded", loaded}, {"shown", shown}};
        }
        out[key] = std::move(formats);
    }
    return out;
}

float AdNetworks::BannerHeight() {
    float height = TestAdOverlay::BannerHeight();
    // Banner objects count whether or not they are loaded or on screen, so the room does not
    // change when one appears.
    for (const auto& [key, network] : networks())
        for (const AdState& ad : network->Ads())
            if (ad.format == AdFormat::Banner)
                height = std::max(height, ad.bannerHeight);
    return height;
}

void AdNetworks::Reset() {
    {
        const std::lock_guard<std::mutex> hold(queueLock());
        queue().clear();
    }
    // The next use makes new networks and reads the simulation settings again, so generators and
    // load patterns start over.
    networks().clear();
}

} // namespace sdk::ads
