/*
 * Gives AdsStarter the fixed strings for admob and adds no behaviour.
 */
#pragma once

#include "Ads/AdsStarter.h"

class AdmobAds : public AdsStarter {
public:
    AdmobAds() : AdsStarter("admob", "admob_app_key", "", "<color=#FF00FF>AdmobAds 初始化完成</color>") {}
};
