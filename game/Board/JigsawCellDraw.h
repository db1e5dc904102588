#pragma once
// A draw piece of the cut: one piece's quad, its tile of the mask atlas around the
// piece's cell, where the draw shader draws the piece's shape from the masks of its four
// sides. One per piece while the picture is cut; the cut camera renders them all side by
// side into the atlas, in one draw.

#include "Board/JigsawCellInfo.h"
#include "Board/JigsawCellJoint.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <optional>

class JigsawCellDraw : public engine::Component {
public:
    // The layer draw pieces are on: only the cut camera sees it.
    static constexpr int kLayer = 8;

    // Set on the template: the quad, on a child object that SetCell scales; this
    // object is the one positioned.
    engine::Ref<engine::QuadRenderer> meshRenderer;
    // None until the sides have been decided.
    std::optional<JigsawCellJoint> Joints;
    JigsawCellInfo Info;

    // Shows the window of the picture for `info`: a quad of two cells each way centred
    // on the piece, with its own copy of the material. Clears Joints.
    void SetCell(const JigsawCellInfo& info);
    void SetJoints(const JigsawCellJoint& joint);
    // Gives the material the shape and the tab-or-blank flag of each side ("_Shape1" ..
    // "_Shape4", "_Invert1" .. "_Invert4", top, right, bottom, left).
    void UpdataJoints();
};
