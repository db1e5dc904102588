// What each network's adapters do that the others do not: the banners' heights, the end
// of a full-screen ad's page, and the banners whose retry state is one set per class.

#include "Ads/AdmobBanner.h"
#include "Ads/AdmobInterstitial.h"
#include "Ads/AdsManagement.h"
#include "Ads/ApplovinBanner.h"
#include "Ads/FacebookBanner.h"
#include "Ads/FacebookInterstitial.h"
#include "Ads/FacebookRewarded.h"
#include "Ads/IronSourceBanner.h"
#include "engine/ui/Canvas.h"
#include "game/AdsFixture.h"
#include "sdk/ads/TestAdOverlay.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

class AdsAdapterTest : public AdsFixture {
protected:
    engine::Ref<engine::SceneObject> host;

    // The height of the banner strip on screen, or -1 when none is up.
    static float ShownBannerHeight() {
        for (const auto& ad : sdk::ads::TestAdOverlay::Describe())
            if (ad["format"] == "banner")
                return ad["rect"][3].get<float>();
        return -1;
    }
};

TEST_F(AdsAdapterTest, EachNetworksBannerHasItsOwnHeightAndTheRoomLeftIsTheTallest) {
    Networks(R"({"admob": {"fill": 100, "latency": 0.5}, "applovin": {"fill": 100, "latency": 0.5},
                 "facebook": {"fill": 100, "latency": 0.5}})");
    const float standard = sdk::ads::TestAdOverlay::BannerHeight();
    const float adaptive = std::round(engine::ui::Canvas::ScreenSize().x * 50 / 320);
    ASSERT_GT(adaptive, standard); // a phone's width makes the adaptive banner the taller
    BannerMannagement::isShowBanner = true;
    host = Host();

    auto& admob = host.get()->AddComponent<AdmobBanner>();
    admob.Init("b1", 1, {}, 0);
    admob.Load();
    Seconds(1);
    EXPECT_EQ(ShownBannerHeight(), standard);
    EXPECT_EQ(sdk::ads::AdNetworks::BannerHeight(), standard);
    admob.Dispose();

    auto& facebook = host.get()->AddComponent<FacebookBanner>();
    facebook.Init("b2", 1, {}, 0);
    facebook.Load();
    Seconds(1);
    EXPECT_TRUE(facebook.isLoaded);
    EXPECT_EQ(ShownBannerHeight(), 90); // pixels, whatever the screen
    facebook.Dispose();

    // The adaptive banner follows the screen's width, and the game leaves room for it.
    auto& applovin = host.get()->AddComponent<ApplovinBanner>();
    applovin.Init("b3", 0, {}, 0);
    Seconds(1);
    EXPECT_EQ(ShownBannerHeight(), adaptive);
    EXPECT_EQ(sdk::ads::AdNetworks::BannerHeight(), adaptive);
}

// Audience Network also reports the end of the ad's page; a page that ends without a
// close report closes the ad, and one that ends after it does not close it twice. The
// other networks do not report it.
template <class Adapter> int ClosesOfOneShow(engine::SceneObject& host) {
    auto& adapter = host.AddComponent<Adapter>();
    int closes = 0;
    adapter.Init(
        "unit", [&closes] { ++closes; }, 1, {}, 0);
    adapter.Load();
    AdsFixture::Seconds(1);
    EXPECT_TRUE(adapter.IsLoaded());
    AdsFixture::ShowAndClose(adapter);
    EXPECT_FALSE(adapter.IsLoaded());
    // Released or not, the next Init and Load give an ad again.
    adapter.Init("unit", {}, 1, {}, 0);
    adapter.Load();
    AdsFixture::Seconds(1);
    EXPECT_TRUE(adapter.IsLoaded());
    return closes;
}

TEST_F(AdsAdapterTest, TheEndOfAnAdsPageClosesItOnceOnlyWhereTheNetworkReportsIt) {
    struct Case {
        const char* onClose;
        int facebookCloses;
        int admobCloses;
    };
    for (const Case c : {Case{"closed", 1, 1}, Case{"destroyed", 1, 0}, Case{"both", 1, 1}}) {
        SCOPED_TRACE(c.onClose);
        Game::Reset();
        const std::string settings =
            std::string(R"({"fill": 100, "latency": 0.5, "on_close": ")") + c.onClose + "\"}";
        Networks(R"({"facebook": )" + settings + R"(, "admob": )" + settings + "}");
        host = Host();
        EXPECT_EQ(ClosesOfOneShow<FacebookInterstitial>(*host.get()), c.facebookCloses);
        EXPECT_EQ(ClosesOfOneShow<FacebookRewarded>(*host.get()), c.facebookCloses);
        EXPECT_EQ(ClosesOfOneShow<AdmobInterstitial>(*host.get()), c.admobCloses);
    }
}

TEST_F(AdsAdapterTest, AdmobAndIronSourceBannersShareTheirRetryStateUntilTheAdsAreReset) {
    Networks(R"({"admob": {"pattern": "x", "latency": 0.1}, "facebook": {"pattern": "x", "latency": 0.1}})");
    host = Host();
    auto& first = host.get()->AddComponent<AdmobBanner>();
    first.Init("b1", 5, {}, 0);
    first.Load();
    Seconds(1); // failed: retrying in 5 s
    ASSERT_FALSE(first.isTimer);

    // A second instance of the class sees the same timer, one of another class does not.
    auto& second = host.get()->AddComponent<AdmobBanner>();
    EXPECT_FALSE(second.isTimer);
    EXPECT_EQ(second.spacing, 5);
    auto& other = host.get()->AddComponent<FacebookBanner>();
    other.Init("b2", 7, {}, 0);
    EXPECT_TRUE(other.isTimer);
    EXPECT_EQ(first.spacing, 5);

    auto& ironSource = host.get()->AddComponent<IronSourceBanner>();
    ironSource.Init("b3", 9, {}, 2);
    EXPECT_EQ(IronSourceBanner::sharedRetry.spacing, 9);
    EXPECT_EQ(IronSourceBanner::sharedRetry.timers, 2);

    AdsManagement::Reset();
    for (const AdsAdapter::RetryState* state : {&AdmobBanner::sharedRetry, &IronSourceBanner::sharedRetry}) {
        EXPECT_TRUE(state->isTimer);
        EXPECT_EQ(state->t, 0);
        EXPECT_EQ(state->spacing, 60);
        EXPECT_EQ(state->timers, 0);
        EXPECT_EQ(state->loadTimer, 0);
    }
}

// A network bound in place of the simulated one, as a phone build binds each key: it
// records what the adapters ask of it and answers through the event queue.
class RecordingNetwork : public sdk::ads::AdNetwork, public std::enable_shared_from_this<RecordingNetwork> {
public:
    struct Ad : sdk::ads::AdClient {
        Ad(std::shared_ptr<RecordingNetwork> owner, sdk::ads::AdFormat adFormat, std::string id,
           sdk::ads::AdListener events, float height)
            : network(std::move(owner)), format(adFormat), unit(std::move(id)), listener(std::move(events)),
              bannerHeight(height) {
            network->created.push_back(this);
        }
        ~Ad() override { std::erase(network->created, this); }
        const std::string& unitId() const override { return unit; }
        void Load() override {
            ++network->loads;
            ready = true;
            sdk::ads::AdNetworks::Post(0, alive, listener, {sdk::ads::AdEventType::Loaded, unit, {}}, format,
                                       "facebook");
        }
        bool IsReady() const override { return ready; }
        void Show() override { shown = true; }
        void Hide() override { shown = false; }

        std::shared_ptr<RecordingNetwork> network; // kept alive by its ads
        sdk::ads::AdFormat format;
        std::string unit;
        sdk::ads::AdListener listener;
        float bannerHeight;
        bool ready = false, shown = false;
        std::shared_ptr<int> alive = std::make_shared<int>(0);
    };

    std::string_view key() const override { return "facebook"; }
    void Start(const std::string&, std::function<void()> started) override {
        if (started)
            started();
    }
    std::unique_ptr<sdk::ads::AdClient> Create(sdk::ads::AdFormat format, const std::string& unitId,
                                               sdk::ads::AdListener listener,
                                               const sdk::ads::AdOptions& options) override {
        return std::make_unique<Ad>(shared_from_this(), format, unitId, std::move(listener),
                                    options.bannerHeight);
    }
    void SetPaused(bool) override {}
    void SetMuted(bool) override {}
    std::vector<sdk::ads::AdState> Ads() const override {
        std::vector<sdk::ads::AdState> ads;
        for (const Ad* ad : created)
            ads.push_back({ad->format, ad->ready, ad->shown, ad->bannerHeight});
        return ads;
    }

    std::vector<Ad*> created; // the live ads
    int loads = 0;
};

TEST_F(AdsAdapterTest, ABoundNetworkTakesItsKeysPlaceAndTheAdaptersDriveItUnchanged) {
    auto network = std::make_shared<RecordingNetwork>();
    sdk::ads::AdNetworks::Bind("facebook", [network] { return network; });
    struct Unbind {
        ~Unbind() { sdk::ads::AdNetworks::Bind("facebook", nullptr); }
    } unbind;
    EXPECT_EQ(sdk::ads::AdNetworks::Get("facebook"), network.get());
    EXPECT_NE(sdk::ads::AdNetworks::Get("admob"), nullptr);
    EXPECT_NE(sdk::ads::AdNetworks::Get("admob")->key(), "facebook");

    host = Host();
    BannerMannagement::isShowBanner = true;
    auto& banner = host.get()->AddComponent<FacebookBanner>();
    banner.Init("placement-1", 1, {}, 0);
    banner.Load();
    Frames(1);
    ASSERT_EQ(network->created.size(), 1u);
    const RecordingNetwork::Ad& ad = *network->created[0];
    EXPECT_EQ(ad.format, sdk::ads::AdFormat::Banner);
    EXPECT_EQ(ad.unit, "placement-1");
    EXPECT_EQ(ad.bannerHeight, 90);
    EXPECT_EQ(network->loads, 1);
    EXPECT_TRUE(banner.IsLoad()) << "the bound network's answer reached the adapter";
    EXPECT_TRUE(ad.shown);
    const nlohmann::json described = sdk::ads::AdNetworks::Describe();
    EXPECT_EQ(described["facebook"]["banner"]["shown"], true) << described;

    // Unbound, the key is simulated again.
    sdk::ads::AdNetworks::Bind("facebook", nullptr);
    EXPECT_NE(sdk::ads::AdNetworks::Get("facebook"), network.get());
}

} // namespace
