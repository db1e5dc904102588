#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderable.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

RenderStats stats;
bool batching = true;
std::vector<DrawItem> items;
std::vector<const DrawItem*> sorted;

bool Overlaps(const DrawItem& item, const Rect& view) {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const Vec3 corner :
         {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{-0.5f, 0.5f, 0}, Vec3{0.5f, 0.5f, 0}}) {
        const Vec3 p = item.model.MultiplyPoint(corner);
        minX = first ? p.x : std::min(minX, p.x);
        maxX = first ? p.x : std::max(maxX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    return maxX >= view.x && minX <= view.x + view.width && maxY >= view.y && minY <= view.y + view.height;
}

bool DrawnBefore(const DrawItem* a, const DrawItem* b) {
    if (a->sortingOrder != b->sortingOrder)
        return a->sortingOrder < b->sortingOrder;
    if (a->depth != b->depth)
        return a->depth > b->depth;
    return a->sequence < b->sequence;
}

void CollectVisible(const Camera& camera) {
    items.clear();
    const auto& renderables = Renderable::All();
    // By index: a renderable may add others while collecting without breaking the walk.
    for (std::size_t i = 0; i < renderables.size(); ++i) {
        Renderable* renderable = renderables[i];
        if (renderable->IsDestroyed() || !renderable->isActiveAndEnabled() ||
            !camera.Sees(renderable->sceneObject().layer()))
            continue;
        renderable->CollectDraws(camera, items);
    }
    const Rect view = camera.WorldBounds();
    sorted.clear();
    for (const DrawItem& item : items)
        if (item.material && item.material->shader() && Overlaps(item, view))
            sorted.push_back(&item);
    std::sort(sorted.begin(), sorted.end(), DrawnBefore);
}

void DrawSorted(const Camera& camera, QuadBatch& batch) {
    const Mat4 viewProjection = camera.ViewProjection();
    std::size_t start = 0;
    while (start < sorted.size()) {
        const Material& material = *sorted[start]->material;
        const Shader& shader = *material.shader();
        std::size_t end = start + 1;
        while (batching && end < sorted.size() && sorted[end]->material->shader().get() == &shader &&
               Material::SameDrawState(material, *sorted[end]->material, shader))
            ++end;
        batch.Draw(shader, std::span(sorted).subspan(start, end - start), viewProjection);
        start = end;
    }
}

void RenderCamera(GraphicsDevice& device, Camera& camera) {
    const unsigned framebuffer =
        camera.targetTexture() ? camera.targetTexture()->framebuffer() : device.screenFramebuffer();
    const Rect pixels = camera.pixelRect();
    const auto x = static_cast<GLint>(std::lround(pixels.x)), y = static_cast<GLint>(std::lround(pixels.y));
    const auto w = static_cast<GLsizei>(std::lround(pixels.x + pixels.width)) - x;
    const auto h = static_cast<GLsizei>(std::lround(pixels.y + pixels.height)) - y;
    if (w <= 0 || h <= 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    if (camera.clearFlags() == CameraClearFlags::Color) {
        const Color c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    CollectVisible(camera);
    QuadBatch& batch = device.quads();
    const int callsBefore = batch.drawCalls();
    DrawSorted(camera, batch);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++stats.cameras;
    stats.quads += static_cast<int>(sorted.size());
    stats.drawCalls += batch.drawCalls() - callsBefore;
    // The items point at materials owned by the scene: do not keep them past the frame.
    sorted.clear();
    items.clear();
}

// Draws the active cameras in order of depth: those drawing into the screen when
// `screen`, those with a target texture when `offscreen`.
void RenderCameras(GraphicsDevice& device, bool screen, bool offscreen) {
    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::All())
        if (!camera->IsDestroyed() && camera->isActiveAndEnabled())
            cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth() != b->depth() ? a->depth() < b->depth() : a->creationOrder() < b->creationOrder();
    });
    if (cameras.empty() && screen) {
        // Nothing looks at the scene: show black rather than a stale frame.
        glBindFramebuffer(GL_FRAMEBUFFER, device.screenFramebuffer());
        glViewport(0, 0, device.screenWidth(), device.screenHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    for (Camera* camera : cameras)
        if (!camera->IsDestroyed() && (camera->targetTexture() ? offscreen : screen))
            RenderCamera(device, *camera);
}

// The screen was left undrawn by the last frame (see GraphicsDevice::SetScreenEvery).
bool screenBehind = false;

} // namespace

void Renderer::RenderFrame() {
    stats = {};
    auto* device = GraphicsDevice::Current();
    if (!device)
        return;
    const bool screen = device->screenDue();
    RenderCameras(*device, screen, true);
    screenBehind = !screen;
}

void Renderer::Render(Camera& camera) {
    auto* device = GraphicsDevice::Current();
    if (!device || camera.IsDestroyed())
        return;
    RenderCamera(*device, camera);
}

namespace {

// The screen as the scene stands: drawn now when the last frame skipped it, or when
// frames go straight into the window (whose back buffer a swap left undefined).
GraphicsDevice* ScreenToRead() {
    auto* device = GraphicsDevice::Current();
    if (!device)
        return nullptr;
    if (screenBehind || device->drawsIntoWindow()) {
        RenderCameras(*device, true, false);
        screenBehind = false;
    }
    return device;
}

} // namespace

Image Renderer::ReadScreen() {
    const GraphicsDevice* device = ScreenToRead();
    if (!device)
        return Image();
    Image image(device->screenWidth(), device->screenHeight());
    if (!device->ReadScreenRows(0, image.height(), image.pixels()))
        return Image();
    return image;
}

bool Renderer::Screenshot(const std::filesystem::path& path) {
    const GraphicsDevice* device = ScreenToRead();
    if (!device) {
        Log::Warning("screenshot: no graphics device");
        return false;
    }
    // Read and encoded a band of rows at a time: no copy of the whole screen.
    return Png::Save(
        device->screenWidth(), device->screenHeight(),
        [device](int top, int rows, std::span<std::uint8_t> pixels) {
            return device->ReadScreenRows(top, rows, pixels);
        },
        path);
}

const RenderStats& Renderer::lastStats() {
    return stats;
}

void Renderer::SetBatching(bool enabled) {
    batching = enabled;
}

} // namespace engine
