#include "Views/TableclothPatterns.h"

#include "engine/image/Image.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

enum class Kind { Wood, Felt, Linen };

struct Cloth {
    Kind kind;
    std::array<float, 3> base;   // the mean colour, 0..255
    std::array<float, 3> accent; // grain lines, fibres or threads
};

constexpr std::array<Cloth, TableclothPatterns::kCount> kCloths{{
    {Kind::Wood, {118, 80, 54}, {84, 54, 36}},       // walnut
    {Kind::Wood, {178, 138, 96}, {146, 104, 68}},    // oak
    {Kind::Felt, {52, 98, 72}, {40, 80, 58}},        // felt
    {Kind::Linen, {198, 182, 160}, {170, 152, 128}}, // linen
}};

const Cloth& ClothOf(int index) {
    return kCloths[index >= 0 && index < TableclothPatterns::kCount ? static_cast<std::size_t>(index) : 0];
}

// A hash of a lattice point, 0..1; the lattice wraps every `period` points so the noise
// made from it tiles.
float Lattice(int x, int y, int periodX, int periodY, unsigned seed) {
    x = ((x % periodX) + periodX) % periodX;
    y = ((y % periodY) + periodY) % periodY;
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise over a periodX x periodY lattice stretched over the tile: u, v in
// 0..1 wrap.
float Noise(float u, float v, int periodX, int periodY, unsigned seed) {
    const float x = u * static_cast<float>(periodX), y = v * static_cast<float>(periodY);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(x0, y0, periodX, periodY, seed), b = Lattice(x0 + 1, y0, periodX, periodY, seed);
    const float c = Lattice(x0, y0 + 1, periodX, periodY, seed);
    const float d = Lattice(x0 + 1, y0 + 1, periodX, periodY, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// How much of the accent colour a texel takes (0..1), and a small brightness change.
struct Mark {
    float accent;
    float light;
};

Mark WoodAt(float u, float v) {
    // Long grain running across the tile: fine streaks and a few soft, slowly wavering
    // growth lines.
    const float warp = Noise(u, v, 2, 3, 1) + 0.3f * Noise(u, v, 5, 6, 2);
    const float rings = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * (5 * v + 0.8f * warp));
    const float line = std::pow(rings, 10.0f);
    const float streaks = Noise(u, v, 3, 64, 3);
    const float fine = Noise(u, v, 8, 128, 4);
    return {0.3f * line + 0.35f * streaks + 0.2f * fine, 0.06f * (Noise(u, v, 2, 4, 5) - 0.5f)};
}

Mark FeltAt(float u, float v) {
    return {0.6f * Noise(u, v, 64, 64, 6) + 0.4f * Noise(u, v, 16, 16, 7),
            0.05f * (Noise(u, v, 4, 4, 8) - 0.5f)};
}

Mark LinenAt(int x, int y, float u, float v) {
    // A plain weave: threads two texels wide, over and under in turn, a little uneven.
    const bool warpOver = ((x / 2) + (y / 2)) % 2 == 0;
    const float thread = warpOver ? Noise(u, v, 8, 64, 9) : Noise(u, v, 64, 8, 10);
    return {0.35f * thread + (warpOver ? 0.15f : 0.3f), 0.05f * (Noise(u, v, 4, 4, 11) - 0.5f)};
}

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

engine::Image TableclothPatterns::Pattern(int index) {
    const Cloth& cloth = ClothOf(index);
    engine::Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            const Mark mark = cloth.kind == Kind::Wood   ? WoodAt(u, v)
                              : cloth.kind == Kind::Felt ? FeltAt(u, v)
                                                         : LinenAt(x, y, u, v);
            std::array<std::uint8_t, 3> rgb{};
            for (std::size_t c = 0; c < 3; ++c) {
                const float mixed = cloth.base[c] + (cloth.accent[c] - cloth.base[c]) * mark.accent;
                rgb[c] = Channel(mixed * (1 + mark.light));
            }
            image.SetPixel(x, y, {rgb[0], rgb[1], rgb[2], 255});
        }
    return image;
}

std::shared_ptr<engine::Texture> TableclothPatterns::Texture(int index) {
    const auto* device = engine::GraphicsDevice::Current();
    if (!device)
        return nullptr;
    // One texture per cloth while anything shows it (the swatches, the board).
    static const engine::GraphicsDevice* madeFor = nullptr;
    static std::array<std::weak_ptr<engine::Texture>, kCount> made;
    if (madeFor != device) {
        made = {};
        madeFor = device;
    }
    const int slot = index >= 0 && index < kCount ? index : 0;
    if (auto shared = made[static_cast<std::size_t>(slot)].lock())
        return shared;
    auto texture = engine::Texture::FromImage(Pattern(slot));
    made[static_cast<std::size_t>(slot)] = texture;
    return texture;
}

engine::Color TableclothPatterns::Shade(int index, bool light) {
    const auto& base = ClothOf(index).base;
    const float k = light ? 1.08f : 0.92f;
    return engine::Color::FromBytes(Channel(base[0] * k), Channel(base[1] * k), Channel(base[2] * k));
}
