#include "Ads/FBAds.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A missing or null key keeps the default; a value of the wrong type throws, and Parse
// turns that into an unreadable document.
template <class T> void Field(const json& object, const char* key, T& out) {
    if (!object.is_object())
        throw json::type_error::create(302, "a record is not an object", &object);
    auto it = object.find(key);
    if (it != object.end() && !it->is_null())
        it->get_to(out);
}

} // namespace

void from_json(const json& j, FBLayerAds& out) {
    Field(j, "platform", out.platform);
    Field(j, "ads_id", out.ads_id);
    Field(j, "spacing_out", out.spacing_out);
}

void from_json(const json& j, FBLayer& out) {
    Field(j, "sort", out.sort);
    Field(j, "time_out", out.time_out);
    Field(j, "ads", out.ads);
}

void from_json(const json& j, FBBannerRule& out) {
    Field(j, "ratio", out.ratio);
    Field(j, "spacing", out.spacing);
}

void from_json(const json& j, FBBanner& out) {
    Field(j, "rule", out.rule);
    Field(j, "layer", out.layer);
}

void from_json(const json& j, FBLaunch& out) {
    Field(j, "ratio", out.ratio);
    Field(j, "layer", out.layer);
}

void from_json(const json& j, FBInterstitialRule& out) {
    Field(j, "times_", out.times_);
    Field(j, "ratio", out.ratio);
    Field(j, "start_level", out.start_level);
}

void from_json(const json& j, FBInterstitialSeat& out) {
    Field(j, "name", out.name);
    Field(j, "rule", out.rule);
}

void from_json(const json& j, FBInterstitial& out) {
    Field(j, "spacing", out.spacing);
    Field(j, "seat", out.seat);
    Field(j, "layer", out.layer);
}

void from_json(const json& j, FBRewarded& out) {
    Field(j, "spacing", out.spacing);
    Field(j, "ratio", out.ratio);
    Field(j, "layer", out.layer);
}

void from_json(const json& j, FBCountry& out) {
    Field(j, "banner", out.banner);
    Field(j, "launch", out.launch);
    Field(j, "interstitial", out.interstitial);
    Field(j, "rewarded", out.rewarded);
}

void from_json(const json& j, FBAds& out) {
    FBCountry country;
    if (!j.is_object())
        throw json::type_error::create(302, "the document is not an object", &j);
    auto it = j.find("country");
    if (it == j.end() || it->is_null()) {
        out.country.reset();
        return;
    }
    it->get_to(country);
    out.country = std::move(country);
}

std::optional<FBAds> FBAds::Parse(std::string_view text, std::string& error) {
    try {
        return json::parse(text).get<FBAds>();
    } catch (const json::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}
