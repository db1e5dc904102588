/*
 * Passes the application's pause state on to the network and throws when it is absent.
 */
#include "Ads/IronSourceAds.h"

#include "sdk/ads/AdNetworks.h"

#include <stdexcept>

void IronSourceAds::OnApplicationPause(bool paused) {
    auto* sdk = sdk::ads::AdNetworks::Get(networkKey);
    if (!sdk)
        throw std::runtime_error("iron_source is not in this build");
    sdk->SetPaused(paused);
}
