/*
 * Reads and writes JPEG data through TurboJPEG, with pixels held in an Image as tightly packed
 * RGBA. Each operation opens its own decoder or encoder handle, so no state passes from one call
 * to the next. Decoding reads the header first, checks the claimed size, and only then allocates
 * the Image that DecodeInto fills. DecodeAtLeast picks a reduced size before doing the same, and
 * falls back to Decode when it has nothing smaller to offer. Save is Encode followed by a file
 * write.
 */
#include "engine/image/Jpeg.h"

#include "engine/core/File.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>
#include <turbojpeg.h>

namespace engine {

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct BufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// The text comes from the handle's own last error, so call this before the handle is used again or
// destroyed.
void LogError(void* handle, const char* what) {
    Log::Warning(std::string("jpeg: ") + what + ": " + tjGetErrorStr2(handle));
}

// In place, four bytes a pixel. JPEG files keep CMYK inverted (0 is full ink, as the
// Adobe marker they carry says), so a channel's light is its value times the black's.
void CmykToRgb(Image& image) {
    // For example, colour 200 with black 128 gives (200 * 128 + 127) / 255 = 100. Black 255 leaves
    // the colour as it is, and black 0 makes it 0.
    for (auto *p = image.pixels().data(), *end = p + image.pixels().size(); p + 4 <= end; p += 4) {
        const unsigned k = p[3];
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>((p[c] * k + 127) / 255);
        // This byte held the black channel until now; left alone it would be taken for alpha.
        p[3] = 255;
    }
}

struct Header {
    int width = 0, height = 0;
    // Four-channel pictures (as print work flows save them) decode only to CMYK.
    bool cmyk = false;
};

// Reads only the header, so success says nothing about the picture data. The size is what the
// header claims: check it before allocating.
std::optional<Header> ReadHeader(void* handle, std::span<const std::uint8_t> bytes) {
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) != 0)
        return std::nullopt;
    return Header{width, height, colorspace == TJCS_CMYK || colorspace == TJCS_YCCK};
}

// Decodes at the image's size (one of the decoder's scaling factors of the picture's).
// Any warning means damaged data (a truncated scan leaves the rest of the picture grey):
// the picture is refused. CMYK colour is turned into RGB.
bool DecodeInto(void* handle, std::span<const std::uint8_t> bytes, bool cmyk, Image& image) {
    // The pitch of 0 means rows without padding, width * 4 bytes each, which is how Image stores
    // them.
    if (tjDecompress2(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), image.pixels().data(),
                      image.width(), 0, image.height(), cmyk ? TJPF_CMYK : TJPF_RGBA,
                      TJFLAG_STOPONWARNING) != 0) {
        LogError(handle, "cannot decode");
        return false;
    }
    if (cmyk)
        CmykToRgb(image);
    return true;
}

} // namespace

bool Jpeg::IsJpeg(std::span<const std::uint8_t> bytes) {
    // The length test comes first, so short or empty input is never indexed.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Image> Jpeg::Decode(std::span<const std::uint8_t> bytes) {
    Handle handle(tjInitDecompress());
    if (!handle) {
        Log::Warning("jpeg: no decoder");
        return std::nullopt;
    }
    const auto header = ReadHeader(handle.get(), bytes);
    if (!header) {
        LogError(handle.get(), "bad header");
        return std::nullopt;
    }
    // This must stay ahead of the Image below, whose allocation follows the header's numbers.
    if (!Image::IsAcceptableSize(header->width, header->height)) {
        Log::Warning("jpeg: unusable picture size " + std::to_string(header->width) + "x" +
                     std::to_string(header->height));
        return std::nullopt;
    }
    Image image(header->width, header->height);
    if (!DecodeInto(handle.get(), bytes, header->cmyk, image))
        return std::nullopt;
    return image;
}

// Fails without logging and applies no size limit; DecodeAtLeast does both by way of its own check
// and Decode.
std::optional<std::pair<int, int>> Jpeg::Size(std::span<const std::uint8_t> bytes) {
    Handle handle(tjInitDecompress());
    const auto header = handle ? ReadHeader(handle.get(), bytes) : std::nullopt;
    if (!header)
        return std::nullopt;
    return std::pair{header->width, header->height};
}

std::optional<Image> Jpeg::DecodeAtLeast(std::span<const std::uint8_t> bytes, int minWidth, int minHeight) {
    const auto size = Size(bytes);
    if (!size || !Image::IsAcceptableSize(size->first, size->second))
        return Decode(bytes); // which logs why
    const auto [width, height] = *size;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    int bestWidth = width, bestHeight = height;
    // For a 4000 x 3000 picture and a minimum of 900 x 600, 1/4 gives 1000 x 750 and is taken,
    // while 1/8 gives 500 x 375 and is too small. The search starts from the full size and accepts
    // only a smaller area, so enlarging factors drop out.
    for (int i = 0; factors && i < count; ++i) {
        const int w = TJSCALED(width, factors[i]), h = TJSCALED(height, factors[i]);
        if (w >= minWidth && h >= minHeight &&
            w * static_cast<long long>(h) < bestWidth * static_cast<long long>(bestHeight)) {
            bestWidth = w;
            bestHeight = h;
        }
    }
    if (bestWidth == width && bestHeight == height)
        return Decode(bytes);
    Handle handle(tjInitDecompress());
    if (!handle)
        return Decode(bytes);
    // Read again because Size does not report the colour space, which decides the output format.
    const auto header = ReadHeader(handle.get(), bytes);
    if (!header)
        return Decode(bytes);
    Image image(bestWidth, bestHeight);
    if (!DecodeInto(handle.get(), bytes, header->cmyk, image))
        return std::nullopt;
    return image;
}

std::vector<std::uint8_t> Jpeg::Encode(const Image& image, int quality) {
    if (image.empty())
        return {};
    Handle handle(tjInitCompress());
    if (!handle) {
        Log::Warning("jpeg: no encoder");
        return {};
    }
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(handle.get(), image.pixels().data(), image.width(), 0, image.height(),
                                   TJPF_RGBA, &output, &size, TJSAMP_420, quality, 0);
    // Owned before the result is looked at, so the buffer is freed on the failure path too, and
    // after the copy on success.
    std::unique_ptr<unsigned char, BufferFree> owned(output);
    if (result != 0) {
        LogError(handle.get(), "cannot encode");
        return {};
    }
    return {output, output + size};
}

bool Jpeg::Save(const Image& image, const std::filesystem::path& path, int quality) {
    const auto bytes = Encode(image, quality);
    // Empty bytes stand for a failed encoding or an empty image; either way the file is left
    // untouched.
    if (bytes.empty() || !File::WriteBytes(path, bytes)) {
        Log::Warning("jpeg: cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace engine
