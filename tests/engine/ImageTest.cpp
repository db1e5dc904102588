#include "engine/image/Image.h"
#include "engine/CmykJpegs.h"
#include "engine/image/Jpeg.h"
#include "engine/image/Png.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// A gradient with an alpha ramp: every pixel differs, so a swapped channel or row shows.
Image Gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / (width - 1)),
                            static_cast<std::uint8_t>(y * 255 / (height - 1)),
                            static_cast<std::uint8_t>((x + y) % 256),
                            static_cast<std::uint8_t>(255 - x % 256)});
    return image;
}

bool SamePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

} // namespace

TEST(Image, PngRoundTripIsExactThroughMemoryAndFiles) {
    const Image original = Gradient(37, 23);
    const auto bytes = Png::Encode(original);
    ASSERT_TRUE(Png::IsPng(bytes));
    const auto decoded = Image::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePixels(*decoded, original));

    // Files are written a band of rows at a time: one short band, whole bands, and whole
    // bands with a short one.
    const auto path = std::filesystem::temp_directory_path() / "jigsaw-image-test.png";
    for (const auto& [width, height] : {std::pair{37, 23}, {5, 128}, {9, 150}}) {
        const Image picture = Gradient(width, height);
        ASSERT_TRUE(Png::Save(picture, path));
        const auto loaded = Image::Load(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(SamePixels(*loaded, picture)) << width << " x " << height;
    }
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(Image, JpegRoundTripKeepsThePictureCloseAndOpaque) {
    Image original = Gradient(64, 48);
    const auto bytes = Jpeg::Encode(original);
    ASSERT_TRUE(Jpeg::IsJpeg(bytes));
    const auto decoded = Image::Decode(bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 64);
    ASSERT_EQ(decoded->height(), 48);
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color32 a = original.GetPixel(x, y), b = decoded->GetPixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g)});
            ASSERT_EQ(b.a, 255);
        }
    // Smooth ramps survive quality 75 within a few levels; a swapped or flipped channel would not.
    EXPECT_LE(worst, 12);
    // Higher quality costs bytes.
    EXPECT_LT(bytes.size(), Jpeg::Encode(original, 95).size());
}

TEST(Image, JpegDecodesAtTheSmallestScalingThatStaysAtLeastTheAskedSize) {
    const Image original = Gradient(400, 300);
    const auto bytes = Jpeg::Encode(original, 95);
    EXPECT_EQ(Jpeg::Size(bytes), (std::pair{400, 300}));
    struct Case {
        int minWidth, minHeight, width, height;
    };
    // Scalings are eighths, rounded up: 1/2 -> 200 x 150, 5/8 -> 250 x 188, 1/8 -> 50 x 38.
    for (const Case c : {Case{190, 140, 200, 150}, Case{201, 150, 250, 188}, Case{10, 10, 50, 38},
                         Case{400, 300, 400, 300}, Case{500, 10, 400, 300}}) {
        const auto image = Jpeg::DecodeAtLeast(bytes, c.minWidth, c.minHeight);
        ASSERT_TRUE(image) << c.minWidth << "x" << c.minHeight;
        EXPECT_EQ(image->width(), c.width) << c.minWidth << "x" << c.minHeight;
        EXPECT_EQ(image->height(), c.height) << c.minWidth << "x" << c.minHeight;
        // The whole picture, smaller: the same point of it has the same colour.
        const Color32 got = image->GetPixel(image->width() / 3, image->height() / 2);
        const Color32 want = original.GetPixel(400 / 3, 150);
        EXPECT_NEAR(got.r, want.r, 12);
        EXPECT_NEAR(got.g, want.g, 12);
    }
    std::vector<std::uint8_t> cut(bytes.begin(),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_FALSE(Jpeg::DecodeAtLeast(cut, 100, 75)) << "a truncated scan is not a picture";
    EXPECT_FALSE(Jpeg::Size(std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Image, BrokenOrForeignDataIsRefused) {
    const auto png = Png::Encode(Gradient(16, 16));
    const auto jpeg = Jpeg::Encode(Gradient(16, 16));
    const std::vector<std::uint8_t> text{'<', 'h', 't', 'm', 'l', '>'};
    // JPEG headers that claim far more pixels than their few bytes hold must not make the
    // decoder allocate them: 60000 x 60000, and 8192 x 8192 (256 MB of pixels).
    const auto claiming = [&jpeg](std::uint8_t high, std::uint8_t low) {
        std::vector<std::uint8_t> bytes(jpeg);
        for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) { // start of frame: height, width follow
                bytes[i + 5] = high, bytes[i + 6] = low, bytes[i + 7] = high, bytes[i + 8] = low;
                break;
            }
        return bytes;
    };
    const auto huge = claiming(0xEA, 0x60);
    const auto large = claiming(0x20, 0x00);
    // A picture cut short after its header decodes partly, the rest grey: refused.
    const auto photo = Jpeg::Encode(Gradient(256, 192), 90);
    const std::vector<std::uint8_t> cutShort(photo.begin(),
                                             photo.begin() + static_cast<long>(photo.size() * 2 / 3));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c :
         {Case{"empty", {}}, Case{"text", text},
          Case{"truncated png", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
          Case{"truncated jpeg header", {jpeg.begin(), jpeg.begin() + 20}}, Case{"huge jpeg", huge},
          Case{"8192 x 8192 jpeg", large}, Case{"jpeg cut short", cutShort}})
        EXPECT_FALSE(Image::Decode(c.bytes)) << c.what;
    EXPECT_TRUE(Image::Decode(photo));
    EXPECT_FALSE(Image::Load("/nonexistent/picture.jpg"));
    EXPECT_TRUE(Jpeg::Encode(Image()).empty());
    EXPECT_FALSE(Png::Save(Gradient(4, 4), "/nonexistent-folder/x.png"));
}

TEST(Image, FlipRowsReversesRowOrder) {
    Image image = Gradient(3, 5);
    const Image original = image;
    image.FlipRows();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.GetPixel(x, y), original.GetPixel(x, 4 - y));
}

// Each pixel of the half is its block's rounded mean per channel; an odd last column or
// row averages the pixels it has.
TEST(Image, HalvedAveragesEachTwoByTwoBlockAndKeepsOddEdges) {
    Image image(3, 3);
    const std::uint8_t values[3][3] = {{10, 20, 200}, {31, 40, 100}, {7, 10, 255}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const std::uint8_t v = values[y][x];
            image.SetPixel(x, y,
                           {v, static_cast<std::uint8_t>(255 - v), 0, static_cast<std::uint8_t>(x * 100)});
        }
    const Image half = image.Halved();
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 2);
    const struct {
        int x, y;
        int red, green; // the block's means, rounded half up
        int alpha;      // mean of x * 100 over the block
    } cases[] = {
        {0, 0, 25, 230, 50},   // (10 + 20 + 31 + 40) / 4 = 25.25
        {1, 0, 150, 105, 200}, // (200 + 100) / 2
        {0, 1, 9, 247, 50},    // (7 + 10) / 2 = 8.5, green 246.5
        {1, 1, 255, 0, 200},   // the corner alone
    };
    for (const auto& c : cases) {
        const Color32 got = half.GetPixel(c.x, c.y);
        EXPECT_EQ(got.r, c.red) << c.x << "," << c.y;
        EXPECT_EQ(got.g, c.green) << c.x << "," << c.y;
        EXPECT_EQ(got.b, 0);
        EXPECT_EQ(got.a, c.alpha) << c.x << "," << c.y;
    }
    EXPECT_EQ(Gradient(1080, 480).Halved().width(), 540);
    EXPECT_EQ(Gradient(1080, 480).Halved().height(), 240);
}

TEST(Image, FourChannelJpegsDecodeToTheirColours) {
    const std::span<const std::uint8_t> files[] = {kCmykJpeg, kYcckJpeg};
    for (const auto bytes : files) {
        const auto image = Jpeg::Decode(bytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width(), 16);
        ASSERT_EQ(image->height(), 8);
        const auto near = [](Color32 c, int r, int g, int b) {
            return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8 && c.a == 255;
        };
        for (const int y : {0, 7}) {
            EXPECT_TRUE(near(image->GetPixel(1, y), 255, 128, 0)) << y;
            EXPECT_TRUE(near(image->GetPixel(14, y), 0, 64, 255)) << y;
        }
    }
}
