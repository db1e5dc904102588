#pragma once
// The ads configuration: one JSON document read into these plain records, with the JSON
// keys spelled as the fields (`times_` keeps its trailing underscore). A missing key keeps
// the field's default; a present key of the wrong type makes the whole document
// unreadable. The network keys are "admob", "applovin", "iron_source" and "facebook".

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One network of a waterfall layer.
struct FBLayerAds {
    std::string platform;         // network key
    std::string ads_id;           // the network's ad unit or placement identifier
    std::int32_t spacing_out = 0; // seconds between retries after a failed load
};

// One stage of a waterfall. `time_out` > 0 (for the interstitial: >= 0) makes a layer
// abandoned after that many seconds without an ad; otherwise every network of the layer
// may fail |time_out| times before the layer is abandoned.
struct FBLayer {
    std::int32_t sort = 0; // layers are used in ascending order, stable for equal keys
    std::int32_t time_out = 0;
    std::vector<FBLayerAds> ads;
};

struct FBBannerRule {
    std::int32_t ratio = 0;   // percentage chance that a waterfall pass loads anything
    std::int32_t spacing = 0; // seconds until the waterfall restarts from its first layer
};

struct FBBanner {
    FBBannerRule rule;
    std::vector<FBLayer> layer;
};

// Read but used by nothing.
struct FBLaunch {
    std::int32_t ratio = 0;
    std::vector<FBLayer> layer;
};

struct FBInterstitialRule {
    std::int32_t times_ = 0;      // triggers skipped before one may show
    std::int32_t ratio = 0;       // percentage chance that a trigger counts at all
    std::int32_t start_level = 0; // read, not used
};

struct FBInterstitialSeat {
    std::string name; // "game_start", "partition" or "backstage"
    FBInterstitialRule rule;
};

struct FBInterstitial {
    std::int32_t spacing = 0; // minimum seconds between two interstitials
    std::vector<FBInterstitialSeat> seat;
    std::vector<FBLayer> layer;
};

struct FBRewarded {
    std::int32_t spacing = 0; // seconds after which an empty waterfall restarts
    std::int32_t ratio = 0;   // percentage chance that a show request is honoured
    std::vector<FBLayer> layer;
};

struct FBCountry {
    FBBanner banner;
    FBLaunch launch;
    FBInterstitial interstitial;
    FBRewarded rewarded;
};

struct FBAds {
    // Absent: the document counts as no configuration at all.
    std::optional<FBCountry> country;

    // Reads a document; no value (and `error` saying why) when it is not JSON or a
    // field has the wrong type. Never throws.
    static std::optional<FBAds> Parse(std::string_view text, std::string& error);
};

void from_json(const nlohmann::json& json, FBLayerAds& out);
void from_json(const nlohmann::json& json, FBLayer& out);
void from_json(const nlohmann::json& json, FBBannerRule& out);
void from_json(const nlohmann::json& json, FBBanner& out);
void from_json(const nlohmann::json& json, FBLaunch& out);
void from_json(const nlohmann::json& json, FBInterstitialRule& out);
void from_json(const nlohmann::json& json, FBInterstitialSeat& out);
void from_json(const nlohmann::json& json, FBInterstitial& out);
void from_json(const nlohmann::json& json, FBRewarded& out);
void from_json(const nlohmann::json& json, FBCountry& out);
void from_json(const nlohmann::json& json, FBAds& out);
