#pragma once
// A piece on the board: a quad showing the piece's tile of the mask atlas (its shape)
// over its part of the picture, with an optional drop-shadow quad behind it. Pieces
// never move on their own; their group moves them.

#include "Board/JigsawCellInfo.h"
#include "engine/core/Math.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class BoxCollider;
class Material;
} // namespace engine

class JigsawCell : public engine::Component {
public:
    // A placed or joined piece lights up briefly (the tint multiplies the picture).
    static constexpr engine::Color kMaskColor{1.35f, 1.35f, 1.3f, 1.0f};

    int index = 0;
    // The quad (a child object, carrying the collider the game states pick pieces by).
    engine::Ref<engine::QuadRenderer> meshRenderer;
    // The last recorded board position: the piece's local position plus its group's.
    engine::Vec3 currentPos;
    JigsawCellInfo Info;
    // Where the piece's centre belongs on the board (z = 0).
    engine::Vec3 rightPos;
    // The drop shadow, a child object; may be absent.
    engine::Ref<engine::SceneObject> shadowObj;

    // Makes this piece piece `n` of the cut `info` describes: its correct place, its
    // quad's size and its own copies of the quad's and the shadow's materials showing
    // its tile.
    void SetCell(const JigsawCellInfo& info, int n);
    void ShowShadow();
    void HideShadow();
    // The flash tint, and back to white.
    void ShowMask();
    void HideMask();
    // How far the piece is lifted (0 lying, 1 held): it shows larger about its group's
    // origin (`offset` from the piece, in the group's frame), and its shadow falls
    // further, darker and softer. `size` scales what it shows besides (1: board size).
    void Lift(float amount, float size, engine::Vec3 offset);
    // The rim's light and shade, on loose pieces only (a placed piece is part of the
    // picture).
    void SetBevel(bool on);
    // The sides that show the rim, the sum of kLeft..kBottom (kAllSides: a piece on its
    // own; a side joined to a piece of the same group shows none).
    static constexpr int kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kAllSides = 15;
    void SetBevelSides(int sides);

    // The collider on the quad, or null.
    engine::BoxCollider* collider() const;

    // The correct board position of piece `info` (integer arithmetic, each half
    // truncated).
    static engine::Vec3 RightPosition(const JigsawCellInfo& info);
    // Selects the piece's tile of an atlas laid out for the grid of `info`.
    static void SelectTile(engine::Material& material, const JigsawCellInfo& info);
    // Grid neighbours: the same column and rows one apart, or the same row and columns
    // one apart.
    static bool Neighbours(Int2 a, Int2 b) {
        return (a.x == b.x && (a.y - b.y == 1 || b.y - a.y == 1)) ||
               (a.y == b.y && (a.x - b.x == 1 || b.x - a.x == 1));
    }

private:
    void SetShadow(const JigsawCellInfo& info);
};
