#pragma once
// A record of the remote configuration with its packaged default.

#include <map>
#include <string>

template <class T> class IFirebaseConfig {
public:
    virtual ~IFirebaseConfig() = default;
    // The packaged configuration, read when nothing remote is known yet.
    virtual T SetLocalConfig() = 0;
    // The remote-configuration defaults: key to value text.
    virtual std::map<std::string, std::string> GetDefaultConfig() = 0;
    // The record held remotely for `key`.
    virtual T GetServerValue(const std::string& key) = 0;
};
