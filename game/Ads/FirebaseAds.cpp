/*
 * Supplies the ads configuration from the packaged document or from the remote values. Both ways
 * end in Read, which logs unreadable text and returns a configuration without a country.
 */
#include "Ads/FirebaseAds.h"

#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"

std::string FirebaseAds::LocalText() {
    const auto path = engine::Assets::Find(kResource, {".json", ".txt", ""});
    if (!path)
        return {};
    return engine::File::ReadText(*path).value_or("");
}

FBAds FirebaseAds::Read(const std::string& text, const std::string& source) {
    std::string error;
    if (auto ads = FBAds::Parse(text, error))
        return std::move(*ads);
    engine::Log::Warning("ads configuration " + source + " is unreadable: " + error);
    return {};
}

FBAds FirebaseAds::SetLocalConfig() {
    return Read(LocalText(), kResource);
}

std::map<std::string, std::string> FirebaseAds::GetDefaultConfig() {
    return {{kAllKey, LocalText()}};
}

FBAds FirebaseAds::GetServerValue(const std::string& country) {
    std::string text = remoteValue ? remoteValue(country) : std::string();
    std::string key = country;
    // Only empty text falls back: with nothing under "US" the "ALL" text is read, but a malformed
    // "US" document gives an empty configuration.
    if (text.empty()) {
        key = kAllKey;
        text = remoteValue ? remoteValue(kAllKey) : std::string();
    }
    return Read(text, "\"" + key + "\"");
}
