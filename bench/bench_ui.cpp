// The UI's cost per frame on the game's heaviest screen shape: a tray (a masked
// horizontal scroll view) of N rounded piece items over a page with a few labels, on the
// headless renderer at 1080 x 2340. Measured: a whole drawn frame of the UI camera, the
// canvas walk alone (layout and quad collection, no GL), and one pointer hit test.

#include "BenchDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 2340;

GraphicsDevice& Device() {
    return BenchDevice(kScreenWidth, kScreenHeight);
}

// Both anchors get the same point, so the rectangle does not stretch with its parent and the size
// delta is its full size; the position is an offset from that point.
ui::RectTransform& Place(Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = ui::RectTransform::Of(*SceneObject::Create("Element", &parent));
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Non-owning pointers into the scene, usable only until the next Engine::Reset.
struct Screen {
    Camera* camera = nullptr;
    ui::Canvas* canvas = nullptr;
};

// Resetting first gives each run an empty scene, so the item count is the only thing that varies
// between runs.
Screen BuildTrayScreen(int items) {
    Engine::Reset();
    Screen screen;
    auto cameraObject = SceneObject::Create("UICamera");
    screen.camera = &cameraObject->AddComponent<Camera>();
    screen.canvas = &SceneObject::Create("UIRoot")->AddComponent<ui::Canvas>();
    screen.canvas->SetCamera(screen.camera);
    Transform& root = screen.canvas->transform();
    for (int i = 0; i < 6; ++i) {
        // The six labels step down from 200 to 950 units below the top edge.
        auto& label = Place(root, {0.5f, 1}, {0, -200.0f - 150.0f * static_cast<float>(i)}, {900, 100});
        label.sceneObject().AddComponent<ui::Text>().SetText("Label " + std::to_string(i));
    }
    auto& tray = Place(root, {0.5f, 0}, {0, 200}, {1080, 300});
    tray.sceneObject().AddComponent<ui::Image>().SetShape(30, {0, 0, 0, 0.4f}, {0, -8}, 16);
    tray.sceneObject().AddComponent<ui::RectMask>();
    auto& view = tray.sceneObject().AddComponent<ui::ScrollView>();
    view.SetVertical(false);
    // The strip grows with the item count: 24 items make it 7200 units wide in a 1080 unit tray,
    // so most items lie outside the mask.
    auto& content = Place(tray.transform(), {0, 0.5f}, {0, 0}, {300.0f * static_cast<float>(items), 300});
    // With pivot and anchor both at the left middle, a zero position puts the strip's left edge on
    // the tray's left edge.
    content.SetPivot({0, 0.5f});
    content.SetAnchoredPosition({0, 0});
    view.SetContent(&content);
    for (int i = 0; i < items; ++i) {
        // A pitch of 300 with 280 wide items leaves a gap of 20 between neighbours.
        auto& item =
            Place(content.transform(), {0, 0.5f}, {300.0f * static_cast<float>(i) + 150, 0}, {280, 280});
        item.sceneObject().AddComponent<ui::Image>().SetShape(24);
    }
    return screen;
}

void BM_UiFrame(benchmark::State& state) {
    GraphicsDevice& device = Device();
    BuildTrayScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Renderer::RenderFrame();
        // Waits for the GPU, so that the drawing counts in this iteration and does not pile up
        // into later ones.
        device.Finish();
    }
    state.counters["quads"] = Renderer::lastStats().quads;
    state.counters["draw_calls"] = Renderer::lastStats().drawCalls;
    Engine::Reset();
}

void BM_UiCanvasWalk(benchmark::State& state) {
    Device();
    const Screen screen = BuildTrayScreen(static_cast<int>(state.range(0)));
    std::vector<DrawItem> items;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so after the first walk the timing is not
        // dominated by growing the list.
        items.clear();
        screen.canvas->CollectDraws(*screen.camera, items);
        benchmark::DoNotOptimize(items.data());
    }
    // Holds the last walk's items only, since each iteration clears the list first.
    state.counters["quads"] = static_cast<double>(items.size());
    Engine::Reset();
}

void BM_UiHitTest(benchmark::State& state) {
    Device();
    BuildTrayScreen(static_cast<int>(state.range(0)));
    // The tree is built once outside the loop, so only the search is timed; DoNotOptimize keeps
    // its unused result from being discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::EventSystem::HitTest({540, 2140}));
    Engine::Reset();
}

} // namespace

BENCHMARK(BM_UiFrame)->Arg(24)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiCanvasWalk)->Arg(24)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiHitTest)->Arg(24)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
