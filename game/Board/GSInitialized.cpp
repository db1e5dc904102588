#include "Board/GSInitialized.h"

#include "Board/GSOnStart.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Board/PieceMaterials.h"
#include "Board/SplitScreenLayout.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace {

constexpr int kBackdropTile = 256;

engine::Ref<engine::SceneObject> ChildOf(engine::SceneObject* parent, std::size_t index) {
    if (!parent || parent->transform().childCount() <= index)
        return {};
    return parent->transform().GetChild(index).sceneObject().ref();
}

engine::Material* MaterialOf(engine::SceneObject* object) {
    auto* quad = object ? object->GetComponent<engine::QuadRenderer>() : nullptr;
    return quad ? quad->material().get() : nullptr;
}

int WidthOf(const std::shared_ptr<engine::Texture>& texture) {
    return texture ? texture->width() : 0;
}

int HeightOf(const std::shared_ptr<engine::Texture>& texture) {
    return texture ? texture->height() : 0;
}

} // namespace

GSInitialized::GSInitialized(std::shared_ptr<Context> shared)
    : GameStatusBase(std::move(shared)), prefGroupEdge(PieceMaterials::kEdge) {
    numberX = context->piecesX;
    numberY = context->piecesY;
    cameraPos.clear();
    auto* root = engine::SceneObject::Find("Root");
    if (auto* background = engine::SceneObject::Find("Root/Background"))
        backgroundQuad = background->ref();
    illustrateQuad = ChildOf(root, 2);
    if (auto* cells = engine::SceneObject::Find("Root/Cells"))
        cellGroupRoot = cells->ref();
    ratio = ScreenRatio();
    if (auto* edges = engine::SceneObject::Find("Root/CellsEdges"))
        rootEdges = edges->ref();

    OnInitialized();
    SetData();
    CreateCellGroup();
    SetCellGroupPosition();
    context->cellGroups = cellGroups;
    IndexCells();
    if (Local::split_screen()) {
        SplitScreen();
        BoardCreateEdges();
        // The game page takes its region lists (hideCells2) from here as well.
        context->splitCellGroups = splitCellGroups;
        context->edgesCellGroups = edgesCellGroups;
    }
    RequestChange();
}

void GSInitialized::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    status.state = std::make_shared<GSOnStart>(std::move(shared));
}

float GSInitialized::ScreenRatio() {
    const engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
    return screen.x > 0 ? screen.y / screen.x : 0;
}

Int2 GSInitialized::PictureSize() const {
    return {WidthOf(context->sourceTexture), HeightOf(context->sourceTexture)};
}

void GSInitialized::OnInitialized() {
    const Int2 picture = PictureSize();
    cellSize = {numberX > 0 ? picture.x / numberX : 0, numberY > 0 ? picture.y / numberY : 0};
    PieceMaterials::CellMaterial().SetMainTexture(context->destinationTexture);
    // Shadows take their shape from the piece atlas's alpha (the same shape as the
    // silhouette atlas), which lets pieces and shadows share one draw.
    PieceMaterials::ShadowMaterial().SetMainTexture(context->destinationTexture);
    PieceMaterials::EdgeMaterial().SetMainTexture(context->blankTexture);
    if (auto* cells = cellGroupRoot.get())
        while (cells->transform().childCount() > 0)
            engine::SceneObject::DestroyImmediate(
                &cells->transform().GetChild(cells->transform().childCount() - 1).sceneObject());
    const engine::Vec3 size{static_cast<float>(picture.x), static_cast<float>(picture.y), 0};
    for (auto* quad : {backgroundQuad.get(), illustrateQuad.get()})
        if (quad)
            quad->transform().SetLocalScale(size);
    if (auto* illustration = MaterialOf(illustrateQuad.get()))
        illustration->SetMainTexture(context->sourceTexture);
}

void GSInitialized::SetData() {
    // The picture as chosen (its preview until the full picture has arrived) gives the
    // width; both are the same picture.
    const int w = context->texture ? WidthOf(context->texture) : WidthOf(context->sourceTexture);
    const int h = HeightOf(context->sourceTexture);
    const float width = static_cast<float>(w);
    context->cameraOrthographicSize = ratio * width * 0.5f;
    if (auto* camera = MainCamera()) {
        camera->SetOrthographicSize(context->cameraOrthographicSize);
        camera->transform().SetLocalPosition({0, ratio * -width * 0.5f / 9.0f, 0});
    }
    docked = static_cast<float>(std::min(cellSize.x, cellSize.y)) * 0.45f;
    context->dockValue = docked;
    if (auto backdrop = ChildOf(engine::SceneObject::Find("Root"), 0); backdrop) {
        backdrop->transform().SetLocalScale({5.0f * width, 5.0f * static_cast<float>(h), 0});
        if (auto* material = MaterialOf(backdrop.get()))
            material->SetMainTextureScale(
                {static_cast<float>(w / kBackdropTile) * 2.5f, static_cast<float>(h / kBackdropTile) * 2.5f});
    }
}

void GSInitialized::CreateCellGroup() {
    cellGroups.clear();
    auto* parent = cellGroupRoot.get();
    const Int2 picture = PictureSize();
    for (int py = 0; py < numberY; ++py)
        for (int px = 0; px < numberX; ++px) {
            auto object = engine::Resources::Instantiate(PieceMaterials::kCell,
                                                         parent ? &parent->transform() : nullptr);
            auto* group = object ? object->GetComponent<JigsawCellGroup>() : nullptr;
            if (!group)
                continue;
            object->transform().SetLocalScale({1, 1, 1});
            object->transform().SetLocalRotation(0);
            group->index = px + py * numberX;
            if (auto* cell = group->FirstCell())
                cell->SetCell({{px, py}, {numberX, numberY}, cellSize, picture}, group->index);
            cellGroups[group->index] = group->ref<JigsawCellGroup>();
        }
}

void GSInitialized::IndexCells() {
    auto& cells = context->cells;
    cells.assign(static_cast<std::size_t>(numberX * numberY), {});
    for (const auto& [index, group] : cellGroups)
        if (auto* g = group.get(); g && index >= 0 && static_cast<std::size_t>(index) < cells.size())
            if (auto* cell = g->FirstCell())
                cells[static_cast<std::size_t>(index)] = cell->ref<JigsawCell>();
}

void GSInitialized::SetCellGroupPosition() {
    for (const auto& [index, group] : cellGroups)
        if (auto* g = group.get())
            g->transform().SetLocalPosition(JigsawCellGroup::kParked);
}

void GSInitialized::SplitScreen() {
    SplitScreenLayout::Apply(*this);
}

void GSInitialized::BoardCreateEdges() {
    SplitScreenLayout::CreateEdges(*this);
}
