/*
 * Builds the JSON that the automation interface reads about ads and answers its `ad` probe. State
 * joins the networks' own description, the overlay's list of shown ads and a snapshot that Loaders
 * takes from the live AdsManagement host. Register hands these to the engine as callbacks, so
 * values are gathered when asked for and not at registration. Nothing here changes the loaders or
 * keeps state of its own.
 */
#include "Ads/AdsAutomation.h"

#include "Ads/AdsManagement.h"
#include "Ads/BannerMannagement.h"
#include "Ads/InterstitialManagement.h"
#include "Ads/RewardedManagement.h"
#include "engine/platform/Script.h"
#include "sdk/ads/AdNetworks.h"
#include "sdk/ads/TestAdOverlay.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::json Loaders() {
    auto* host = AdsManagement::Instance.get();
    // Without a live host the whole `loaders` value is JSON null, while a live host gives an
    // object.
    if (!host)
        return nullptr;
    nlohmann::json out = nlohmann::json::object();
    // A loader whose reference is empty has no key in the result. The timer flags are true while a
    // timer is stopped, so they are negated to report it as running.
    if (auto* b = host->banner.get())
        out["banner"] = {{"layer", b->layerID},
                         {"layers", b->layers.size()},
                         {"loaded", std::string(b->IsLoaded())},
                         {"failures", b->count},
                         {"budget", b->filedCount},
                         {"ratio", b->ratio},
                         {"timeOut", b->timeOut},
                         {"timeOutRunning", !b->isTimeOut},
                         {"spacingRunning", !b->isTimer},
                         {"isShowBanner", BannerMannagement::isShowBanner}};
    // The member names do not match across loaders: `count` holds the failures in the banner and
    // rewarded loaders, but here it feeds `backstage`, and the failures come from `count2`.
    if (auto* i = host->interstitial.get())
        out["interstitial"] = {{"layer", i->layerID},
                               {"layers", i->layers.size()},
                               {"loaded", std::string(i->IsLoaded())},
                               {"failures", i->count2},
                               {"budget", i->filedCount},
                               {"timeOut", i->timeOut},
                               {"timeOutRunning", !i->istimeOut},
                               {"spacingRunning", !i->isTimer},
                               {"gameStart", i->timers},
                               {"partition", i->number},
                               {"backstage", i->count}};
    if (auto* r = host->rewarded.get())
        out["rewarded"] = {{"layer", r->layerID},
                           {"layers", r->layers.size()},
                           {"loaded", std::string(r->IsLoaded())},
                           {"failures", r->count},
                           {"budget", r->filedCount},
                           {"timeOut", r->timeOut},
                           {"timeOutRunning", !r->timer},
                           {"spacingRunning", !r->isSpacingTimer}};
    return out;
}

bool Shown(const std::string& format) {
    const nlohmann::json shown = sdk::ads::TestAdOverlay::Describe();
    // "none" is answered by CardShown and not by an empty list, so its result does not depend on
    // what else Describe lists.
    if (format == "none")
        return !sdk::ads::TestAdOverlay::CardShown();
    for (const auto& ad : shown)
        if (ad["format"] == format)
            return true;
    return false;
}

} // namespace

nlohmann::json AdsAutomation::State() {
    return {{"networks", sdk::ads::AdNetworks::Describe()},
            {"shown", sdk::ads::TestAdOverlay::Describe()},
            {"loaders", Loaders()}};
}

void AdsAutomation::Register() {
    engine::Script::RegisterStateField("ads", [] { return State(); });
    engine::Script::RegisterProbe("ad", {Shown, [] { return sdk::ads::TestAdOverlay::Describe().dump(); }});
}
