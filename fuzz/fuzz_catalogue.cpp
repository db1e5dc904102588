// Catalogue replies: the bytes as a whole reply body, and (to reach the record readers
// past the envelope) as the payload of a well-formed envelope.
#include "Catalogue/CatalogueDecoder.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    CatalogueDecoder::DecodeBanners(bytes, error);
    CatalogueDecoder::DecodeGroups(bytes, error);
    const std::string wrapped =
        nlohmann::json{{"status", 200}, {"server_time", 0}, {"data", "abcde" + engine::Base64::Encode(bytes)}}
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    CatalogueDecoder::DecodeBanners(wrapped, error);
    CatalogueDecoder::DecodeGroups(wrapped, error);
    return 0;
}
