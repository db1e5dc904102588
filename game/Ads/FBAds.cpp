/*
 * Turns the JSON text of the ads configuration into the FBAds records. Parse asks the library for
 * an FBAds, which calls the from_json overloads from the outermost record inwards, and each of
 * them hands its key and field pairs to Fields. An exception thrown at any depth ends the whole
 * read and surfaces in Parse as an error text. For example,
 * {"country":{"banner":{"rule":{"ratio":40}}}} gives a banner ratio of 40 and leaves its spacing
 * at 0.
 */
#include "Ads/FBAds.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

using nlohmann::json;

// Reads a record's fields, given as key and field pairs. A missing or null key keeps the
// default; a value of the wrong type throws, and Parse turns that into an unreadable
// document.
void Fields(const json& object) {
    // Reached once all pairs are used up, so a record that is an array or a string is refused
    // here, after its lookups found nothing.
    if (!object.is_object())
        throw json::type_error::create(302, "a record is not an object", &object);
}

template <class T, class... Rest> void Fields(const json& object, const char* key, T& out, Rest&&... rest) {
    auto it = object.find(key); // end() for anything but an object, which the last step refuses
    if (it != object.end() && !it->is_null())
        it->get_to(out);
    Fields(object, std::forward<Rest>(rest)...);
}

} // namespace

// The overloads must stay in the namespace of the records, because the library finds them by
// argument-dependent lookup.
void from_json(const json& j, FBLayerAds& out) {
    Fields(j, "platform", out.platform, "ads_id", out.ads_id, "spacing_out", out.spacing_out);
}
void from_json(const json& j, FBLayer& out) {
    Fields(j, "sort", out.sort, "time_out", out.time_out, "ads", out.ads);
}
void from_json(const json& j, FBBannerRule& out) {
    Fields(j, "ratio", out.ratio, "spacing", out.spacing);
}
void from_json(const json& j, FBBanner& out) {
    Fields(j, "rule", out.rule, "layer", out.layer);
}
void from_json(const json& j, FBLaunch& out) {
    Fields(j, "ratio", out.ratio, "layer", out.layer);
}
void from_json(const json& j, FBInterstitialRule& out) {
    Fields(j, "times_", out.times_, "ratio", out.ratio, "start_level", out.start_level);
}
void from_json(const json& j, FBInterstitialSeat& out) {
    Fields(j, "name", out.name, "rule", out.rule);
}
void from_json(const json& j, FBInterstitial& out) {
    Fields(j, "spacing", out.spacing, "seat", out.seat, "layer", out.layer);
}
void from_json(const json& j, FBRewarded& out) {
    Fields(j, "spacing", out.spacing, "ratio", out.ratio, "layer", out.layer);
}
void from_json(const json& j, FBCountry& out) {
    Fields(j, "banner", out.banner, "launch", out.launch, "interstitial", out.interstitial, "rewarded",
           out.rewarded);
}

void from_json(const json& j, FBAds& out) {
    FBCountry country;
    if (!j.is_object())
        throw json::type_error::create(302, "the document is not an object", &j);
    auto it = j.find("country");
    // No country is a valid document, not an error: {} and {"country":null} both give an empty
    // optional, while [] has already thrown.
    if (it == j.end() || it->is_null()) {
        out.country.reset();
        return;
    }
    // Read into a local first, so a throw halfway leaves `out` untouched.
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
