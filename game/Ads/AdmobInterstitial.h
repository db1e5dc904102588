#pragma once
// AdMob's interstitial: one ad object per unit id, released when it closes.

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsInterstitial.h"

class AdmobInterstitial : public FullScreenAdapter<IAdsInterstitial> {
public:
    AdmobInterstitial() : FullScreenAdapter("admob", 60, 0, {.releaseOnClose = true}) {}
    void Show() override { ShowAd(); }
};
