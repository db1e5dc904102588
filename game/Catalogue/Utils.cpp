#include "Catalogue/Utils.h"

#include "engine/core/Settings.h"

namespace {

// The base address is scheme, host and port; a trailing "/" would double the one that
// starts each path.
std::string ServerBase() {
    std::string base = engine::Settings::Get("server_url");
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

const std::string& Utils::banner_url() {
    static const std::string url = ServerBase() + "/Material_library/public/V2/Quillmosa/getHomeBanners";
    return url;
}

const std::string& Utils::data_url() {
    static const std::string url = ServerBase() + "/Material_library/public/V2/Quillmosa/getGroupJigsaws";
    return url;
}

const std::string& Utils::cipherRelease() {
    static const std::string token = engine::Settings::Get("request_token");
    return token;
}
