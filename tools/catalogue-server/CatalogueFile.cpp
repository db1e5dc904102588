/*
 * Turns catalogue.json into two JSON texts that can be served without parsing again. Load reads
 * and parses the file, rewrites the image addresses inside the parsed tree, then dumps "banners"
 * and "groups" into the object it returns. The helpers check types as they descend and step over
 * what does not fit, so an odd record stops neither the load nor its neighbours.
 */
#include "tools/catalogue-server/CatalogueFile.h"

#include "engine/core/File.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace tools {
namespace {

// Keeps the file's key order, so served records read like the file.
using Json = nlohmann::ordered_json;

void RewriteAddresses(Json& record, std::initializer_list<const char*> keys, const std::string& baseUrl) {
    if (!record.is_object())
        return;
    for (const char* key : keys) {
        auto it = record.find(key);
        if (it != record.end() && it->is_string())
            *it = CatalogueFile::AbsoluteAddress(it->get<std::string>(), baseUrl);
    }
}

// Calls itself on "suit", so materials nested inside materials get absolute addresses too.
void RewriteMaterials(Json& materials, const std::string& baseUrl) {
    if (!materials.is_array())
        return;
    for (auto& material : materials) {
        RewriteAddresses(material, {"icon", "image2", "image3"}, baseUrl);
        // The contains test comes first because operator[] on a non-const object would insert a
        // null "suit" into the served record.
        if (material.is_object() && material.contains("suit"))
            RewriteMaterials(material["suit"], baseUrl);
    }
}

std::string ArrayText(const Json& file, const char* key) {
    auto it = file.find(key);
    return it == file.end() ? "[]" : it->dump();
}

} // namespace

std::optional<CatalogueFile> CatalogueFile::Load(const std::filesystem::path& root,
                                                 const std::string& baseUrl, std::string& error) {
    const auto path = root / "catalogue.json";
    const auto text = engine::File::ReadText(path);
    if (!text) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // With exceptions off, broken syntax yields a discarded value, which is not an object and so
    // fails the next check.
    Json file = Json::parse(*text, nullptr, false);
    if (!file.is_object()) {
        error = path.string() + " is not a JSON object";
        return std::nullopt;
    }
    if (auto banners = file.find("banners"); banners != file.end() && banners->is_array())
        for (auto& banner : *banners)
            RewriteAddresses(banner, {"banner"}, baseUrl);
    if (auto groups = file.find("groups"); groups != file.end() && groups->is_array()) {
        for (auto& group : *groups) {
            RewriteAddresses(group, {"icon"}, baseUrl);
            if (group.is_object() && group.contains("material"))
                RewriteMaterials(group["material"], baseUrl);
        }
    }
    CatalogueFile catalogue;
    catalogue.banners_ = ArrayText(file, "banners");
    catalogue.groups_ = ArrayText(file, "groups");
    return catalogue;
}

std::string CatalogueFile::AbsoluteAddress(const std::string& address, const std::string& baseUrl) {
    if (address.empty() || address.find("://") != std::string::npos)
        return address;
    // Leading slashes are dropped so the join has just one: "/img/a.png" and "img/a.png" both
    // become baseUrl + "/img/a.png". A text of slashes alone comes back unchanged.
    const auto start = address.find_first_not_of('/');
    if (start == std::string::npos)
        return address;
    return baseUrl + "/" + address.substr(start);
}

} // namespace tools
