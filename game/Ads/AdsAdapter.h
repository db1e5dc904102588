#pragma once
// What every network adapter shares: the retry timer, run every fixed step, and the
// failure rule. After a failed load the adapter waits its retry interval and loads again;
// with a positive allowance it reports each failure to its loader (`updateCount`) and
// gives up once it has failed more often than the allowance.

#include "engine/scene/Component.h"
#include "sdk/ads/AdClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class AdsAdapter : public engine::Component {
public:
    // The retry state: an adapter's own, or one set shared by every adapter of its class.
    struct RetryState {
        RetryState(float retrySeconds, int allowance)
            : initialSpacing(retrySeconds), initialTimers(allowance) {}
        // Back to the defaults: the given interval and allowance, no failures, stopped.
        void Reset() { *this = RetryState(initialSpacing, initialTimers); }

        float initialSpacing;
        int initialTimers;
        float spacing = initialSpacing;
        float t = 0;
        bool isTimer = true;
        int loadTimer = 0;
        int timers = initialTimers;
        unsigned stops = 0; // how often the retries were stopped
    };

private:
    // Declared first: the fields below refer into it.
    std::optional<RetryState> own;
    RetryState& retry;

public:
    // Retry interval (seconds), set by Init.
    float& spacing;
    // Elapsed seconds of the retry timer; `isTimer` true = the retry timer is stopped.
    float& t;
    bool& isTimer;
    // Failures counted since Init, and the allowance (0 = unlimited, uncounted retries).
    int& loadTimer;
    int& timers;
    // The loader's UpdateCount, for counted failures.
    std::function<void()> updateCount;

    virtual void Load() = 0;

    void OnFixedStep() override;
    // The failure rule, on a load-failure event.
    void LoadFailed();

    std::string_view network() const { return networkKey; }

protected:
    // An adapter with retry state of its own.
    AdsAdapter(std::string_view network, float retrySeconds, int allowance)
        : own(std::in_place, retrySeconds, allowance), retry(*own), spacing(retry.spacing), t(retry.t),
          isTimer(retry.isTimer), loadTimer(retry.loadTimer), timers(retry.timers), networkKey(network) {}
    // An adapter whose retry state is `shared` with the other adapters of its class.
    AdsAdapter(std::string_view network, RetryState& shared)
        : retry(shared), spacing(retry.spacing), t(retry.t), isTimer(retry.isTimer),
          loadTimer(retry.loadTimer), timers(retry.timers), networkKey(network) {}

    // The common part of Init: retry interval and allowance, no failures, timer stopped.
    void InitRetry(float retrySeconds, int allowance);
    void StopRetry();
    // The network's SDK; throws when this build has no such network.
    sdk::ads::AdNetwork& Sdk() const;
    // A new ad object of this network whose events reach `handler` while this adapter
    // lives.
    std::unique_ptr<sdk::ads::AdClient> CreateAd(sdk::ads::AdFormat format, const std::string& unitId,
                                                 const sdk::ads::AdOptions& options = {});
    // The adapter's answer to its ads' events.
    virtual void OnAdEvent(const sdk::ads::AdEvent& event) = 0;

private:
    std::string_view networkKey;
};
