// Picture bytes from a server or the cache: a decoder may refuse them, but what it
// accepts is a whole picture within the size limits.
#include "engine/core/Log.h"
#include "engine/image/Image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const auto image = engine::Image::Decode({data, size});
    if (image && (!engine::Image::IsAcceptableSize(image->width(), image->height()) ||
                  image->pixels().size() != static_cast<std::size_t>(image->width()) * image->height() * 4))
        std::abort();
    return 0;
}
