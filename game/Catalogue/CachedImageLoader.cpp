/*
 * Fetches a catalogue picture from the device cache or the web, decodes it on a worker thread and
 * hands it to a callback on the main thread. Load starts one attempt at once and a watch that
 * starts further ones until a picture is delivered. Every attempt carries the generation it was
 * started under, and Deliver drops it when the loader has since moved to another picture.
 * Downloads are also saved as JPEG, but a later load reads that file only if the context's cache
 * list names the id.
 */
#include "Catalogue/CachedImageLoader.h"

#include "Catalogue/Utils.h"
#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerQueue.h"
#include "engine/image/Jpeg.h"
#include "engine/net/Http.h"
#include "engine/net/WaitForRequest.h"
#include "engine/platform/Application.h"
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <span>

namespace {

// Shared by SaveIn, which names its partial files with it, and RemovePartials, which finds
// leftovers by it.
constexpr std::string_view kPartialPrefix = ".partial-";

std::string RandomSuffix() {
    // Saves run on the worker threads: each has its own generator.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // Sixteen hex digits for 64 bits, plus the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

// The slash counts as unreserved here so that the folder separators in a cache path stay as they
// are.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// A view, not a copy: the body must outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& body) {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

// A picture being decoded (and written to the cache) on a worker thread. The routine
// that posted it reads `image` only after `done` is set.
struct Decoding {
    std::atomic<bool> done{false};
    std::optional<engine::Image> image;
};

// Deliveries in this frame: each makes a texture on the main thread, so a page of
// previews arriving together is spread over a few frames.
bool TakeDeliveryTurn() {
    static long frame = -1;
    static int used = 0;
    if (engine::Time::frameCount() != frame) {
        frame = engine::Time::frameCount();
        used = 0;
    }
    if (used >= CachedImageLoader::kDeliveriesPerFrame)
        return false;
    ++used;
    return true;
}

} // namespace

void CachedImageLoader::Load(Cache cache, std::string id, std::string url, Loaded onLoaded,
                             Resolution resolution) {
    // Generation 0 means nothing was ever requested. A repeated request for the same picture keeps
    // its generation, so attempts already under way can still deliver, to the new callback.
    if (generation == 0 || cache != currentCache || id != currentId || resolution != currentResolution) {
        ++generation;
        delivered = false;
        watch = {};
        currentCache = cache;
        currentId = std::move(id);
        currentResolution = resolution;
    }
    currentUrl = std::move(url);
    loaded = std::move(onLoaded);
    if (delivered)
        return;
    StartAttempt();
    // Showing an item again while its image is missing adds an attempt, not another
    // watch: each watch would keep adding requests every few seconds.
    if (!engine::RoutineScheduler::IsRunning(watch))
        watch = GameProcedure::Instance().StartRoutine(RetryWatch(ref<CachedImageLoader>(), generation));
}

// The picture's identity is kept, but the new generation invalidates running attempts and the
// cleared flag makes the next Load fetch again, even for the same id.
void CachedImageLoader::Forget() {
    ++generation;
    delivered = false;
    watch = {};
}

void CachedImageLoader::StartAttempt() {
    GameProcedure::Instance().StartRoutine(Attempt(ref<CachedImageLoader>(), generation, currentCache,
                                                   currentId, currentUrl, currentResolution));
}

engine::Routine CachedImageLoader::RetryWatch(engine::Ref<CachedImageLoader> loader,
                                              std::uint64_t generation) {
    for (;;) {
        // The wait comes first because Load has just started an attempt itself. The loader is
        // locked only after the wait, so a sleeping watch does not keep it alive.
        co_await engine::WaitSeconds{kRetrySeconds};
        auto self = loader.lock();
        if (!self || self->generation != generation || self->delivered)
            co_return;
        self->StartAttempt();
    }
}

// Works on its own copies of the request, since the loader may be destroyed or given another
// picture during any of the waits. A failure just ends the attempt; the watch starts the next one.
engine::Routine CachedImageLoader::Attempt(engine::Ref<CachedImageLoader> loader, std::uint64_t generation,
                                           Cache cache, std::string id, std::string url,
                                           Resolution resolution) {
    const std::string folder = Folder(cache);
    const bool fromCache = Utils::IsPlainFileName(id) && IsListed(cache, id);
    // Only the cache's own files are read from the device; the catalogue's addresses
    // must be web addresses.
    engine::HttpOptions options = Utils::RequestOptions(Utils::Reply::Preview);
    options.webOnly = !fromCache;
    auto request = engine::Http::Get(fromCache ? CacheFileUrl(folder, id) : url, options);
    co_await engine::WaitForRequest(request);
    if (!request->succeeded() || request->body().empty()) {
        engine::Log::Error("image " + id + ": " + (request->succeeded() ? "no bytes" : request->error()));
        co_return;
    }
    // Decoding (and the cache write of a download) runs on a worker thread; the frame
    // goes on meanwhile.
    auto decoding = std::make_shared<Decoding>();
    const bool save = !fromCache && Utils::IsPlainFileName(id);
    const bool half = resolution == Resolution::Half;
    engine::WorkerQueue::Post(
        [decoding, body = request->body(), save, half, folder, id, textures = TexturesFolder()] {
            decoding->image = engine::Image::Decode(Bytes(body));
            if (!decoding->image) {
                engine::Log::Error("image " + id + " cannot be decoded");
            } else {
                // Saved before halving, so the cache holds the full size whichever resolution was
                // asked for.
                if (save)
                    SaveIn(*decoding->image, folder, id, textures);
                if (half)
                    decoding->image = decoding->image->Halved();
            }
            // Set after a failed decode too, or the waiting routine would never go on. The release
            // store pairs with the acquire load in the wait, which makes the image visible to the
            // main thread.
            decoding->done.store(true, std::memory_order_release);
        });
    request.reset();
    // Named, not temporaries in the co_await: GCC 12 destroys such a temporary's
    // captures too early.
    const engine::WaitUntil decoded{[decoding] { return decoding->done.load(std::memory_order_acquire); }};
    co_await decoded;
    if (!decoding->image)
        co_return;
    const engine::WaitUntil turn{[] { return TakeDeliveryTurn(); }};
    co_await turn;
    if (auto self = loader.lock())
        self->Deliver(generation, *decoding->image, fromCache);
}

// Attempts can overlap, so the first to arrive wins and later ones are dropped. If the callback
// throws, the picture stays undelivered and the watch tries again.
bool CachedImageLoader::Deliver(std::uint64_t attemptGeneration, const engine::Image& image, bool fromCache) {
    if (attemptGeneration != generation || delivered)
        return false;
    try {
        if (loaded)
            loaded(image, fromCache);
        delivered = true;
    } catch (const std::exception& error) {
        engine::Log::Error("image " + currentId + ": " + error.what());
    } catch (...) {
        engine::Log::Error("image " + currentId + ": unknown exception");
    }
    return delivered;
}

std::filesystem::path CachedImageLoader::TexturesFolder() {
    return engine::Application::persistentDataPath() / "textures";
}

std::string CachedImageLoader::Folder(Cache cache) {
    return cache == Cache::Preview ? Utils::tex_preview_path() : Utils::tex_banner_path();
}

// Goes by the context's list, not by the disk. Without a procedure or context the answer is no,
// and the picture is downloaded.
bool CachedImageLoader::IsListed(Cache cache, const std::string& id) {
    if (!GameProcedure::Exists())
        return false;
    const auto& context = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!context)
        return false;
    const auto& list = cache == Cache::Preview ? context->previewCache : context->bannerCache;
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string CachedImageLoader::CacheFileUrl(const std::string& folder, const std::string& id) {
    std::string url = "file:///";
    for (const char c : folder + id + ".jpg") {
        // Escaping works byte by byte: a space becomes %20, and a two-byte UTF-8 letter becomes
        // two escapes. Without the unsigned cast, bytes from 0x80 up could print as more than two
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            url += c;
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
        url += escaped;
    }
    return url;
}

bool CachedImageLoader::Save(const engine::Image& image, const std::string& folder, const std::string& id) {
    return SaveIn(image, folder, id, TexturesFolder());
}

// Runs on worker threads, so it uses only its arguments and no loader state. The folder must end
// with a separator, as the file name is simply appended to it.
bool CachedImageLoader::SaveIn(const engine::Image& image, const std::string& folder, const std::string& id,
                               const std::filesystem::path& textures) {
    if (!Utils::IsPlainFileName(id)) {
        engine::Log::Error("image " + id + " is not cached: not a plain file name");
        return false;
    }
    const auto bytes = engine::Jpeg::Encode(image, kJpegQuality);
    if (bytes.empty()) {
        engine::Log::Error("image " + id + " cannot be encoded as JPEG");
        return false;
    }
    // The random suffix keeps simultaneous saves, even of the same id, from sharing a partial
    // file.
    const auto partial = textures / (std::string(kPartialPrefix) + RandomSuffix());
    if (!engine::File::WriteBytes(std::filesystem::path(folder + id + ".jpg"), bytes, partial)) {
        engine::Log::Error("image " + id + " cannot be written to " + folder);
        return false;
    }
    return true;
}

// Call it only while no save is running, because a file still being written looks just like a
// leftover. A missing folder sets the error code and ends the loop quietly.
void CachedImageLoader::RemovePartials() {
    std::error_code error;
    for (std::filesystem::directory_iterator it(TexturesFolder(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.starts_with(kPartialPrefix) && it->is_regular_file(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
}
