/*
 * Sizes a quad to two cells each way, points its copied material at the matching window of the
 * picture, then passes it the shapes of the four sides once SetJoints has stored them.
 */
#include "Board/JigsawCellDraw.h"

#include "Board/JointMask.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

void JigsawCellDraw::SetCell(const JigsawCellInfo& info) {
    // Stored before the quad check, so the cell and the cleared joints hold even without a quad.
    Info = info;
    Joints.reset();
    auto* quad = meshRenderer.get();
    if (!quad)
        return;
    const int cw = info.cellSize.x, ch = info.cellSize.y;
    const float w = static_cast<float>(info.textureSize.x), h = static_cast<float>(info.textureSize.y);
    const float nx = static_cast<float>(info.number.x), ny = static_cast<float>(info.number.y);
    const float px = static_cast<float>(info.pos.x), py = static_cast<float>(info.pos.y);
    quad->transform().SetLocalScale({2.0f * static_cast<float>(cw), 2.0f * static_cast<float>(ch), 1});
    engine::Material& material = quad->CopyMaterial();
    material.SetMainTextureScale({2.0f * static_cast<float>(cw) / w, 2.0f * static_cast<float>(ch) / h});
    // Half a cell left of and below the cell. The vertical offset is negative: the
    // picture repeats, so -(py + 1) / ny addresses the row 1 - (py + 1) / ny does.
    material.SetMainTextureOffset({px / nx - 0.5f / nx, -(py + 1.0f) / ny - 0.5f / ny});
}

void JigsawCellDraw::SetJoints(const JigsawCellJoint& joint) {
    Joints = joint;
}

void JigsawCellDraw::UpdataJoints() {
    auto* quad = meshRenderer.get();
    if (!quad || !quad->material() || !Joints)
        return;
    engine::Material& material = *quad->material();
    for (int i = 1; i <= 4; ++i) {
        const auto side = static_cast<std::size_t>(i - 1);
        // Shader names count from 1, the arrays from 0. The clamp keeps an out-of-range shape on
        // an existing mask.
        const int shape = std::clamp(Joints->joints[side], 0, JointMask::kShapes - 1);
        material.SetFloat("_Shape" + std::to_string(i), static_cast<float>(shape));
        material.SetFloat("_Invert" + std::to_string(i), Joints->inverts[side] ? 1.0f : 0.0f);
    }
}
