#pragma once
// A draw piece of the cut: one piece's quad, showing the window of the picture around
// the piece's cell through the draw shader, which masks the piece's outline from the
// masks of its four sides. One per piece while the picture is cut; the cut camera
// renders them all side by side into the atlases.

#include "Board/JigsawCellInfo.h"
#include "Board/JigsawCellJoint.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <optional>
#include <vector>

class JigsawCellDraw : public engine::Component {
public:
    // The layer draw pieces are on: only the cut camera sees it.
    static constexpr int kLayer = 8;

    // Set on the template: the mask of a flat side, then those of the three tab shapes
    // (a side's shape indexes this list).
    std::vector<std::shared_ptr<engine::Texture>> jointMasks;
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
    // Gives the material the mask and the tab-or-blank flag of each side ("_Side1" ..
    // "_Side4", "_Invert1" .. "_Invert4", top, right, bottom, left), and orders the
    // quad's drawing by its masks so that pieces sharing them are drawn together.
    void UpdataJoints();

private:
    static constexpr std::size_t kShapes = 4;
};
