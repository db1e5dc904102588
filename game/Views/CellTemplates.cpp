/*
 * Gives the engine a builder function for each of the names kCell and kEdge, so that asking for
 * either name yields a finished object tree. A builder works from the root down, hangs its quads
 * on the tree through AddQuad, and then stores a reference to the visible quad in the JigsawCell,
 * which is how the piece reaches its renderer. Register has to run before either name is asked
 * for.
 */
#include "Views/CellTemplates.h"

#include "Board/JigsawCell.h"
#include "Board/JigsawCellGroup.h"
#include "Board/PieceMaterials.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/Resources.h"

namespace {

// A quad object sharing `material` until its piece copies it.
engine::QuadRenderer& AddQuad(const char* name, engine::Transform& parent,
                              std::shared_ptr<engine::Material> material) {
    auto object = engine::SceneObject::Create(name, &parent);
    return object->AddComponent<engine::QuadRenderer>(std::move(material));
}

engine::Ref<engine::SceneObject> BuildCell(engine::Transform* parent) {
    auto group = engine::SceneObject::Create(PieceMaterials::kCell, parent);
    auto& cellGroup = group->AddComponent<JigsawCellGroup>();
    auto piece = engine::SceneObject::Create("Piece", &group->transform());
    auto& cell = piece->AddComponent<JigsawCell>();
    auto& quad = AddQuad("Draw", piece->transform(), PieceMaterials::SharedCellMaterial());
    // Picks land on the piece's own cell, not on the margins of its tile that hold
    // the neighbours' tabs.
    quad.sceneObject().AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 1});
    auto& shadow = AddQuad("Shadow", piece->transform(), PieceMaterials::SharedShadowMaterial());
    // Built hidden; shadowObj below is the cell's handle for switching it on.
    shadow.sceneObject().SetActive(false);
    cell.meshRenderer = quad.ref<engine::QuadRenderer>();
    cell.shadowObj = shadow.sceneObject().ref();
    // The group's list is filled by hand, so a new group starts with exactly one piece.
    cellGroup.cells.push_back(cell.ref<JigsawCell>());
    return group;
}

engine::Ref<engine::SceneObject> BuildEdge(engine::Transform* parent) {
    auto edge = engine::SceneObject::Create(PieceMaterials::kEdge, parent);
    // The cell sits on the root itself, without group or shadow, so shadowObj keeps its default
    // here.
    auto& cell = edge->AddComponent<JigsawCell>();
    cell.meshRenderer =
        AddQuad("Quad", edge->transform(), PieceMaterials::SharedEdgeMaterial()).ref<engine::QuadRenderer>();
    return edge;
}

} // namespace

void CellTemplates::Register() {
    engine::Resources::RegisterTemplate(PieceMaterials::kCell, BuildCell);
    engine::Resources::RegisterTemplate(PieceMaterials::kEdge, BuildEdge);
}
