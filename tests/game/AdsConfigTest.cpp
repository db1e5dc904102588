/*
 * Checks how the ads configuration is read from three sources: the text packaged with the game,
 * literal JSON given to FBAds::Parse, and a lookup callback handed to FirebaseAds. The parsed
 * settings hang off an optional country, which the packaged test asserts before dereferencing.
 * Parse signals a failure with an empty result and a message, whereas GetServerValue still returns
 * an FBAds, with no country in it.
 */
#include "Ads/FBAds.h"
#include "Ads/FirebaseAds.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

TEST(AdsConfigTest, PackagedConfigurationCoversEveryFormatAndNetwork) {
    const FBAds ads = FirebaseAds().SetLocalConfig();
    ASSERT_TRUE(ads.country.has_value());
    const FBCountry& c = *ads.country;
    // Gathers the distinct platform keys over all layers, so a network repeated in several layers
    // counts once and order is ignored. Comparing with the full set then fails on a missing
    // network and on an unknown key alike.
    auto networks = [](const std::vector<FBLayer>& layers) {
        std::set<std::string> keys;
        for (const auto& layer : layers)
            for (const auto& entry : layer.ads)
                keys.insert(entry.platform);
        return keys;
    };
    const std::set<std::string> all{"admob", "applovin", "iron_source", "facebook"};
    EXPECT_EQ(networks(c.banner.layer), all);
    EXPECT_EQ(networks(c.interstitial.layer), all);
    EXPECT_EQ(networks(c.rewarded.layer), all);
    std::set<std::string> seats;
    for (const auto& seat : c.interstitial.seat)
        seats.insert(seat.name);
    // An exact match: adding, renaming or dropping a seat in the packaged configuration means
    // changing this set too.
    EXPECT_EQ(seats, (std::set<std::string>{"game_start", "partition", "backstage"}));
    EXPECT_GT(c.banner.rule.ratio, 0);
    EXPECT_GT(c.rewarded.ratio, 0);

    const auto defaults = FirebaseAds().GetDefaultConfig();
    ASSERT_EQ(defaults.size(), 1u);
    // The default sits under "ALL", the same key that server lookups fall back to.
    EXPECT_EQ(defaults.at("ALL"), FirebaseAds::LocalText());
}

TEST(AdsConfigTest, FieldsAreReadByTheirKeys) {
    // Neighbouring fields hold different numbers, such as ratio 60 beside spacing 45, so a value
    // read from the wrong key shows up. The time_out of -3 must come through with its sign.
    const char* text = R"({"country":{
        "banner":{"rule":{"ratio":60,"spacing":45},"layer":[{"sort":2,"time_out":-3,
                  "ads":[{"platform":"admob","ads_id":"u1","spacing_out":7}]}]},
        "launch":{"ratio":5,"layer":[]},
        "interstitial":{"spacing":33,"seat":[{"name":"partition","rule":{"times_":2,"ratio":80,"start_level":4}}],
                        "layer":[]},
        "rewarded":{"spacing":12,"ratio":70,"layer":[]}}})";
    std::string error;
    const auto ads = FBAds::Parse(text, error);
    ASSERT_TRUE(ads) << error;
    const FBCountry& c = *ads->country;
    EXPECT_EQ(c.banner.rule.ratio, 60);
    EXPECT_EQ(c.banner.rule.spacing, 45);
    // Fatal on a mismatch, because the lines below index the first layer.
    ASSERT_EQ(c.banner.layer.size(), 1u);
    EXPECT_EQ(c.banner.layer[0].sort, 2);
    EXPECT_EQ(c.banner.layer[0].time_out, -3);
    EXPECT_EQ(c.banner.layer[0].ads[0].platform, "admob");
    EXPECT_EQ(c.banner.layer[0].ads[0].ads_id, "u1");
    EXPECT_EQ(c.banner.layer[0].ads[0].spacing_out, 7);
    EXPECT_EQ(c.launch.ratio, 5);
    EXPECT_EQ(c.interstitial.spacing, 33);
    ASSERT_EQ(c.interstitial.seat.size(), 1u);
    EXPECT_EQ(c.interstitial.seat[0].name, "partition");
    EXPECT_EQ(c.interstitial.seat[0].rule.times_, 2);
    EXPECT_EQ(c.interstitial.seat[0].rule.ratio, 80);
    EXPECT_EQ(c.interstitial.seat[0].rule.start_level, 4);
    EXPECT_EQ(c.rewarded.spacing, 12);
    EXPECT_EQ(c.rewarded.ratio, 70);
}

TEST(AdsConfigTest, AbsentCountryAndUnreadableDocuments) {
    std::string error;
    // A valid object without "country" parses successfully and leaves the optional empty; it is
    // not an error.
    const auto empty = FBAds::Parse(R"({"other":1})", error);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->country.has_value());

    // In turn: no JSON at all, an array as the root, text where a number belongs, and an object
    // where the layer list belongs. One wrong type deep inside rejects the whole document.
    for (const char* bad : {"not json", R"([1,2])", R"({"country":{"banner":{"rule":{"ratio":"ten"}}}})",
                            R"({"country":{"rewarded":{"layer":{"sort":1}}}})"}) {
        // Cleared each time so that a message from the previous case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(FBAds::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(AdsConfigTest, ServerValueOfTheRegionFallsBackToAll) {
    const std::string us = R"({"country":{"rewarded":{"ratio":11}}})";
    const std::string all = R"({"country":{"rewarded":{"ratio":22}}})";
    std::map<std::string, std::string> remote{{"US", us}, {"DE", ""}, {"ALL", all}};
    // The map is captured by reference, so later edits reach the same reader. An empty entry (DE)
    // and an absent one (FR) both yield an empty string, and both end at the 22 of "ALL".
    FirebaseAds reader([&](const std::string& key) { return remote.count(key) ? remote[key] : ""; });
    EXPECT_EQ(reader.GetServerValue("US").country->rewarded.ratio, 11);
    EXPECT_EQ(reader.GetServerValue("DE").country->rewarded.ratio, 22);
    EXPECT_EQ(reader.GetServerValue("FR").country->rewarded.ratio, 22);
    // Text that is present but broken does not fall back to "ALL": the result has no country,
    // rather than 22 or the 11 read earlier.
    remote["US"] = "{broken";
    EXPECT_FALSE(reader.GetServerValue("US").country.has_value());
}

} // namespace
