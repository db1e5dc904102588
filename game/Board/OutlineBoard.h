#pragma once
// The outline pieces of split-screen play, drawn into the board's area. Each outline
// piece finds its rim from nine reads of the mask atlas and the tiles overlap four
// times over, which made a split-screen frame several times as slow as a full-screen
// one. The outlines only change when a region starts, so they are drawn once then, over
// the board's area as it shows (cloth and ghost), into a texture of the picture's size
// that a plain quad in the area's place then shows (BoardScene::kBakedArea, the area's
// own quad off); the pieces themselves stay hidden.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <map>

class JigsawCell;

class OutlineBoard {
public:
    // The layer the outline pieces are drawn on while they are baked.
    static constexpr int kBakeLayer = 9;

    // Draws the board's area and over it the live outline pieces (those not about to be
    // destroyed) into a texture of the area (one texel a board unit), shows it in the
    // area's place instead of the area and hides the pieces. A later bake draws the area
    // again as it is.
    static void Bake(engine::SceneObject& boardArea, const std::map<int, engine::Ref<JigsawCell>>& outlines);
};
