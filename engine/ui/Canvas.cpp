/*
 * Works out which pixels a canvas covers and turns its graphics into draw items. Geometry is asked
 * of the outermost enabled canvas: its camera or the screen gives the pixel rectangle, that and
 * the reference resolution give the scale, and both together give the size and the root matrix.
 * CollectDraws acts only on a root, walks its tree with CanvasWalker and gives each graphic the
 * same pixel-to-world matrix. Canvases join a shared registry when constructed and leave it when
 * destroyed.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

namespace {

// Never destroyed: canvases kept alive by other static objects may still leave it
// during shutdown.
std::vector<Canvas*>& registry() {
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

Canvas* EnabledCanvasOn(const SceneObject& object) {
    auto* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

// Target pixels (y up) -> the camera's world, through its viewport.
Mat4 PixelToWorld(const Camera& camera) {
    const Rect p = camera.pixelRect();
    // The mapping below divides by both sizes, so an empty viewport gets the identity instead.
    if (p.width <= 0 || p.height <= 0)
        return Mat4::Identity();
    const auto world = [&](float x, float y) {
        return camera.ViewportToWorld({(x - p.x) / p.width, (y - p.y) / p.height, 0});
    };
    // Three sampled points define the matrix: its columns are the world steps for one pixel right
    // and one pixel up, and the world position of pixel (0, 0). Pixel (x, y) thus lands at origin
    // + x * xAxis + y * yAxis.
    const Vec3 origin = world(0, 0);
    const Vec3 xAxis = world(1, 0) - origin;
    const Vec3 yAxis = world(0, 1) - origin;
    Mat4 m;
    m.at(0, 0) = xAxis.x;
    m.at(1, 0) = xAxis.y;
    m.at(2, 0) = xAxis.z;
    m.at(0, 1) = yAxis.x;
    m.at(1, 1) = yAxis.y;
    m.at(2, 1) = yAxis.z;
    m.at(0, 3) = origin.x;
    m.at(1, 3) = origin.y;
    m.at(2, 3) = origin.z;
    return m;
}

} // namespace

Canvas::Canvas() {
    registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return registry();
}

Vec2 Canvas::ScreenSize() {
    if (const auto* device = GraphicsDevice::Current())
        return {static_cast<float>(device->screenWidth()), static_cast<float>(device->screenHeight())};
    return Application::ScreenSize();
}

void Canvas::OnCreated() {
    RectTransform::Of(sceneObject());
}

Camera* Canvas::camera() const {
    return renderCamera.get();
}

void Canvas::SetCamera(Camera* value) {
    renderCamera = value ? value->ref<Camera>() : Ref<Camera>();
}

bool Canvas::IsRoot() const {
    // Disabled canvases above are passed over, so a canvas with nothing but disabled ones above it
    // counts as a root.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (EnabledCanvasOn(t->sceneObject()))
            return false;
    return true;
}

const Canvas& Canvas::root() const {
    const Canvas* top = this;
    // The climb goes on after a match, so the outermost enabled canvas wins, not the nearest.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* above = EnabledCanvasOn(t->sceneObject()))
            top = above;
    return *top;
}

Canvas& Canvas::root() {
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->root());
}

int Canvas::EffectiveSortOrder() const {
    // Without its own sorting, a nested canvas asks the nearest enabled canvas above, which may
    // ask further up. Under an overriding canvas of order 5 inside a root of order 0, the answer
    // is 5.
    if (ownSorting || IsRoot())
        return order;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* above = EnabledCanvasOn(t->sceneObject()))
            return above->EffectiveSortOrder();
    return order;
}

bool Canvas::drawsToScreen() const {
    const Camera* cam = root().camera();
    return !cam || !cam->targetTexture();
}

Rect Canvas::pixelRect() const {
    const Canvas& top = root();
    if (const Camera* cam = top.camera()) {
        const Rect viewport = cam->pixelRect();
        // A camera with an empty viewport falls through to the whole screen, as if there were no
        // camera.
        if (viewport.width > 0 && viewport.height > 0)
            return viewport;
    }
    const Vec2 screen = ScreenSize();
    return {0, 0, screen.x, screen.y};
}

float Canvas::scaleFactor() const {
    const Canvas& top = root();
    const Rect p = pixelRect();
    // Keeps zero and negative values out of the divisions and logarithms below; the fallback is
    // one pixel per unit.
    if (p.width <= 0 || p.height <= 0 || top.reference.x <= 0 || top.reference.y <= 0)
        return 1;
    // Blending the logarithms blends the ratios geometrically. For 2160 x 2340 pixels against 1080
    // x 2340 the ratios are 2 and 1: match 0 gives 2, match 1 gives 1, and match 0.5 gives the
    // square root of 2, about 1.41.
    const float byWidth = std::log2(p.width / top.reference.x);
    const float byHeight = std::log2(p.height / top.reference.y);
    const float m = Clamp(top.match, 0, 1);
    return std::exp2(byWidth * (1 - m) + byHeight * m);
}

Vec2 Canvas::size() const {
    const Rect p = pixelRect();
    const float scale = scaleFactor();
    return {p.width / scale, p.height / scale};
}

float Canvas::targetHeight() const {
    if (const Camera* cam = root().camera(); cam && cam->targetHeight() > 0)
        return static_cast<float>(cam->targetHeight());
    return ScreenSize().y;
}

Rect Canvas::LocalRect() const {
    const Vec2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

Mat4 Canvas::RootMatrix() const {
    // LocalRect is centred on zero, so it is scaled first and then moved to the centre of the
    // pixels. At scale 0.5, a viewport 1080 pixels wide from x 0 is 2160 units wide, and its left
    // edge goes to -1080 * 0.5 + 540 = 0.
    const Vec2 centre = pixelRect().Center();
    const float scale = scaleFactor();
    return Mat4::Translate({centre.x, centre.y, 0}) * Mat4::Scale({scale, scale, 1});
}

void Canvas::CollectDraws(const Camera& drawing, std::vector<DrawItem>& out) {
    // The walk from the root reaches nested canvases, so collecting them here as well would draw
    // their graphics twice.
    if (!IsRoot())
        return;
    if (const Camera* own = camera()) {
        if (own != &drawing)
            return;
    } else if (drawing.targetTexture()) {
        return;
    }
    const Mat4 pixelToWorld = PixelToWorld(drawing);
    CanvasWalker::Walk(*this, [&](Graphic& graphic, const GraphicPlace& place) {
        graphic.AddQuads(place, pixelToWorld, out);
    });
}

} // namespace engine::ui
