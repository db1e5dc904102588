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

std::string Utils::banner_url() {
    return ServerBase() + "/Material_library/public/V2/Quillmosa/getHomeBanners";
}

std::string Utils::data_url() {
    return ServerBase() + "/Material_library/public/V2/Quillmosa/getGroupJigsaws";
}

std::string Utils::cipherRelease() {
    return engine::Settings::Get("request_token");
}
