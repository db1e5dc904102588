/*
 * Turns the settings JSON into one NetworkBehaviour per network key. Load picks the file and reads
 * its text, and Parse fills each network in layers: the structs' defaults, the network's own
 * values, then the format's object. Parse gives all or nothing, since a value of the wrong type
 * rejects the whole text.
 */
#include "sdk/ads/SimulationSettings.h"

#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <nlohmann/json.hpp>

namespace sdk::ads {
namespace {

using nlohmann::json;

// A missing or null key leaves `out` as it was, which is what makes the layers work. A value of
// the wrong type throws, and Parse catches it.
template <class T> void Field(const json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it != object.end() && !it->is_null())
        it->get_to(out);
}

void ReadFormat(const json& object, FormatBehaviour& out) {
    Field(object, "fill", out.fill);
    Field(object, "latency", out.latency);
    Field(object, "pattern", out.pattern);
    Field(object, "reward_seconds", out.rewardSeconds);
    Field(object, "on_close", out.onClose);
}

} // namespace

std::optional<std::map<std::string, NetworkBehaviour, std::less<>>>
SimulationSettings::Parse(std::string_view text, std::string& error) {
    try {
        const json root = json::parse(text);
        if (!root.is_object())
            throw json::type_error::create(302, "the settings are not an object", &root);
        std::map<std::string, NetworkBehaviour, std::less<>> networks;
        for (const auto& [key, value] : root.items()) {
            if (!value.is_object())
                throw json::type_error::create(302, key + " is not an object", &value);
            NetworkBehaviour network;
            Field(value, "seed", network.seed);
            Field(value, "start_fails", network.startFails);
            // With "fill": 90 on the network and "banner": {"fill": 100}, all formats first copy
            // 90, then the banner alone becomes 100 and keeps the other shared values.
            FormatBehaviour common;
            ReadFormat(value, common);
            for (std::size_t f = 0; f < network.formats.size(); ++f) {
                network.formats[f] = common;
                const std::string formatKey(kAdFormatNames.Name(static_cast<AdFormat>(f)));
                if (auto it = value.find(formatKey); it != value.end())
                    ReadFormat(*it, network.formats[f]);
            }
            networks[key] = std::move(network);
        }
        return networks;
    } catch (const json::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

std::map<std::string, NetworkBehaviour, std::less<>> SimulationSettings::Load() {
    std::filesystem::path path = engine::Settings::Get("ad_networks_file");
    // The packaged file is looked up only when the setting is empty; a named file that cannot be
    // read does not fall back to it.
    if (path.empty())
        path = engine::Assets::Find("ad-networks", {".json"}).value_or(std::filesystem::path());
    if (path.empty())
        return {};
    // This text stands when the file gives no text; Parse replaces it with its own reason.
    std::string error = "cannot be read";
    if (const auto text = engine::File::ReadText(path))
        if (auto networks = Parse(*text, error))
            return std::move(*networks);
    engine::Log::Warning("ad network settings " + path.string() + ": " + error);
    return {};
}

} // namespace sdk::ads
