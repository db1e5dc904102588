/*
 * Looks a network up by key and starts it, throwing before anything is started or logged if the
 * key is unknown.
 */
#include "Ads/AdsStarter.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "sdk/ads/AdNetworks.h"

#include <stdexcept>

void AdsStarter::Init() {
    auto* sdk = sdk::ads::AdNetworks::Get(networkKey);
    if (!sdk)
        throw std::runtime_error(std::string(networkKey) + " is not in this build");
    // The line is copied into the callback, which therefore does not need this object to be alive.
    sdk->Start(engine::Settings::Get(setting), [line = startedLine] {
        if (!line.empty())
            engine::Log::Info(line);
    });
    if (!startingLine.empty())
        engine::Log::Info(startingLine);
}
