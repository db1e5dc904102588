/*
 * Resizes a picture by drawing it on a quad that exactly fills an off-screen target. Scale settles
 * the chain of sizes and feeds each step's result into the next; Pass does one step with a camera
 * and a quad of its own, both destroyed before it returns. The source's texels are only read.
 */
#include "Board/TextureScaler.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace {

// Seen only by the scaler's own camera, which exists for one render.
constexpr int kScaleLayer = 31;

} // namespace

std::shared_ptr<engine::Texture> TextureScaler::Scale(const std::shared_ptr<engine::Texture>& source,
                                                      int width, int height) {
    if (!source || !engine::GraphicsDevice::Current())
        return nullptr;
    // At least 1 each way: with a width of 0 the loop below would never end, since (1 + 1) / 2
    // stays 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A bilinear pass at the same size samples every texel at its centre: it would only
    // copy the picture.
    if (source->width() == width && source->height() == height)
        return source;
    auto current = source;
    // An axis stops at its target while the other goes on halving: 1000 x 300 to 200 x 200 runs
    // through 500 x 200 and 250 x 200.
    while (current->width() > 2 * width || current->height() > 2 * height)
        current = Pass(current, std::max(width, (current->width() + 1) / 2),
                       std::max(height, (current->height() + 1) / 2));
    return Pass(current, width, height);
}

std::shared_ptr<engine::Texture> TextureScaler::Pass(const std::shared_ptr<engine::Texture>& source,
                                                     int width, int height) {
    auto cameraObject = engine::SceneObject::Create("TextureScalerCamera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetEnabled(false);
    camera.SetCullingMask(1u << kScaleLayer);
    // Half the height makes one unit one target pixel, so the quad scaled to width x height covers
    // the target edge to edge.
    camera.SetOrthographicSize(static_cast<float>(height) / 2);
    camera.SetBackgroundColor({0, 0, 0, 0});
    auto quad = engine::SceneObject::Create("TextureScalerQuad");
    quad->SetLayer(kScaleLayer);
    quad->transform().SetLocalScale({static_cast<float>(width), static_cast<float>(height), 1});
    auto material = engine::Material::Create("Quad");
    // Alpha is written as sampled, not blended with the clear colour.
    material->SetBlend(engine::BlendMode::Replace);
    material->SetMainTexture(source);
    quad->AddComponent<engine::QuadRenderer>(material);

    auto target = engine::RenderTarget::Create(width, height);
    camera.SetTargetTexture(target);
    engine::Renderer::Render(camera);
    camera.SetTargetTexture(nullptr);
    // Destroyed objects wait for the frame's end: the source is let go now.
    material->SetMainTexture(nullptr);
    engine::SceneObject::DestroyImmediate(quad.get());
    engine::SceneObject::DestroyImmediate(cameraObject.get());
    auto scaled = target->texture();
    scaled->SetWrap(engine::TextureWrap::Repeat);
    return scaled;
}
