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

// An item's quad in the view plane (cameras look straight down z).
struct Bounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Bounds BoundsOf(const DrawItem& item) {
    Bounds b;
    bool first = true;
    for (const Vec3 corner :
         {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{-0.5f, 0.5f, 0}, Vec3{0.5f, 0.5f, 0}}) {
        const Vec3 p = item.model.MultiplyPoint(corner);
        b.minX = first ? p.x : std::min(b.minX, p.x);
        b.maxX = first ? p.x : std::max(b.maxX, p.x);
        b.minY = first ? p.y : std::min(b.minY, p.y);
        b.maxY = first ? p.y : std::max(b.maxY, p.y);
        first = false;
    }
    return b;
}

// Touching counts: a pixel on a shared edge may take colour from both.
bool Intersect(const Bounds& a, const Bounds& b) {
    return a.maxX >= b.minX && b.maxX >= a.minX && a.maxY >= b.minY && b.maxY >= a.minY;
}

bool Overlaps(const DrawItem& item, const Rect& view) {
    return Intersect(BoundsOf(item), {view.x, view.y, view.x + view.width, view.y + view.height});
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

bool SameState(const DrawItem& a, const DrawItem& b) {
    const Shader& shader = *a.material->shader();
    return b.material->shader().get() == &shader && Material::SameDrawState(*a.material, *b.material, shader);
}

// Items whose quads another item's test may pass over before it must start a batch of
// its own: bounds the work per item on crowded screens.
constexpr int kPassLimit = 64;

std::vector<Bounds> bounds;    // of sorted[i], once boundsKnown[i]
std::vector<char> boundsKnown; // most items join the draw before them and never need theirs

const Bounds& BoundsAt(std::size_t i) {
    if (!boundsKnown[i]) {
        bounds[i] = BoundsOf(*sorted[i]);
        boundsKnown[i] = 1;
    }
    return bounds[i];
}

std::vector<std::vector<std::size_t>> batches; // indices into `sorted`, reused frame to frame
std::vector<const DrawItem*> batchItems;

// Draws `sorted` in as few calls as its order allows. An item joins the latest batch of
// its draw state when no item drawn after that batch overlaps it: moving it earlier then
// changes no pixel, and a screen of cards, labels and icons draws one call per texture
// instead of one per change of texture along the drawing order (each call costs the
// driver a copy of its draw state, and the CPU its set-up).
void DrawSorted(const Camera& camera, QuadBatch& batch) {
    const Mat4 viewProjection = camera.ViewProjection();
    bounds.resize(sorted.size());
    boundsKnown.assign(sorted.size(), 0);
    std::size_t count = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        std::size_t target = count;
        int passed = 0;
        for (std::size_t b = count; batching && b-- > 0;) {
            const auto& candidate = batches[b];
            if (SameState(*sorted[candidate.front()], *sorted[i])) {
                target = b;
                break;
            }
            const bool blocked = std::any_of(candidate.begin(), candidate.end(), [&](std::size_t other) {
                return ++passed > kPassLimit || Intersect(BoundsAt(other), BoundsAt(i));
            });
            if (blocked)
                break;
        }
        if (target == count) {
            if (batches.size() == count)
                batches.emplace_back();
            batches[count++].clear();
        }
        batches[target].push_back(i);
    }
    for (std::size_t b = 0; b < count; ++b) {
        batchItems.clear();
        for (const std::size_t i : batches[b])
            batchItems.push_back(sorted[i]);
        batch.Draw(*batchItems.front()->material->shader(), batchItems, viewProjection);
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
