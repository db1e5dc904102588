#pragma once
// Loads the image of a screen item (a picture's preview or a banner) from the image
// cache or, failing that, from its remote address, and keeps trying every 3 seconds
// while the image is missing. Put it on the item's object and call Load when the item
// is shown:
//
//     auto& loader = item.AddComponent<CachedImageLoader>();
//     loader.Load(CachedImageLoader::Cache::Preview, picture.uniqid, picture.icon,
//                 [](const engine::Image& image, bool fromCache) { ... make a texture ... });
//
// An identifier in the context's cache list (previewCache or bannerCache) is read from
// its file only; anything else is downloaded and, when the identifier is a plain file
// name, written to the cache as JPEG at quality 75. The cache lists are not changed
// here: the cache-clearing tick rebuilds them from the folders.
//
// The routines run on the procedure machine, so StopAllRoutines ends them, and they
// hold only a handle to the loader: once the item is destroyed nothing is delivered.
// Pictures are decoded, and downloads written to the cache, on the engine's worker
// threads; at most kDeliveriesPerFrame images are handed to their items in one frame,
// since each makes a texture there.

#include "engine/image/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class CachedImageLoader : public engine::Component {
public:
    enum class Cache { Preview, Banner };
    // What is delivered: the picture as decoded, or at half its width and height (for an
    // item shown much smaller than the picture). The cache file is the full picture
    // either way.
    enum class Resolution { Full, Half };
    // `fromCache` is true when the image was read from its cache file.
    using Loaded = std::function<void(const engine::Image& image, bool fromCache)>;

    static constexpr float kRetrySeconds = 3.0f;
    static constexpr int kJpegQuality = 75;
    static constexpr int kDeliveriesPerFrame = 2;

    // Starts a load attempt, and the retry watch unless one is already running, while
    // the image of `id` has not been delivered. A different identifier or resolution
    // starts over: what earlier attempts bring for the old one is no longer delivered.
    // `onLoaded` runs on the main thread, once per identifier and resolution; an
    // exception from it is logged and the image counts as still missing.
    void Load(Cache cache, std::string id, std::string url, Loaded onLoaded,
              Resolution resolution = Resolution::Full);
    // Forgets the image delivered (its item let the texture go): the next Load of the
    // same identifier loads and delivers it again. Attempts under way are dropped.
    void Forget();
    bool hasImage() const { return delivered; }
    const std::string& id() const { return currentId; }
    Resolution resolution() const { return currentResolution; }

    // "<data>/textures", the parent of both cache folders.
    static std::filesystem::path TexturesFolder();
    // The cache folder of `cache` (with its trailing "/") and whether the context's list
    // holds `id`.
    static std::string Folder(Cache cache);
    static bool IsListed(Cache cache, const std::string& id);
    // The file:/// address of a cache file, the path percent-encoded.
    static std::string CacheFileUrl(const std::string& folder, const std::string& id);
    // Writes `image` as JPEG to folder + id + ".jpg", replacing the file there. The
    // bytes go to a temporary file directly under TexturesFolder() first, outside the
    // folders that are listed, and are renamed into place: a crash leaves no cut-off
    // image in the cache. False (logged) on failure or when `id` is not a plain file name.
    static bool Save(const engine::Image& image, const std::string& folder, const std::string& id);
    // Deletes temporary files that an interrupted Save left behind.
    static void RemovePartials();

private:
    // Save with the partial file under `textures`: safe on a worker thread.
    static bool SaveIn(const engine::Image& image, const std::string& folder, const std::string& id,
                       const std::filesystem::path& textures);
    static engine::Routine Attempt(engine::Ref<CachedImageLoader> loader, std::uint64_t generation,
                                   Cache cache, std::string id, std::string url, Resolution resolution);
    static engine::Routine RetryWatch(engine::Ref<CachedImageLoader> loader, std::uint64_t generation);
    void StartAttempt();
    bool Deliver(std::uint64_t generation, const engine::Image& image, bool fromCache);

    Cache currentCache = Cache::Preview;
    Resolution currentResolution = Resolution::Full;
    std::string currentId;
    std::string currentUrl;
    Loaded loaded;
    std::uint64_t generation = 0;
    bool delivered = false;
    engine::RoutineHandle watch;
};
