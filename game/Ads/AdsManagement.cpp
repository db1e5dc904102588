/*
 * Connects the game's ad hooks, the engine's lifecycle and the ads configuration to three loaders.
 * OnCreated starts the networks, adds and initialises the loaders, then plugs in the hooks;
 * UpdateConfig later fills the loaders and restarts them. The hooks are static and find the host
 * through Instance on each call, so they do nothing, or answer false, once it is gone.
 * `fullScreenAd` and `Global::isbackground` together decide whether a resume counts as the player
 * coming back.
 */
#include "Ads/AdsManagement.h"

#include "Ads/AdmobBanner.h"
#include "Ads/AdsGuard.h"
#include "Ads/AdsRandom.h"
#include "Ads/BannerMannagement.h"
#include "Ads/FirebaseAds.h"
#include "Ads/InterstitialManagement.h"
#include "Ads/IronSourceBanner.h"
#include "Ads/RewardedManagement.h"
#include "Board/BetweenRegionsInterstitial.h"
#include "Board/GameAds.h"
#include "Board/UIGamePage.h"
#include "Frame/Global.h"
#include "Storage/Local.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdNetworks.h"

#include <algorithm>
#include <chrono>

namespace {

// Works on its own copy, leaving the configuration untouched. The position after sorting becomes
// the layer number: sort values 3, 1, 2 become 1, 2, 3, and Stratify(0) starts the layer whose
// sort is 1. The stable sort keeps layers with equal values in configuration order.
std::vector<FBLayer> Sorted(std::vector<FBLayer> layers) {
    std::stable_sort(layers.begin(), layers.end(),
                     [](const FBLayer& a, const FBLayer& b) { return a.sort < b.sort; });
    return layers;
}

// The first seat wins when a name occurs twice. The pointer leads into `config`, so it must not
// outlive it.
const FBInterstitialSeat* Seat(const FBInterstitial& config, std::string_view name) {
    for (const auto& seat : config.seat)
        if (seat.name == name)
            return &seat;
    return nullptr;
}

// A moment without a seat in the configuration has no rule, and never shows.
FBInterstitialRule RuleOf(const FBInterstitial& config, std::string_view name) {
    const FBInterstitialSeat* seat = Seat(config, name);
    return seat ? seat->rule : FBInterstitialRule{0, 0, 0};
}

} // namespace

AdsManagement& AdsManagement::Create() {
    if (auto* live = Instance.get())
        return *live;
    auto object = engine::SceneObject::Create("AdsManagement");
    object->DontDestroyOnLoad();
    return object->AddComponent<AdsManagement>();
}

// Clears static state, which would otherwise carry over from one host to the next. It does not
// destroy a live host, and the hooks come back only when a host runs OnCreated.
void AdsManagement::Reset() {
    AdsConfig = nullptr;
    RewardAds = nullptr;
    BannerMannagement::isShowBanner = false;
    Unplug();
    AdsRandom::Use({});
    AdmobBanner::sharedRetry.Reset();
    IronSourceBanner::sharedRetry.Reset();
    sdk::ads::AdNetworks::Reset();
}

void AdsManagement::OnCreated() {
    Instance = ref<AdsManagement>();
    admobAds = std::make_unique<AdmobAds>();
    applovinAds = std::make_unique<ApplovinAds>();
    ironSourceAds = std::make_unique<IronSourceAds>();
    facebookAds = std::make_unique<FacebookAds>();
    // Each start is guarded separately, because AdsStarter::Init throws for a network that is not
    // in the build and the remaining networks must still start.
    for (IAdsSDK* sdk :
         {static_cast<IAdsSDK*>(admobAds.get()), static_cast<IAdsSDK*>(applovinAds.get()),
          static_cast<IAdsSDK*>(ironSourceAds.get()), static_cast<IAdsSDK*>(facebookAds.get())})
        Guarded("ad network start", [sdk] { sdk->Init(); });

    auto& host = sceneObject();
    banner = host.AddComponent<BannerMannagement>().ref<BannerMannagement>();
    interstitial = host.AddComponent<InterstitialManagement>().ref<InterstitialManagement>();
    rewarded = host.AddComponent<RewardedManagement>().ref<RewardedManagement>();
    Guarded("banner loader", [&] { banner.get()->Init(host); });
    // Holds a Ref and not `this`, so an ad that closes after the host is destroyed finds nothing
    // to update.
    const auto closed = [self = ref<AdsManagement>()] {
        if (auto* live = self.get())
            live->fullScreenAd = false;
    };
    // The close callbacks are set before the loaders' Init, so they are in place for whatever Init
    // sets going.
    interstitial.get()->adClosed = closed;
    rewarded.get()->adClosed = closed;
    Guarded("interstitial loader", [&] { interstitial.get()->Init(host); });
    Guarded("rewarded loader", [&] { rewarded.get()->Init(host); });

    PlugIn();
    pauseListener = engine::Application::AddPauseListener([self = ref<AdsManagement>()](bool paused) {
        if (auto* live = self.get())
            live->OnApplicationPause(paused);
    });
}

void AdsManagement::OnFirstRun() {
    if (!AdsConfig) {
        AdsConfig = [] { return FirebaseAds().SetLocalConfig(); };
        UpdateConfig();
    }
}

void AdsManagement::OnUpdate() {
    sdk::ads::AdNetworks::Deliver();
}

void AdsManagement::OnDestroyed() {
    engine::Application::RemovePauseListener(pauseListener);
    // When a newer host is already live, the hooks serve that one and must stay; they are cleared
    // only if this host is the current one or none is left.
    if (Instance.get() == this || !Instance.get())
        Unplug();
}

void AdsManagement::Unplug() {
    GameAds::ShowBanner = nullptr;
    GameAds::HideBanner = nullptr;
    GameAds::GameStart = nullptr;
    GameAds::BannerHeight = nullptr;
    BetweenRegionsInterstitial::ShowInterstitialPartition = nullptr;
    UIGamePage::rewardedAd = {};
}

// The game's requests reach the live host.
void AdsManagement::PlugIn() {
    GameAds::ShowBanner = [] {
        // Set before the loader is asked, since a banner adapter such as ApplovinBanner checks
        // this flag in Show and would otherwise stay hidden. It is set even without a host.
        BannerMannagement::isShowBanner = true;
        if (auto* host = Instance.get())
            host->ShowBanner();
    };
    GameAds::HideBanner = [] {
        // Cleared first, so that a banner whose load finishes later does not put itself on screen.
        BannerMannagement::isShowBanner = false;
        if (auto* host = Instance.get())
            host->HideBanner();
    };
    GameAds::GameStart = [] {
        auto* host = Instance.get();
        if (!host)
            return;
        // The flag alone picks the kind of ad. The rewarded ad shown here carries an empty reward
        // callback, as a game start grants nothing.
        if (RewardAds && RewardAds())
            host->ShowRewarded({});
        else
            host->ShowInterstitialGameStart();
    };
    GameAds::BannerHeight = [] { return sdk::ads::AdNetworks::BannerHeight(); };
    BetweenRegionsInterstitial::ShowInterstitialPartition = [] {
        if (auto* host = Instance.get())
            host->ShowInterstitialPartition();
    };
    UIGamePage::rewardedAd.isLoaded = [] {
        auto* host = Instance.get();
        return host && host->IsLoadedRewarded();
    };
    UIGamePage::rewardedAd.show = [](std::function<void()> reward) {
        if (auto* host = Instance.get())
            host->ShowRewarded(std::move(reward));
    };
}

void AdsManagement::UpdateConfig() {
    // Without a source, a default FBAds goes through the same `country` check as a real one.
    UpdateConfig(AdsConfig ? AdsConfig() : FBAds{});
}

void AdsManagement::UpdateConfig(const FBAds& ads) {
    if (!ads.country)
        return;
    const FBCountry& country = *ads.country;
    auto* bannerLoader = banner.get();
    auto* interstitialLoader = interstitial.get();
    auto* rewardedLoader = rewarded.get();
    // Checked before the first UpdateData, so the configuration reaches all three loaders or none.
    if (!bannerLoader || !interstitialLoader || !rewardedLoader)
        return;
    bannerLoader->UpdateData(Sorted(country.banner.layer), country.banner.rule.ratio,
                             country.banner.rule.spacing);
    rewardedLoader->UpdateData(Sorted(country.rewarded.layer), country.rewarded.ratio,
                               country.rewarded.spacing);
    const FBInterstitial& config = country.interstitial;
    const FBInterstitialRule gameStart = RuleOf(config, "game_start");
    const FBInterstitialRule partition = RuleOf(config, "partition");
    const FBInterstitialRule backstage = RuleOf(config, "backstage");
    interstitialLoader->UpdateData(Sorted(config.layer), gameStart.ratio, partition.ratio, backstage.ratio,
                                   config.spacing, gameStart.times_, partition.times_, backstage.times_);
    // Restarts happen only after every loader has its new data. InitStratify goes back to layer 0
    // with no failures counted, dropping the progress made through the old layers.
    for (IAds* loader : {static_cast<IAds*>(bannerLoader), static_cast<IAds*>(interstitialLoader),
                         static_cast<IAds*>(rewardedLoader)}) {
        loader->ResetTimer();
        loader->InitStratify();
    }
}

void AdsManagement::ShowBanner() {
    if (auto* loader = banner.get())
        loader->Show();
}

void AdsManagement::HideBanner() {
    if (auto* loader = banner.get()) {
        // Destroy comes first to stop pending retries, as ApplovinBanner does there; Dispose then
        // hides what is on screen.
        loader->Destroy();
        loader->Dispose("all");
    }
}

bool AdsManagement::IsLoadedRewarded() {
    auto* loader = rewarded.get();
    // IsLoaded gives the key of the first ready network, or "none", so one ready network is
    // enough.
    return loader && loader->IsLoaded() != "none";
}

// The show call must stay left of `||`: with the operands swapped, a flag already true would skip
// the show. The old value is kept so that a refused second show does not clear the flag while the
// first ad is still up; `adClosed` clears it.
void AdsManagement::ShowRewarded(std::function<void()> reward) {
    if (auto* loader = rewarded.get())
        fullScreenAd = loader->ShowRewarded(std::move(reward)) || fullScreenAd;
    Global::isbackground = false;
}

void AdsManagement::ShowInterstitialGameStart() {
    if (auto* loader = interstitial.get())
        fullScreenAd = loader->ShowInterstitialGameStart() || fullScreenAd;
    Global::isbackground = false;
}

void AdsManagement::ShowInterstitialPartition() {
    if (auto* loader = interstitial.get())
        fullScreenAd = loader->ShowInterstitialPartition() || fullScreenAd;
    Global::isbackground = false;
}

void AdsManagement::ShowInterstitialBackstage() {
    if (auto* loader = interstitial.get())
        fullScreenAd = loader->ShowInterstitialBackstage() || fullScreenAd;
    Global::isbackground = false;
}

void AdsManagement::OnApplicationPause(bool paused) {
    // Runs before the full-screen check, so ironSource hears of every pause and resume, including
    // those its own ads cause.
    Guarded("iron_source pause", [&] { ironSourceAds->OnApplicationPause(paused); });
    // A full-screen ad's own page sends the game to the background and back: that is not
    // the player leaving.
    if (fullScreenAd)
        return;
    const auto now = engine::Application::Now();
    if (paused) {
        Local::date_time(now);
        Global::isbackground = true;
        return;
    }
    // Either no pause was recorded as the player leaving, or a show has cleared the flag since.
    if (!Global::isbackground)
        return;
    const auto since = Local::date_time();
    // The limit itself does not count: a pause at 10:00:00 and a resume at 10:00:05 give 5 and
    // nothing happens, while a resume at 10:00:06 asks for the interstitial a second later. A
    // missing pause time also ends here.
    if (!since || std::chrono::duration<double>(now - *since).count() <= kBackgroundSeconds)
        return;
    engine::Log::Info("isbackground");
    sceneObject().StartRoutine(Backstage(ref<AdsManagement>()));
}

// Takes the Ref by value so the coroutine keeps its own copy across the wait; the host may be
// destroyed meanwhile and is looked up again afterwards.
engine::Routine AdsManagement::Backstage(engine::Ref<AdsManagement> host) {
    co_await engine::WaitSeconds{kBackstageDelay};
    if (auto* live = host.get())
        live->ShowInterstitialBackstage();
}
