/*
 * Supplies AdsStarter with AppLovin's network key, setting name and log lines.
 */
#pragma once

#include "Ads/AdsStarter.h"

class ApplovinAds : public AdsStarter {
public:
    ApplovinAds()
        : AdsStarter("applovin", "applovin_sdk_key", "", "<color=#FF00FF>ApplovinAds 初始化完成</color>") {}
};
