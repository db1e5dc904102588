/*
 * Keeps the board's shared materials in static storage and makes them when first asked for. The
 * cell, shadow and edge materials each fill a slot through Shared, which keeps the material when
 * the graphics device changes and only swaps its shader. DrawAssets instead makes the draw
 * material anew, since its joint masks are a texture of one device. Release empties both stores,
 * and the next call of a getter starts afresh.
 */
#include "Board/PieceMaterials.h"

#include "Board/JointMask.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Shader.h"

namespace {

// kSlots is the number of slots, so it stays last.
enum Which { kCellSlot, kShadowSlot, kEdgeSlot, kSlots };

// GL objects belong to one device: a later device gets its own.
struct DeviceAssets {
    unsigned generation = 0;
    std::shared_ptr<engine::Material> material;
};

// Kept apart from DrawAssets so that Release can reach what is stored without making it first.
DeviceAssets& StoredDrawAssets() {
    static DeviceAssets assets;
    return assets;
}

DeviceAssets& DrawAssets() {
    DeviceAssets& assets = StoredDrawAssets();
    const unsigned live = engine::GraphicsDevice::CurrentGeneration();
    // If the material was made for generation 3 and generation 4 is now live, this test fails and
    // both material and masks are made again.
    if (assets.material && assets.generation == live)
        return assets;
    assets = {};
    assets.generation = live;
    assets.material = engine::Material::Create("JigsawDraw");
    assets.material->SetBlend(engine::BlendMode::Replace);
    if (engine::GraphicsDevice::Current()) {
        // The shapes' masks one above the other, the flat side's at the bottom.
        std::vector<float> stacked;
        for (int shape = 0; shape < JointMask::kShapes; ++shape) {
            const auto field = JointMask::DistanceField(shape);
            stacked.insert(stacked.end(), field.begin(), field.end());
        }
        auto masks =
            engine::Texture::Create(JointMask::kResolution, JointMask::kResolution * JointMask::kShapes,
                                    engine::TextureFormat::RGBA16F);
        masks->SetWrap(engine::TextureWrap::Clamp);
        masks->Upload(stacked);
        assets.material->SetTexture(PieceMaterials::kJointsProperty, std::move(masks));
    }
    return assets;
}

} // namespace

// The getters hand out references to these slots, so a reference kept across Release reads null
// until the slot is filled again.
std::shared_ptr<engine::Material>& PieceMaterials::Slot(int which) {
    static std::shared_ptr<engine::Material> slots[kSlots];
    return slots[which];
}

void PieceMaterials::Release() {
    for (int which = 0; which < kSlots; ++which)
        if (auto& slot = Slot(which)) {
            // Whoever still holds the material finds it without the last cut's textures.
            slot->SetMainTexture(nullptr);
            slot.reset();
        }
    if (const auto& draw = StoredDrawAssets().material) {
        draw->SetMainTexture(nullptr);
        draw->SetTexture(kJointsProperty, nullptr);
    }
    StoredDrawAssets() = {};
}

// Tint and shadow count only while the slot is empty; later calls leave the material's values as
// they are, including any set from outside.
const std::shared_ptr<engine::Material>& PieceMaterials::Shared(int which, const char* shaderName,
                                                                engine::Color tint, float shadow) {
    // Made on first use; the shader is looked up again when the graphics device has
    // changed since (or there was none).
    auto& slot = Slot(which);
    if (!slot) {
        slot = std::make_shared<engine::Material>();
        slot->SetColor(tint);
        slot->SetFloat(kShadowProperty, shadow);
    }
    // Without a device the material goes out as it stands, and the first call after a device
    // appears sets the shader.
    if (!engine::GraphicsDevice::Current())
        return slot;
    if (auto shader = engine::Shader::Find(shaderName); slot->shader() != shader)
        slot->SetShader(std::move(shader));
    return slot;
}

const std::shared_ptr<engine::Material>& PieceMaterials::SharedCellMaterial() {
    return Shared(kCellSlot, kPieceShader, engine::Color{1, 1, 1, 1}, 0);
}

const std::shared_ptr<engine::Material>& PieceMaterials::SharedShadowMaterial() {
    return Shared(kShadowSlot, kPieceShader, kShadowColor, 1);
}

const std::shared_ptr<engine::Material>& PieceMaterials::SharedEdgeMaterial() {
    return Shared(kEdgeSlot, kEdgeShader, kEdgeColor, 0);
}

const std::shared_ptr<engine::Material>& PieceMaterials::DrawMaterial() {
    return DrawAssets().material;
}
