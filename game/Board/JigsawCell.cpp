/*
 * Places and draws one puzzle piece. SetCell derives the correct position from the grid and gives
 * the quad and its shadow materials of their own; the later calls for lift, rim and tint change
 * those materials, so SetCell has to come first. Lift alters only the child quads and never the
 * piece's own transform, which play reads. Quad and shadow may each be absent, and the methods
 * then skip that part.
 */
#include "Board/JigsawCell.h"

#include "Board/JigsawCellGroup.h"
#include "Board/PieceMaterials.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace {

// The shadow's offset from its piece, lying and held (board units, down and right).
float ShadowReach(const JigsawCellInfo& info, float lift) {
    // The division is between integers: a side of 150 gives 1 + 1 = 2 units lying, and 2 + 0.07 *
    // 150 = 12.5 fully held.
    const int side = std::min(info.cellSize.x, info.cellSize.y);
    return static_cast<float>(side / 100 + 1) + lift * 0.07f * static_cast<float>(side);
}

} // namespace

// The board is centred on the origin and rows run downwards. With cells of 100 x 100 in a 4 x 3
// grid, piece (0, 0) lies at x = 0 - 200 + 50 = -150 and y = 150 - 0 - 50 = 100. Keep the separate
// integer halves: merging them could shift pieces by a unit for odd sizes.
engine::Vec3 JigsawCell::RightPosition(const JigsawCellInfo& info) {
    const int cw = info.cellSize.x, ch = info.cellSize.y;
    const int x = cw * info.pos.x - (cw * info.number.x) / 2 + cw / 2;
    const int y = (ch * info.number.y) / 2 - ch * info.pos.y - ch / 2;
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

// Texture rows count from the bottom and piece rows from the top, so v is flipped: with four rows,
// row 0 starts at 0.75 and row 3 at 0.
void JigsawCell::SelectTile(engine::Material& material, const JigsawCellInfo& info) {
    const float nx = static_cast<float>(info.number.x), ny = static_cast<float>(info.number.y);
    const float px = static_cast<float>(info.pos.x), py = static_cast<float>(info.pos.y);
    // Every grid, the 40 x 30 one included, reads its piece's own tile: the atlas lays
    // all grids out alike, so a row shift for the largest grid would show a quarter of
    // the neighbouring tile at the top and bottom rows.
    const float v = 1.0f - (py + 1.0f) / ny;
    material.SetMainTextureScale({1.0f / nx, 1.0f / ny});
    material.SetMainTextureOffset({px / nx, v});
}

void JigsawCell::SetCell(const JigsawCellInfo& info, int n) {
    index = n;
    Info = info;
    rightPos = RightPosition(info);
    const int cw = info.cellSize.x, ch = info.cellSize.y;
    if (auto* quad = meshRenderer.get()) {
        // The quad is twice the cell in each direction, so it reaches half a cell past every edge
        // and overlaps its neighbours.
        quad->transform().SetLocalScale({2.0f * cw, 2.0f * ch, 1});
        engine::Material& material = quad->CopyMaterial();
        SelectTile(material, info);
        material.SetFloat("_Side", static_cast<float>(std::min(cw, ch)) / 90000.0f * 0.5f);
        material.SetFloat(PieceMaterials::kBevelProperty, kAllSides);
    }
    SetShadow(info);
}

// Sizes the shadow like the quad and gives it the same tile, so that it has the piece's outline.
// It starts hidden until ShowShadow.
void JigsawCell::SetShadow(const JigsawCellInfo& info) {
    auto* shadow = shadowObj.get();
    if (!shadow)
        return;
    const int cw = info.cellSize.x, ch = info.cellSize.y;
    const float k = ShadowReach(info, 0);
    shadow->transform().SetLocalPosition({k, -k, 0.01f});
    shadow->transform().SetLocalScale({2.0f * cw, 2.0f * ch, 1});
    if (auto* quad = shadow->GetComponent<engine::QuadRenderer>())
        SelectTile(quad->CopyMaterial(), info);
    shadow->SetActive(false);
}

void JigsawCell::Lift(float amount, float size, engine::Vec3 offset) {
    // The visuals grow about the group's origin, `offset` from this piece (in the
    // group's frame); the piece itself, where the play logic reads it, stays put.
    const float grow = (1 + (JigsawCellGroup::kLiftScale - 1) * amount) * size - 1;
    const float turn = transform().localRotation() * 3.14159265f / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    // The offset is in the group's frame but the quad moves in the piece's, so the piece's own
    // turn is undone: at 90 degrees (100, 0) becomes (0, -100) before scaling.
    const engine::Vec3 shift{grow * (c * offset.x + s * offset.y), grow * (c * offset.y - s * offset.x), 0};
    // With grow at 0 this is the size SetCell gave, so Lift with amount 0 and size 1 restores the
    // resting look.
    const engine::Vec3 shown{2.0f * static_cast<float>(Info.cellSize.x) * (1 + grow),
                             2.0f * static_cast<float>(Info.cellSize.y) * (1 + grow), 1};
    if (auto* quad = meshRenderer.get()) {
        quad->transform().SetLocalPosition(shift);
        quad->transform().SetLocalScale(shown);
    }
    auto* shadow = shadowObj.get();
    if (!shadow)
        return;
    const float k = ShadowReach(Info, amount);
    shadow->transform().SetLocalPosition({shift.x + k, shift.y - k, 0.01f});
    shadow->transform().SetLocalScale(shown);
    if (auto* quad = shadow->GetComponent<engine::QuadRenderer>(); quad && quad->material()) {
        quad->material()->SetFloat(PieceMaterials::kShadowProperty, 1 + amount);
        // Starts from the constant colour each time, so repeated calls during a lift do not add
        // up.
        engine::Color tint = PieceMaterials::kShadowColor;
        tint.a += 0.12f * amount;
        quad->material()->SetColor(tint);
    }
}

void JigsawCell::SetBevel(bool on) {
    SetBevelSides(on ? kAllSides : 0);
}

// The sides are added as bits: a rim on the left and top only is 1 + 4 = 5, and 0 removes it.
void JigsawCell::SetBevelSides(int sides) {
    if (auto* quad = meshRenderer.get(); quad && quad->material())
        quad->material()->SetFloat(PieceMaterials::kBevelProperty, static_cast<float>(sides));
}

void JigsawCell::ShowShadow() {
    if (auto* shadow = shadowObj.get())
        shadow->SetActive(true);
}

void JigsawCell::HideShadow() {
    if (auto* shadow = shadowObj.get())
        shadow->SetActive(false);
}

void JigsawCell::ShowMask() {
    if (auto* quad = meshRenderer.get(); quad && quad->material())
        quad->material()->SetColor(kMaskColor);
}

// The tint multiplies the picture, so white shows it unchanged.
void JigsawCell::HideMask() {
    if (auto* quad = meshRenderer.get(); quad && quad->material())
        quad->material()->SetColor(engine::Color{1, 1, 1, 1});
}

// The collider sits on the quad's object and not on the piece's, so it is looked up through the
// quad.
engine::BoxCollider* JigsawCell::collider() const {
    auto* quad = meshRenderer.get();
    return quad ? quad->sceneObject().GetComponent<engine::BoxCollider>() : nullptr;
}
