#include "Views/TableclothPatterns.h"

#include "engine/image/Image.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>

namespace {

struct Weave {
    std::array<std::uint8_t, 3> dark;
    std::array<std::uint8_t, 3> light;
};

constexpr std::array<Weave, TableclothPatterns::kCount> kWeaves{{
    {{50, 54, 60}, {58, 62, 68}}, // slate
    {{44, 66, 54}, {52, 76, 62}}, // baize
    {{74, 52, 42}, {86, 61, 49}}, // walnut
    {{40, 52, 78}, {48, 61, 90}}, // navy
}};

const Weave& WeaveOf(int index) {
    return kWeaves[index >= 0 && index < TableclothPatterns::kCount ? static_cast<std::size_t>(index) : 0];
}

} // namespace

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
    const Weave& weave = WeaveOf(index);
    constexpr int kSize = 32;
    engine::Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const auto& shade = ((x / 8) + (y / 8)) % 2 == 0 ? weave.light : weave.dark;
            image.SetPixel(x, y, {shade[0], shade[1], shade[2], 255});
        }
    auto texture = engine::Texture::FromImage(image);
    made[static_cast<std::size_t>(slot)] = texture;
    return texture;
}

engine::Color TableclothPatterns::Shade(int index, bool light) {
    const auto& shade = light ? WeaveOf(index).light : WeaveOf(index).dark;
    return engine::Color::FromBytes(shade[0], shade[1], shade[2]);
}
