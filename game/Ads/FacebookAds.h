/*
 * Sets up AdsStarter for Audience Network under the key "facebook".
 */
#pragma once

#include "Ads/AdsStarter.h"

class FacebookAds : public AdsStarter {
public:
    FacebookAds() : AdsStarter("facebook", "facebook_placement_key", "", "") {}
};
