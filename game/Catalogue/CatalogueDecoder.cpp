#include "Catalogue/CatalogueDecoder.h"

#include "engine/core/Base64.h"
#include "engine/core/Utf8.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace {

// The characters in front of the Base64 text that carry no meaning for the client.
constexpr std::size_t ignoredCharacters = 5;

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

} // namespace

std::optional<std::string> CatalogueDecoder::DecodePayload(std::string_view body, std::string& error) {
    try {
        const auto envelope = ParseJson(body);
        if (!envelope) {
            error = "reply is not JSON";
            return std::nullopt;
        }
        ServerModel model;
        if (std::string detail; !ReadRecord(*envelope, model, detail)) {
            error = "reply" + (detail.starts_with(' ') ? detail : "." + detail);
            return std::nullopt;
        }
        // Parsed JSON text is valid UTF-8, so the characters can be counted as such.
        const auto start = engine::Utf8::SkipCharacters(model.data, ignoredCharacters);
        if (!start) {
            error = "reply data is shorter than " + std::to_string(ignoredCharacters) + " characters";
            return std::nullopt;
        }
        auto text = engine::Base64::Decode(std::string_view(model.data).substr(*start));
        if (!text) {
            error = "reply data is not valid Base64";
            return std::nullopt;
        }
        if (!engine::Utf8::IsValid(*text)) {
            error = "reply data is not UTF-8 text";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        error = std::string("reply could not be decoded: ") + e.what();
        return std::nullopt;
    }
}

template <class Record>
std::optional<Record> CatalogueDecoder::Decode(std::string_view body, const char* key, std::string& error) {
    try {
        // Each text is let go as soon as the next form exists: a large catalogue
        // would otherwise hold several copies of itself at once.
        std::optional<nlohmann::json> json;
        {
            std::string wrapped;
            {
                const auto text = DecodePayload(body, error);
                if (!text)
                    return std::nullopt;
                wrapped.reserve(text->size() + 16);
                wrapped.append("{\"").append(key).append("\":").append(*text).append("}");
            }
            json = ParseJson(wrapped);
        }
        if (!json) {
            error = "payload is not valid JSON";
            return std::nullopt;
        }
        Record record;
        if (std::string detail; !ReadRecord(*json, record, detail)) {
            error = "payload: " + detail;
            return std::nullopt;
        }
        return record;
    } catch (const std::exception& e) {
        error = std::string("payload could not be decoded: ") + e.what();
        return std::nullopt;
    }
}

std::optional<TopBanners> CatalogueDecoder::DecodeBanners(std::string_view body, std::string& error) {
    return Decode<TopBanners>(body, "banner", error);
}

std::optional<JigsawModel> CatalogueDecoder::DecodeGroups(std::string_view body, std::string& error) {
    return Decode<JigsawModel>(body, "group", error);
}
