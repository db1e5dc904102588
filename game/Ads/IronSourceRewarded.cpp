#include "Ads/IronSourceRewarded.h"

void IronSourceRewarded::Load() {
    sdk::ads::AdClient* video = adObject();
    if (!video)
        return;
    video->Load(); // the network's own load, if it is not running already
    if (!demandOnly() && !video->IsReady())
        LoadFailed();
}

void IronSourceRewarded::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (!Hooked())
        return;
    switch (event.type) {
    case AdEventType::ShowFailed:
        LoadFailed();
        break;
    case AdEventType::Loaded:
    case AdEventType::LoadFailed:
        // Only a demand-only video reports its loads.
        if (demandOnly())
            FullScreenAdapter::OnAdEvent(event);
        break;
    default:
        FullScreenAdapter::OnAdEvent(event);
        break;
    }
}
