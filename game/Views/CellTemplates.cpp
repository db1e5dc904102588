#include "Views/CellTemplates.h"

#include "Board/JigsawCell.h"
#include "Board/JigsawCellGroup.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"

namespace {

enum Which { kCellSlot, kShadowSlot, kEdgeSlot, kSlots };

// A quad object sharing `material` until its piece copies it.
engine::QuadRenderer& AddQuad(const char* name, engine::Transform& parent,
                              std::shared_ptr<engine::Material> material) {
    auto object = engine::SceneObject::Create(name, &parent);
    return object->AddComponent<engine::QuadRenderer>(std::move(material));
}

engine::Ref<engine::SceneObject> BuildCell(engine::Transform* parent) {
    auto group = engine::SceneObject::Create(CellTemplates::kCell, parent);
    auto& cellGroup = group->AddComponent<JigsawCellGroup>();
    auto piece = engine::SceneObject::Create("Piece", &group->transform());
    auto& cell = piece->AddComponent<JigsawCell>();
    auto& quad = AddQuad("Draw", piece->transform(), CellTemplates::SharedCellMaterial());
    // Picks land on the piece's own cell, not on the margins of its tile that hold
    // the neighbours' tabs.
    quad.sceneObject().AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 1});
    auto& shadow = AddQuad("Shadow", piece->transform(), CellTemplates::SharedShadowMaterial());
    shadow.sceneObject().SetActive(false);
    cell.meshRenderer = quad.ref<engine::QuadRenderer>();
    cell.shadowObj = shadow.sceneObject().ref();
    cellGroup.cells.push_back(cell.ref<JigsawCell>());
    return group;
}

engine::Ref<engine::SceneObject> BuildEdge(engine::Transform* parent) {
    auto edge = engine::SceneObject::Create(CellTemplates::kEdge, parent);
    auto& cell = edge->AddComponent<JigsawCell>();
    cell.meshRenderer =
        AddQuad("Quad", edge->transform(), CellTemplates::SharedEdgeMaterial()).ref<engine::QuadRenderer>();
    return edge;
}

} // namespace

void CellTemplates::Register() {
    engine::Resources::RegisterTemplate(kCell, BuildCell);
    engine::Resources::RegisterTemplate(kEdge, BuildEdge);
}

std::shared_ptr<engine::Material>& CellTemplates::Slot(int which) {
    static std::shared_ptr<engine::Material> slots[kSlots];
    return slots[which];
}

const std::shared_ptr<engine::Material>& CellTemplates::Shared(int which, const char* shaderName,
                                                               engine::Color tint, float shadow) {
    // Made on first use; the shader is looked up again when the graphics device has
    // changed since (or there was none).
    auto& slot = Slot(which);
    if (!slot) {
        slot = std::make_shared<engine::Material>();
        slot->SetColor(tint);
        slot->SetFloat(kShadowProperty, shadow);
    }
    if (!engine::GraphicsDevice::Current())
        return slot;
    if (auto shader = engine::Shader::Find(shaderName); slot->shader() != shader)
        slot->SetShader(std::move(shader));
    return slot;
}

const std::shared_ptr<engine::Material>& CellTemplates::SharedCellMaterial() {
    return Shared(kCellSlot, kPieceShader, engine::Color{1, 1, 1, 1}, 0);
}

const std::shared_ptr<engine::Material>& CellTemplates::SharedShadowMaterial() {
    return Shared(kShadowSlot, kPieceShader, kShadowColor, 1);
}

const std::shared_ptr<engine::Material>& CellTemplates::SharedEdgeMaterial() {
    return Shared(kEdgeSlot, kEdgeShader, kEdgeColor, 0);
}
