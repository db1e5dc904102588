/*
 * Plays the part of an ad network in game time. A client's Load takes its answer from the network
 * at once but posts it for later; Show and Close change the client's state, draw or remove the ad
 * through TestAdOverlay and post what happened. A client holds its network by shared_ptr, while
 * the network lists its clients by raw pointer, which the client's constructor and destructor keep
 * in step. The flags loading, ready and onScreen decide which calls have an effect.
 */
#include "sdk/ads/SimulatedAdNetwork.h"

#include "engine/core/Time.h"
#include "sdk/ads/AdNetworks.h"
#include "sdk/ads/TestAdOverlay.h"

#include <algorithm>
#include <stdexcept>

namespace sdk::ads {

// `random` reads settings.seed, so `settings` has to stay declared before it in the class: members
// are initialised in declaration order.
SimulatedAdNetwork::SimulatedAdNetwork(std::string key, NetworkBehaviour behaviour)
    : networkKey(std::move(key)), settings(std::move(behaviour)), random(settings.seed) {}

void SimulatedAdNetwork::Start(const std::string& /*appKey*/, std::function<void()> started) {
    if (settings.startFails)
        throw std::runtime_error(networkKey + " is not available");
    // Start-up borrows the event queue so that `started` runs from Deliver and not inside this
    // call. The event's type and format are fillers; the listener ignores them.
    AdNetworks::Post(
        engine::Time::time(), alive,
        [started](const AdEvent&) {
            if (started)
                started();
        },
        {AdEventType::Loaded, {}, {}}, AdFormat::Banner, networkKey);
}

std::unique_ptr<AdClient> SimulatedAdNetwork::Create(AdFormat format, const std::string& unitId,
                                                     AdListener listener, const AdOptions& options) {
    if (settings.startFails)
        throw std::runtime_error(networkKey + " is not available");
    // shared_from_this requires the network itself to be owned by a shared_ptr, as AdNetworks
    // makes it.
    return std::make_unique<SimulatedAdClient>(shared_from_this(), format, unitId, std::move(listener),
                                               options);
}

std::vector<AdState> SimulatedAdNetwork::Ads() const {
    std::vector<AdState> ads;
    ads.reserve(clients.size());
    for (const auto* client : clients)
        ads.push_back({client->format(), client->isLoaded(), client->isShown(),
                       client->format() == AdFormat::Banner ? client->bannerHeight() : 0.0f});
    return ads;
}

const FormatBehaviour& SimulatedAdNetwork::behaviour(AdFormat format) const {
    return settings.formats[static_cast<std::size_t>(format)];
}

// Takes the next pattern character for the format and moves its counter on. With "xx?" and a fill
// of 90, loads 1 and 2 fail, load 3 fills when a draw from 0 to 99 is below 90, and load 4 fails
// again. The formats share one generator, so the order of drawn loads across formats affects their
// results.
bool SimulatedAdNetwork::NextLoadFills(AdFormat format) {
    const FormatBehaviour& b = behaviour(format);
    std::size_t& n = loads[static_cast<std::size_t>(format)];
    const char answer = b.pattern.empty() ? '?' : b.pattern[n % b.pattern.size()];
    ++n;
    if (answer == 'x')
        return false;
    if (answer == 'o')
        return true;
    return std::uniform_int_distribution<int>(0, 99)(random) < b.fill;
}

SimulatedAdClient::SimulatedAdClient(std::shared_ptr<SimulatedAdNetwork> owner, AdFormat format,
                                     std::string unitId, AdListener events, const AdOptions& options)
    : network(std::move(owner)), adFormat(format), unit(std::move(unitId)), listener(std::move(events)),
      made(options) {
    network->clients.push_back(this);
}

// Leaving the list is essential, as Ads dereferences every pointer in it. Events still queued
// lapse because `alive` goes with the object.
SimulatedAdClient::~SimulatedAdClient() {
    TestAdOverlay::Hide(this);
    auto& list = network->clients;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SimulatedAdClient::Post(AdEventType type, double delay, std::string message) {
    AdNetworks::Post(engine::Time::time() + delay, alive, listener, {type, unit, std::move(message)},
                     adFormat, network->key());
}

void SimulatedAdClient::Load() {
    // A hidden banner that is ready may load again to refresh; a ready full-screen ad is kept
    // until it is shown.
    if (loading || onScreen || (ready && adFormat != AdFormat::Banner))
        return;
    loading = true;
    ready = false;
    // Decided now and not when the answer arrives, so pattern positions follow the order of the
    // Load calls.
    const bool fills = network->NextLoadFills(adFormat);
    const float latency = network->behaviour(adFormat).latency;
    // The state changes when the answer arrives, just before the listener hears it.
    AdNetworks::Post(
        engine::Time::time() + latency, alive,
        [this, fills, events = listener](const AdEvent& event) {
            // `this` may be used here because Deliver skips the entry once `alive` has expired.
            loading = false;
            ready = fills;
            if (events)
                events(event);
        },
        {fills ? AdEventType::Loaded : AdEventType::LoadFailed, unit, fills ? "" : "no fill"}, adFormat,
        network->key());
}

void SimulatedAdClient::Show() {
    if (adFormat == AdFormat::Banner) {
        if (!ready || onScreen)
            return;
        onScreen = true;
        TestAdOverlay::ShowBanner(this, std::string(network->key()), bannerHeight());
        Post(AdEventType::Shown);
        return;
    }
    if (!IsReady()) {
        Post(AdEventType::ShowFailed, 0, "no ad ready");
        return;
    }
    // A full-screen ad is used up by one show and needs a new Load; a banner stays ready.
    ready = false;
    onScreen = true;
    showing = std::make_shared<int>(0);
    const float rewardSeconds = network->behaviour(adFormat).rewardSeconds;
    TestAdOverlay::ShowCard(this, adFormat, std::string(network->key()), rewardSeconds,
                            [guard = std::weak_ptr<int>(alive), this] {
                                if (!guard.expired())
                                    Close();
                            });
    Post(AdEventType::Shown);
    // The reward hangs on `showing`, not `alive`. Shown at 20 with 5 seconds to run, it is due at
    // 25; closing at 23 drops the token, and Deliver finds it expired.
    if (adFormat == AdFormat::Rewarded)
        AdNetworks::Post(engine::Time::time() + rewardSeconds, showing, listener,
                         {AdEventType::Rewarded, unit, {}}, adFormat, network->key());
}

// An explicit height wins, then the adaptive extra, then the standard height.
float SimulatedAdClient::bannerHeight() const {
    if (made.bannerHeight > 0)
        return made.bannerHeight;
    return made.Extra("adaptive_banner") == "true" ? TestAdOverlay::AdaptiveBannerHeight()
                                                   : TestAdOverlay::BannerHeight();
}

void SimulatedAdClient::Hide() {
    if (adFormat != AdFormat::Banner || !onScreen)
        return;
    onScreen = false;
    TestAdOverlay::Hide(this);
    Post(AdEventType::Closed);
}

void SimulatedAdClient::Close() {
    if (!onScreen)
        return;
    onScreen = false;
    showing.reset(); // a reward not yet earned is never delivered
    TestAdOverlay::Hide(this);
    // Any value other than "destroyed" or "both" reports a plain close. With "both" the two events
    // fall due together and keep their posting order, Closed first.
    const std::string& reports = network->behaviour(adFormat).onClose;
    if (reports != "destroyed")
        Post(AdEventType::Closed);
    if (reports == "destroyed" || reports == "both")
        Post(AdEventType::ActivityDestroyed);
}

} // namespace sdk::ads
