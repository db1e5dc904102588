/*
 * Converts between PNG data and RGBA Images with libpng. Decode and Encode work in memory through
 * libpng's simplified png_image interface. Saving uses the row-by-row interface instead: both Save
 * forms end in WriteRows, which asks a row source for one band at a time and compresses it into a
 * temporary file. That file is renamed to the wanted path only once it has been written and closed
 * without error.
 */
#include "engine/image/Png.h"

#include "engine/core/File.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <system_error>

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The structure has to be zeroed before its fields are set, since libpng reads the ones not named
// here as well.
png_image RgbaDescription(int width, int height) {
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(width);
    description.height = static_cast<png_uint_32>(height);
    description.format = PNG_FORMAT_RGBA;
    return description;
}

// Rows handed to the encoder per call of a row source: 64 rows of a 1080-pixel screen
// are 270 KiB.
constexpr int kBandRows = 64;

// libpng requires that an error handler does not return. The temporary string is destroyed at the
// end of the logging statement, before the jump, which would skip its destructor.
[[noreturn]] void OnWriteError(png_structp png, png_const_charp message) {
    Log::Warning(std::string("png: ") + message);
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void OnWriteWarning(png_structp, png_const_charp) {}

// libpng reports an error by a long jump back into this function, so nothing in its
// frame has a destructor; `band` holds kBandRows rows.
bool WriteRows(std::FILE* file, int width, int height, const Png::RowSource& source, std::uint8_t* band) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnWriteError, OnWriteWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // An error in the libpng calls below lands here a second time, with setjmp returning nonzero,
    // and the structures are released once on that path.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    bool filled = true;
    for (int top = 0; filled && top < height; top += kBandRows) {
        // The last band may be shorter: a height of 150 is written as 64, 64 and 22 rows.
        const int rows = std::min(kBandRows, height - top);
        filled = source(top, rows, std::span<std::uint8_t>(band, rowBytes * static_cast<std::size_t>(rows)));
        for (int row = 0; filled && row < rows; ++row)
            png_write_row(png, band + rowBytes * static_cast<std::size_t>(row));
    }
    // When the source gave up, the PNG stays unfinished, and the false result makes Save delete
    // it.
    if (filled)
        png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return filled;
}

} // namespace

bool Png::IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::optional<Image> Png::Decode(std::span<const std::uint8_t> bytes) {
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&description, bytes.data(), bytes.size())) {
        Log::Warning(std::string("png: ") + description.message);
        png_image_free(&description);
        return std::nullopt;
    }
    // The sides are unsigned 32-bit values. Clamping to one above the limit keeps the cast to int
    // in range and still gets them refused: 100000 becomes 16385.
    if (!Image::IsAcceptableSize(
            static_cast<int>(std::min<png_uint_32>(description.width, Image::kMaxSide + 1)),
            static_cast<int>(std::min<png_uint_32>(description.height, Image::kMaxSide + 1)))) {
        Log::Warning("png: unusable picture size");
        png_image_free(&description);
        return std::nullopt;
    }
    // Set between the two read calls: the first fills in the file's own format, and the second
    // converts to whatever stands here.
    description.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(description.width), static_cast<int>(description.height));
    // A row stride of 0 means tightly packed rows, top row first, matching Image. On success this
    // call also releases libpng's read state, so the return below needs no free.
    if (!png_image_finish_read(&description, nullptr, image.pixels().data(), 0, nullptr)) {
        Log::Warning(std::string("png: ") + description.message);
        png_image_free(&description);
        return std::nullopt;
    }
    return image;
}

std::vector<std::uint8_t> Png::Encode(const Image& image) {
    if (image.empty())
        return {};
    png_image description = RgbaDescription(image.width(), image.height());
    png_alloc_size_t size = 0;
    // With no buffer this call only finds out the size needed; the second call writes into a
    // vector of that size.
    if (!png_image_write_to_memory(&description, nullptr, &size, 0, image.pixels().data(), 0, nullptr)) {
        Log::Warning(std::string("png: ") + description.message);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&description, bytes.data(), &size, 0, image.pixels().data(), 0, nullptr)) {
        Log::Warning(std::string("png: ") + description.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool Png::Save(const Image& image, const std::filesystem::path& path) {
    const auto pixels = image.pixels();
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
    // The lambda may capture by reference because the other Save calls it only before returning.
    // It needs no row count, since the band's length already covers exactly the rows asked for. An
    // empty image is refused there before the lambda runs.
    return Save(
        image.width(), image.height(),
        [&](int top, int, std::span<std::uint8_t> band) {
            std::copy_n(pixels.begin() +
                            static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top)),
                        band.size(), band.begin());
            return true;
        },
        path);
}

bool Png::Save(int width, int height, const RowSource& source, const std::filesystem::path& path) {
    bool written = false;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (width > 0 && height > 0) {
        // Owned here rather than in WriteRows, where a long jump could skip the vector's
        // destructor.
        std::vector<std::uint8_t> band(static_cast<std::size_t>(width) * 4 * kBandRows);
        if (std::FILE* file = std::fopen(temporary.c_str(), "wb")) {
            written = WriteRows(file, width, height, source, band.data());
            // fclose stands first so that the file is closed even after a failed write. Its result
            // counts because buffered data may reach the disk only now.
            written = std::fclose(file) == 0 && written;
            std::error_code error;
            if (written)
                std::filesystem::rename(temporary, path, error);
            // Whatever stood at the path before is still there in this case; only the temporary
            // file goes.
            if (!written || error) {
                std::filesystem::remove(temporary, error);
                written = false;
            }
        }
    }
    if (!written)
        Log::Warning("png: cannot write " + path.string());
    return written;
}

} // namespace engine
