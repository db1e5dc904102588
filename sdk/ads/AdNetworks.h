#pragma once
// The ad networks of this build, by key, and the main-thread delivery of their events.
// A network posts its events with Post (from any thread); Deliver, called once a frame on
// the main thread, hands out those that are due. Shown and closed events are written to
// the log as "@ad SHOW <format> <network>" and "@ad CLOSE <format> <network>".

#include "sdk/ads/AdClient.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace sdk::ads {

class AdNetworks {
public:
    static constexpr std::string_view kKeys[] = {"admob", "applovin", "iron_source", "facebook"};

    // Makes the network of one key.
    using Binding = std::function<std::shared_ptr<AdNetwork>()>;
    // Binds `key` to the network `make` gives (a phone build binds each key, at start-up,
    // to the class that forwards to that network's own library). A key that is not bound,
    // or whose binding gives nothing, is a simulated network. A binding outlives Reset.
    static void Bind(std::string_view key, Binding make);

    // The network bound to `key`, or null for an unknown key.
    static AdNetwork* Get(std::string_view key);

    // Queues `event` for `listener`, due at game time `due` (seconds); `alive` tells at
    // delivery whether the ad object still exists.
    static void Post(double due, std::weak_ptr<const void> alive, AdListener listener, AdEvent event,
                     AdFormat format, std::string_view network);
    // Delivers every event that is due, in the order posted.
    static void Deliver();

    // What the networks hold, for the automation interface: per network and format,
    // whether an ad is loaded and whether one is on screen.
    static nlohmann::json Describe();

    // The height in screen pixels the banners may take at the bottom of the screen: the
    // standard banner height, or the tallest banner object made so far.
    static float BannerHeight();

    // Back to the networks' initial state (a fresh run, a test).
    static void Reset();
};

} // namespace sdk::ads
