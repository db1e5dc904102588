/*
 * Retries failed loads and creates the network's ad objects. LoadFailed arms the timer,
 * OnFixedStep runs it down and calls Load, and a failure event from that load comes back through
 * OnAdEvent to LoadFailed.
 */
#include "Ads/AdsAdapter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdNetworks.h"

#include <exception>
#include <stdexcept>

void AdsAdapter::OnFixedStep() {
    if (isTimer)
        return;
    t += engine::Time::fixedDeltaTime;
    if (t > spacing) {
        // Stopped before Load, so a failure reported during the call can arm the timer again
        // without being overwritten.
        isTimer = true;
        t = 0;
        try {
            Load();
        } catch (const std::exception& failure) {
            engine::Log::Warning(std::string(networkKey) + " retry failed: " + failure.what());
        }
    }
}

void AdsAdapter::LoadFailed() {
    if (timers > 0) {
        ++loadTimer;
        // With an allowance of 2, failures 1 and 2 are reported and the third stops the retries
        // unreported.
        if (loadTimer > timers) {
            StopRetry();
            return; // this network gives up in this layer
        }
        // isTimer is already true once the timer has fired, so this counter is what shows a stop
        // made during the report.
        const unsigned before = retry.stops;
        if (updateCount)
            updateCount();
        if (retry.stops != before)
            return; // the report moved the loader on, and it stopped this adapter's retries
    }
    t = 0;
    isTimer = false;
}

void AdsAdapter::InitRetry(float retrySeconds, int allowance) {
    spacing = retrySeconds;
    timers = allowance;
    loadTimer = 0;
    StopRetry();
}

void AdsAdapter::StopRetry() {
    ++retry.stops;
    isTimer = true;
    t = 0;
}

sdk::ads::AdNetwork& AdsAdapter::Sdk() const {
    auto* sdk = sdk::ads::AdNetworks::Get(networkKey);
    if (!sdk)
        throw std::runtime_error(std::string(networkKey) + " is not in this build");
    return *sdk;
}

std::unique_ptr<sdk::ads::AdClient> AdsAdapter::CreateAd(sdk::ads::AdFormat format, const std::string& unitId,
                                                         const sdk::ads::AdOptions& options) {
    // The handler holds a Ref rather than this, so an event after the adapter is gone finds null
    // and is dropped.
    return Sdk().Create(
        format, unitId,
        [self = ref<AdsAdapter>()](const sdk::ads::AdEvent& event) {
            if (AdsAdapter* adapter = self.get())
                adapter->OnAdEvent(event);
        },
        options);
}
