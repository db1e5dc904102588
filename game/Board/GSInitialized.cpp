#include "Board/GSInitialized.h"

#include "Board/BoardScene.h"
#include "Board/GSOnStart.h"
#include "Board/GameAds.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Board/PieceMaterials.h"
#include "Board/SplitScreenLayout.h"
#include "Board/TextureScaler.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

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

// The backdrop (five times the board each way, the board in its middle fifth) is drawn
// as four strips round the board instead of one quad under it: on a fill-bound device
// every pixel then takes one backdrop or board write, not two. The strips reach a little
// under the board's area, which split-screen play shrinks. The backdrop keeps its
// collider (a press beside the board pans the camera); each strip shows the part of the
// pattern the whole quad showed there, and so does the board's area, a shade darker.
void FrameTheBoard(engine::SceneObject& backdrop, engine::SceneObject* area) {
    auto* whole = backdrop.GetComponent<engine::QuadRenderer>();
    if (!whole || !whole->material())
        return;
    whole->SetEnabled(false);
    struct Strip {
        engine::Vec2 from, to; // in the backdrop's own -0.5..0.5
    };
    constexpr float kBoard = 0.09f;
    constexpr Strip kStrips[] = {{{-0.5f, kBoard}, {0.5f, 0.5f}},
                                 {{-0.5f, -0.5f}, {0.5f, -kBoard}},
                                 {{-0.5f, -kBoard}, {-kBoard, kBoard}},
                                 {{kBoard, -kBoard}, {0.5f, kBoard}}};
    const engine::Vec2 scale = whole->material()->mainTextureScale();
    const engine::Vec2 offset = whole->material()->mainTextureOffset();
    for (std::size_t i = 0; i < std::size(kStrips); ++i) {
        const Strip& strip = kStrips[i];
        const std::string name = "Strip" + std::to_string(i);
        engine::Transform* found = backdrop.transform().Find(name);
        engine::SceneObject* object = found ? &found->sceneObject() : nullptr;
        if (!object) {
            auto made = engine::SceneObject::Create(name, &backdrop.transform());
            made->AddComponent<engine::QuadRenderer>();
            object = made.get();
        }
        const engine::Vec2 size = strip.to - strip.from;
        object->transform().SetLocalPosition(
            {(strip.from.x + strip.to.x) / 2, (strip.from.y + strip.to.y) / 2, 0});
        object->transform().SetLocalScale({size.x, size.y, 1});
        // A fresh copy of the backdrop's material each time: it may have a new pattern.
        auto* quad = object->GetComponent<engine::QuadRenderer>();
        quad->SetMaterial(whole->material());
        engine::Material& own = quad->CopyMaterial();
        own.SetMainTextureScale({size.x * scale.x, size.y * scale.y});
        own.SetMainTextureOffset(
            {(strip.from.x + 0.5f) * scale.x + offset.x, (strip.from.y + 0.5f) * scale.y + offset.y});
    }
    if (auto* board = MaterialOf(area))
        board->SetTextureScale(BoardScene::kClothProperty, {0.2f * scale.x, 0.2f * scale.y});
    if (auto* board = MaterialOf(area))
        board->SetTextureOffset(BoardScene::kClothProperty,
                                {0.4f * scale.x + offset.x, 0.4f * scale.y + offset.y});
}

// The picture's ghost on the board's area: the picture at most this many texels long,
// magnified it blurs softly.
constexpr int kGhostTexels = 256;

std::shared_ptr<engine::Texture> GhostOf(const std::shared_ptr<engine::Texture>& picture) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return nullptr;
    const float fit =
        static_cast<float>(kGhostTexels) / static_cast<float>(std::max(picture->width(), picture->height()));
    if (fit >= 1)
        return picture;
    return TextureScaler::Scale(picture, std::max(1, static_cast<int>(std::lround(picture->width() * fit))),
                                std::max(1, static_cast<int>(std::lround(picture->height() * fit))));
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

float GSInitialized::BannerShare() {
    const float height = engine::ui::Canvas::ScreenSize().y;
    return height > 0 ? GameAds::BannerPixels() / height : 0.0f;
}

GSInitialized::CameraFrame GSInitialized::BoardFrame(float w, float h, float screenRatio, float banner,
                                                     UnsafeShares unsafe) {
    // The page (and its tray) sits above the banner, and both above the gesture bar; the
    // top buttons sit below the display cut-out.
    const float bandTop = kBandTop + unsafe.top;
    const float bandBottom = kBandBottom - std::clamp(banner, 0.0f, 0.5f) - unsafe.bottom;
    const float size = screenRatio * w * 0.5f;
    const CameraFrame wide{size, -size / 9.0f};
    // Screen fractions (from the top) of the board's upper and lower edges.
    const float view = 2.0f * size;
    const auto from = [&](const CameraFrame& frame, float edgeY) {
        return 0.5f - (edgeY - frame.y) / (2.0f * frame.size);
    };
    if (view <= 0 || (from(wide, h * 0.5f) >= bandTop && from(wide, -h * 0.5f) <= bandBottom))
        return wide;
    // The band holds the board's height with a small margin, centred in it.
    const float band = bandBottom - bandTop;
    const float tall = h / (band * 0.96f) * 0.5f;
    const float centre = (bandTop + bandBottom) * 0.5f;
    return {tall, (centre - 0.5f) * 2.0f * tall};
}

Int2 GSInitialized::PictureSize() const {
    return {WidthOf(context->sourceTexture), HeightOf(context->sourceTexture)};
}

void GSInitialized::OnInitialized() {
    const Int2 picture = PictureSize();
    cellSize = {numberX > 0 ? picture.x / numberX : 0, numberY > 0 ? picture.y / numberY : 0};
    // Pieces and shadows read the same piece picture, which lets them share one draw.
    for (auto* material : {&PieceMaterials::CellMaterial(), &PieceMaterials::ShadowMaterial()})
        material->SetMainTexture(context->destinationTexture);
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
    if (auto* area = MaterialOf(backgroundQuad.get()))
        area->SetMainTexture(GhostOf(context->sourceTexture));
}

void GSInitialized::SetData() {
    // The picture as chosen (its preview until the full picture has arrived) gives the
    // width; both are the same picture.
    const int w = context->texture ? WidthOf(context->texture) : WidthOf(context->sourceTexture);
    const int h = HeightOf(context->sourceTexture);
    const float width = static_cast<float>(w);
    const CameraFrame frame = BoardFrame(width, static_cast<float>(h), ratio, BannerShare(), Unsafe());
    context->cameraOrthographicSize = frame.size;
    if (auto* camera = MainCamera()) {
        camera->SetOrthographicSize(frame.size);
        camera->transform().SetLocalPosition({0, frame.y, 0});
    }
    docked = static_cast<float>(std::min(cellSize.x, cellSize.y)) * 0.45f;
    context->dockValue = docked;
    if (auto backdrop = ChildOf(engine::SceneObject::Find("Root"), 0); backdrop) {
        backdrop->transform().SetLocalScale({5.0f * width, 5.0f * static_cast<float>(h), 0});
        if (auto* material = MaterialOf(backdrop.get()))
            material->SetMainTextureScale(
                {static_cast<float>(w / kBackdropTile) * 2.5f, static_cast<float>(h / kBackdropTile) * 2.5f});
        FrameTheBoard(*backdrop, backgroundQuad.get());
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
