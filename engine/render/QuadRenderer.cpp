/*
 * Emits one draw item per quad, taking its sorting depth from the z translation of the world
 * matrix.
 */
#include "engine/render/QuadRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Material& QuadRenderer::CopyMaterial() {
    quadMaterial = quadMaterial ? quadMaterial->Clone() : std::make_shared<Material>();
    return *quadMaterial;
}

void QuadRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (!quadMaterial)
        return;
    const Mat4 model = transform().LocalToWorld();
    DrawItem item;
    // A raw pointer: the material must stay alive until the collected items are drawn.
    item.material = quadMaterial.get();
    item.model = model;
    item.depth = model.at(2, 3);
    item.sequence = creationOrder();
    out.push_back(item);
}

} // namespace engine
