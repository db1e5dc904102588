/*
 * Builds the draw piece and registers it under PieceMaterials::kDraw: the root carries the script
 * and a child the quad, and the script gets a reference to the quad's renderer.
 */
#include "Views/DrawTemplate.h"

#include "Board/JigsawCellDraw.h"
#include "Board/PieceMaterials.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace {

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto piece = engine::SceneObject::Create(std::string(PieceMaterials::kDraw), parent);
    piece->SetLayer(JigsawCellDraw::kLayer);
    auto quad = engine::SceneObject::Create("Quad", &piece->transform());
    // Root and child are created separately, and each is put on the draw layer explicitly.
    quad->SetLayer(JigsawCellDraw::kLayer);
    auto& renderer = quad->AddComponent<engine::QuadRenderer>(PieceMaterials::DrawMaterial());
    auto& draw = piece->AddComponent<JigsawCellDraw>();
    draw.meshRenderer = renderer.ref<engine::QuadRenderer>();
    return piece;
}

} // namespace

void DrawTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(PieceMaterials::kDraw), Build);
}
