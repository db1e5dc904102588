#pragma once
// Starts one network's SDK with its application key, a setting of the build (never
// logged), and writes the network's start-up line once it is up.

#include "Ads/IAdsSDK.h"

#include <string>
#include <string_view>

class AdsStarter : public IAdsSDK {
public:
    AdsStarter(std::string_view network, std::string_view keySetting, std::string beforeStart,
               std::string started)
        : networkKey(network), setting(keySetting), startingLine(std::move(beforeStart)),
          startedLine(std::move(started)) {}

    // Throws when the network is not in this build or cannot start.
    void Init() override;

protected:
    std::string_view networkKey;

private:
    std::string_view setting;
    std::string startingLine; // logged as the start is asked for ("" for none)
    std::string startedLine;  // logged when the network reports it is up ("" for none)
};
