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

// The networks of this build. A phone build binds each key to the class that forwards to
// that network's own library; everywhere else every key is simulated.
std::map<std::string, std::shared_ptr<SimulatedAdNetwork>, std::less<>>& networks() {
    static std::map<std::string, std::shared_ptr<SimulatedAdNetwork>, std::less<>> bound;
    if (bound.empty()) {
        auto settings = SimulationSettings::Load();
        for (std::string_view key : AdNetworks::kKeys) {
            auto it = settings.find(key);
            bound.emplace(std::string(key),
                          std::make_shared<SimulatedAdNetwork>(
                              std::string(key), it != settings.end() ? it->second : NetworkBehaviour{}));
        }
    }
    return bound;
}

void LogShowAndClose(const Pending& item) {
    const char* word = item.event.type == AdEventType::Shown               ? "SHOW"
                       : item.event.type == AdEventType::Closed            ? "CLOSE"
                       : item.event.type == AdEventType::ActivityDestroyed ? "DESTROYED"
                                                                           : nullptr;
    if (word)
        engine::Log::Info(std::string("@ad ") + word + " " + std::string(ToString(item.format)) + " " +
                          item.network);
}

} // namespace

std::string_view ToString(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "banner";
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
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    hold.unlock();
    for (auto& item : due) {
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
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
            bool loaded = false, shown = false;
            for (const auto* client : network->clients)
                if (client->format() == format) {
                    loaded = loaded || client->isLoaded();
                    shown = shown || client->isShown();
                }
            formats[std::string(ToString(format))] = {{"loaded", loaded}, {"shown", shown}};
        }
        out[key] = std::move(formats);
    }
    return out;
}

float AdNetworks::BannerHeight() {
    float height = TestAdOverlay::BannerHeight();
    for (const auto& [key, network] : networks())
        for (const auto* client : network->clients)
            if (client->format() == AdFormat::Banner)
                height = std::max(height, client->bannerHeight());
    return height;
}

void AdNetworks::Reset() {
    {
        const std::lock_guard<std::mutex> hold(queueLock());
        queue().clear();
    }
    networks().clear();
}

} // namespace sdk::ads
