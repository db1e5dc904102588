#pragma once
// An ad network of our own that behaves as its settings say (SimulationSettings): loads
// answer after a latency in game time, fill or fail by the pattern and the fill rate with
// a seeded generator, and shown ads are drawn by TestAdOverlay. Start-up and every event
// reach their listeners through AdNetworks::Deliver.

#include "sdk/ads/AdClient.h"
#include "sdk/ads/SimulationSettings.h"

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace sdk::ads {

class SimulatedAdClient;

class SimulatedAdNetwork : public AdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    SimulatedAdNetwork(std::string key, NetworkBehaviour behaviour);

    std::string_view key() const override { return networkKey; }
    void Start(const std::string& appKey, std::function<void()> started) override;
    std::unique_ptr<AdClient> Create(AdFormat format, const std::string& unitId, AdListener listener,
                                     const AdOptions& options) override;
    void SetPaused(bool value) override { paused = value; }
    void SetMuted(bool value) override { muted = value; }
    std::vector<AdState> Ads() const override;

    bool isPaused() const { return paused; }
    bool isMuted() const { return muted; }
    const FormatBehaviour& behaviour(AdFormat format) const;
    // The answer of the next load of `format`: true when it fills.
    bool NextLoadFills(AdFormat format);

    // The live ad objects.
    std::vector<SimulatedAdClient*> clients;

private:
    std::string networkKey;
    NetworkBehaviour settings;
    std::mt19937 random;
    std::array<std::size_t, 3> loads{}; // loads so far per format, the pattern's position
    bool paused = false;
    bool muted = false;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class SimulatedAdClient : public AdClient {
public:
    SimulatedAdClient(std::shared_ptr<SimulatedAdNetwork> network, AdFormat format, std::string unitId,
                      AdListener listener, const AdOptions& options);
    ~SimulatedAdClient() override;

    const std::string& unitId() const override { return unit; }
    void Load() override;
    bool IsReady() const override { return ready && !onScreen; }
    void Show() override;
    void Hide() override;

    AdFormat format() const { return adFormat; }
    bool isLoaded() const { return ready; }
    bool isShown() const { return onScreen; }
    // A banner's height on this screen, in pixels.
    float bannerHeight() const;

private:
    void Post(AdEventType type, double delay = 0, std::string message = {});
    void Close();

    std::shared_ptr<SimulatedAdNetwork> network;
    AdFormat adFormat;
    std::string unit;
    AdListener listener;
    bool loading = false;
    bool ready = false;
    bool onScreen = false;
    AdOptions made;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    // Replaced at every show, so that the reward of a card closed early never arrives.
    std::shared_ptr<int> showing;
};

} // namespace sdk::ads
