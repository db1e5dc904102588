#pragma once
// The game's side of an ad network: one small interface per network, bound on each
// platform to that network's own client library. On the desktop and in tests every
// network is a simulated one (SimulatedAdNetwork); on a phone each network key is bound
// to a class of its own that forwards these calls to the vendor's library.
//
// Threads: every call is made on the main thread, and every event reaches its listener on
// the main thread, from AdNetworks::Deliver (once a frame), never inside the call that
// caused it.

#include "engine/core/NameTable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };
// The names a format goes by in the log, the automation state and the simulation settings.
inline constexpr auto kAdFormatNames =
    engine::NameTable<AdFormat>::Of({{AdFormat::Banner, "banner"},
                                     {AdFormat::Interstitial, "interstitial"},
                                     {AdFormat::Rewarded, "rewarded"}},
                                    "banner");

std::string_view ToString(AdFormat format);

enum class AdEventType {
    Loaded,     // an ad is ready to show (a banner: ready to be made visible)
    LoadFailed, // the load ended without an ad
    Shown,      // the ad is on screen
    ShowFailed, // Show was called with nothing to show
    Rewarded,   // a rewarded ad was watched to the end
    Closed,     // a full-screen ad was closed, or a banner hidden
    // The page a full-screen ad was shown on is gone (the system ended it); a network
    // that reports this may do so with or without a Closed before it.
    ActivityDestroyed,
};

struct AdEvent {
    AdEventType type;
    std::string unitId;  // the unit the event is about
    std::string message; // the network's reason for a failure
};

using AdListener = std::function<void(const AdEvent&)>;

// How an ad object is made. A network reads what it knows and ignores the rest.
struct AdOptions {
    // A banner's height in screen pixels; 0: the network's standard banner height.
    float bannerHeight = 0;
    // The network's own extra parameters by name (for example "adaptive_banner" = "true": a
    // banner whose height follows the screen's width).
    std::vector<std::pair<std::string, std::string>> extras;

    // The value of the extra parameter `name`, empty when it is not set.
    std::string_view Extra(std::string_view name) const {
        for (const auto& [key, value] : extras)
            if (key == name)
                return value;
        return {};
    }
};

// One ad object: one unit of one format. Releasing it (destroying the object) hides what
// it shows and drops its pending events.
class AdClient {
public:
    virtual ~AdClient() = default;
    virtual const std::string& unitId() const = 0;
    // Starts one load; a load already running is not started twice.
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    // Full-screen: shows the ready ad (ShowFailed when none). Banner: makes the loaded
    // banner visible at the bottom of the screen.
    virtual void Show() = 0;
    // Banner: takes the banner off the screen (it stays loaded).
    virtual void Hide() = 0;
};

// What one live ad object holds, for the automation interface and the banner's room.
struct AdState {
    AdFormat format;
    bool loaded;
    bool shown;
    float bannerHeight; // a banner's height in screen pixels
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // "admob", "applovin", "iron_source" or "facebook".
    virtual std::string_view key() const = 0;
    // Starts the network with the application's key; `started` runs once it is up.
    virtual void Start(const std::string& appKey, std::function<void()> started) = 0;
    virtual std::unique_ptr<AdClient> Create(AdFormat format, const std::string& unitId, AdListener listener,
                                             const AdOptions& options) = 0;
    // The application went to the background (true) or came back.
    virtual void SetPaused(bool paused) = 0;
    // Sound of full-screen ads.
    virtual void SetMuted(bool muted) = 0;
    // Every ad object of this network that is still alive.
    virtual std::vector<AdState> Ads() const = 0;
};

} // namespace sdk::ads
