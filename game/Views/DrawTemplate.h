#pragma once
// The draw piece template "Draw": an object with a JigsawCellDraw, on the draw layer,
// whose child carries the quad. Every instance starts on the template's shared material
// (the draw shader, colour and alpha written as they are) and gets the four joint
// masks. Both live as long as the graphics device they were made for.

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>
#include <vector>

class DrawTemplate {
public:
    static constexpr std::string_view kPath = "Draw";

    static void Register();
    // The shared material of the template, made on first use for the live device.
    static const std::shared_ptr<engine::Material>& SharedMaterial();
    // The flat mask, then the three tab masks.
    static const std::vector<std::shared_ptr<engine::Texture>>& JointMasks();
};
