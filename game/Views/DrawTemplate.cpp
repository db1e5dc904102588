#include "Views/DrawTemplate.h"

#include "Board/JigsawCellDraw.h"
#include "Board/JointMask.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace {

// GL objects belong to one device: a later device gets its own.
struct DeviceAssets {
    unsigned generation = 0;
    std::shared_ptr<engine::Material> material;
    std::vector<std::shared_ptr<engine::Texture>> masks;
};

DeviceAssets& Assets() {
    static DeviceAssets assets;
    const unsigned live = engine::GraphicsDevice::CurrentGeneration();
    if (assets.material && assets.generation == live)
        return assets;
    assets = {};
    assets.generation = live;
    assets.material = engine::Material::Create("JigsawDraw");
    assets.material->SetBlend(engine::BlendMode::Replace);
    if (engine::GraphicsDevice::Current())
        for (int shape = 0; shape < JointMask::kShapes; ++shape) {
            auto mask = engine::Texture::Create(JointMask::kResolution, JointMask::kResolution,
                                                engine::TextureFormat::RGBA16F);
            mask->SetWrap(engine::TextureWrap::Clamp);
            mask->Upload(JointMask::DistanceField(shape));
            assets.masks.push_back(std::move(mask));
        }
    return assets;
}

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto piece = engine::SceneObject::Create(std::string(DrawTemplate::kPath), parent);
    piece->SetLayer(JigsawCellDraw::kLayer);
    auto quad = engine::SceneObject::Create("Quad", &piece->transform());
    quad->SetLayer(JigsawCellDraw::kLayer);
    auto& renderer = quad->AddComponent<engine::QuadRenderer>(DrawTemplate::SharedMaterial());
    auto& draw = piece->AddComponent<JigsawCellDraw>();
    draw.meshRenderer = renderer.ref<engine::QuadRenderer>();
    draw.jointMasks = DrawTemplate::JointMasks();
    return piece;
}

} // namespace

void DrawTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}

const std::shared_ptr<engine::Material>& DrawTemplate::SharedMaterial() {
    return Assets().material;
}

const std::vector<std::shared_ptr<engine::Texture>>& DrawTemplate::JointMasks() {
    return Assets().masks;
}
