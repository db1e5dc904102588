#pragma once
// The ads configuration as the remote configuration holds it: the packaged document
// "firebase-ads-conig" is the local configuration and the default of the key "ALL"; a
// device region ("US") may have a document of its own.

#include "Ads/FBAds.h"
#include "Ads/IFirebaseConfig.h"

#include <functional>
#include <string>

class FirebaseAds : public IFirebaseConfig<FBAds> {
public:
    static constexpr const char* kResource = "firebase-ads-conig";
    static constexpr const char* kAllKey = "ALL";

    // Reads the text of a remote-configuration value by key ("" when there is none).
    using RemoteValue = std::function<std::string(const std::string& key)>;

    FirebaseAds() = default;
    explicit FirebaseAds(RemoteValue remote) : remoteValue(std::move(remote)) {}

    // The packaged document; an empty configuration (no `country`) when it is missing or
    // unreadable, which the ads host ignores.
    FBAds SetLocalConfig() override;
    // {"ALL": the packaged text}.
    std::map<std::string, std::string> GetDefaultConfig() override;
    // The value of the region's key, or of "ALL" when the region's text is empty. A
    // document that cannot be read gives an empty configuration, which changes nothing.
    FBAds GetServerValue(const std::string& country) override;

    // The packaged document's text ("" when missing).
    static std::string LocalText();
    // `text` read as a configuration, logged and empty when unreadable.
    static FBAds Read(const std::string& text, const std::string& source);

private:
    RemoteValue remoteValue;
};
