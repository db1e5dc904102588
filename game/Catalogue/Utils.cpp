/*
 * Supplies request addresses, size limits and cache paths from the settings and the data folder,
 * and clears stale images from the disk cache. Nothing is remembered between calls: settings are
 * read again and folders listed again each time. The clearing tick compares the files found on
 * disk with the context's stale identifiers, deletes the matches and hands the remaining names
 * back to the context as its cache lists.
 */
#include "Catalogue/Utils.h"

#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "Shared/Endpoints.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {

// The base address is scheme, host and port; a trailing "/" would double the one that
// starts each path.
std::string ServerBase() {
    std::string base = engine::Settings::Get("server_url");
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

// A size setting in bytes; the fallback when it is missing or not a positive count.
std::size_t SizeSetting(std::string_view key, std::size_t fallback) {
    const std::string text = engine::Settings::Get(key);
    std::size_t value = 0;
    // The whole text must be digits: "4096" gives 4096, while "16MB" stops at the M and "-1", "0"
    // or an overflowing number fail as well, so each of these takes the fallback.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0) {
        // A missing setting is normal and falls back silently; only an unusable one is logged.
        if (!text.empty())
            engine::Log::Warning(std::string("setting ") + std::string(key) + " is not a byte count");
        return fallback;
    }
    return value;
}

} // namespace

engine::HttpOptions Utils::RequestOptions(Reply kind) {
    constexpr std::size_t MiB = 1024 * 1024;
    switch (kind) {
    case Reply::Catalogue:
        return {SizeSetting("catalogue_max_bytes", 16 * MiB), false};
    case Reply::Preview:
        return {SizeSetting("preview_max_bytes", 8 * MiB), true};
    case Reply::Picture:
        break;
    }
    return {SizeSetting("picture_max_bytes", 48 * MiB), true};
}

std::string Utils::banner_url() {
    return ServerBase() + Endpoints::kBanners;
}

std::string Utils::data_url() {
    return ServerBase() + Endpoints::kGroups;
}

std::string Utils::cipherRelease() {
    return engine::Settings::Get("request_token");
}

std::string Utils::tex_preview_path() {
    return engine::Application::persistentDataPath().string() + "/textures/preview/";
}

std::string Utils::tex_banner_path() {
    return engine::Application::persistentDataPath().string() + "/textures/banner/";
}

bool Utils::IsPlainFileName(std::string_view id) {
    return !id.empty() && id != "." && id != ".." && id.find('/') == std::string_view::npos &&
           id.find('\\') == std::string_view::npos && id.find('\0') == std::string_view::npos;
}

std::vector<std::string> Utils::ListCachedIds(const std::string& folder) {
    std::vector<std::string> ids;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and a failed step ends the listing with
    // the names found so far. An error from the file type test skips just that entry, since the
    // increment sets `error` anew.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            ids.push_back(it->path().stem().string());
    return ids;
}

namespace {
// Takes `id` out of `list` if present; true when it was there.
bool TakeOut(std::vector<std::string>& list, const std::string& id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
} // namespace

void Utils::ClearCacheImage() {
    // Before the catalogue has arrived there is no context and nothing is known stale.
    auto context = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!context)
        return;
    auto previews = ListCachedIds(tex_preview_path());
    auto banners = ListCachedIds(tex_banner_path());
    std::vector<std::string> deletePreviews, deleteBanners;
    // What is taken out here is deleted below, and what stays becomes the new cache list: files a,
    // b, c with b stale leave a, c. An identifier repeated in `oldCache` is no longer found the
    // second time, so it is queued once per folder.
    for (const auto& id : context->oldCache) {
        if (TakeOut(previews, id))
            deletePreviews.push_back(id);
        if (TakeOut(banners, id))
            deleteBanners.push_back(id);
    }
    std::error_code error;
    // A file that is already gone makes remove return false without an error, so it is not logged.
    for (const auto& id : deletePreviews)
        if (IsPlainFileName(id) && !std::filesystem::remove(tex_preview_path() + id + ".jpg", error) && error)
            engine::Log::Error("cannot delete cached preview " + id + ": " + error.message());
    for (const auto& id : deleteBanners)
        if (IsPlainFileName(id) && !std::filesystem::remove(tex_banner_path() + id + ".jpg", error) && error)
            engine::Log::Error("cannot delete cached banner " + id + ": " + error.message());
    // The lists are replaced even when a deletion failed. The next tick finds such a file in the
    // folder again and retries while `oldCache` still holds its identifier.
    context->previewCache = std::move(previews);
    context->bannerCache = std::move(banners);
}
