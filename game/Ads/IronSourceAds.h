#pragma once

#include "Ads/AdsStarter.h"

class IronSourceAds : public AdsStarter {
public:
    IronSourceAds() : AdsStarter("iron_source", "iron_source_app_key", "初始化 IronSourceAds", "") {}
    // The application went to the background (true) or came back.
    void OnApplicationPause(bool paused);
};
