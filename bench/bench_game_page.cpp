// The game page with the largest tray: a 1200-piece board (40 x 30 of a 1600 x 1200
// picture) in full-screen play under the real page, on a 1080 x 2340 headless screen.
//
//   BM_TrayFill      the fill when play starts: 1200 shuffled items made from the item
//                    template, each showing its piece and shadow.
//   BM_TrayFrame     one whole frame with the full tray (the strip scrolled to the middle),
//                    and, alternating with it, the same frame with the tray emptied.
//   BM_TrayRelayout  the first item leaves the layout and the other 1199 close up (each
//                    gets a slide), then it comes back and they make room again: two
//                    re-layouts of the whole tray.
// Goals: the fill well under a second; the full tray adds under 2 ms to a frame (items
// outside the strip cost only their culling); both re-layouts together under 2 ms, a
// small part of a 33 ms frame even when the whole tray moves.

#include "BenchDevice.h"
#include "Board/GPGame.h"
#include "Board/UIGamePage.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/ThreadMgr.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIManagement.h"
#include "Views/CellTemplates.h"
#include "Views/GamePageTemplate.h"
#include "Views/GameScene.h"
#include "engine/platform/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 30;
constexpr float kFrame = 1.0f / 30.0f;

engine::GraphicsDevice& Device() {
    return BenchDevice(1080, 2340);
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        engine::Engine::RunFrame(kFrame);
}

// A fresh game of 1200 pieces in full-screen play, its tray filled.
UIGamePage& StartGame() {
    Device();
    Game::Reset();
    engine::Engine::AddHook(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
    // Frames draw, as the application's do.
    engine::Engine::AddHook(engine::FramePhase::Render, [] { engine::Renderer::RenderFrame(); });
    UIManagement::Instance().Initialize();
    CellTemplates::Register();
    GamePageTemplate::Register();
    GameScene::Build();
    Local::split_screen(false);
    PlayerSingle::RemoveHistoryData("bench-page");
    auto context = std::make_shared<Context>();
    context->piecesX = kColumns;
    context->piecesY = kRows;
    context->currentImgID = "bench-page";
    context->sourceTexture = context->texture = engine::Texture::Create(1600, 1200);
    context->destinationTexture = engine::Texture::Create(1600, 1200);
    context->blankTexture = context->destinationTexture;
    GameProcedure::Instance().current().SetContext(context);
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::GAME);
    RunFrames(3);
    auto* page = UIManagement::Instance().GetScript<UIGamePage>(DIALOG_TYPE::GAME);
    if (!page || page->TrayItems().size() != kColumns * kRows)
        std::abort();
    return *page;
}

void ClearTray(UIGamePage& page) {
    for (UIDragItem* item : page.TrayItems())
        engine::SceneObject::DestroyImmediate(&item->sceneObject());
    UIGamePage::dragItems.clear();
}

void BM_TrayFill(benchmark::State& state) {
    UIGamePage& page = StartGame();
    for (auto _ : state) {
        state.PauseTiming();
        ClearTray(page);
        state.ResumeTiming();
        EventMgr::Instance().Dispatch<>(EVENT_ID::UPDATE_DRAG_ITEM);
    }
    state.counters["items"] = static_cast<double>(page.TrayItems().size());
}
BENCHMARK(BM_TrayFill)->Unit(benchmark::kMillisecond);

void BM_TrayFrame(benchmark::State& state) {
    UIGamePage& page = StartGame();
    if (state.range(0) == 0)
        ClearTray(page);
    else
        page.scrollRect->SetHorizontalNormalizedPosition(0.5f);
    RunFrames(10);
    Device().Finish();
    for (auto _ : state) {
        engine::Engine::RunFrame(kFrame);
        Device().Finish(); // the frame's drawing done, not only queued
    }
    state.SetLabel(state.range(0) ? "full tray" : "empty tray");
}
BENCHMARK(BM_TrayFrame)->Arg(1)->Arg(0)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_TrayRelayout(benchmark::State& state) {
    StartGame();
    auto& events = EventMgr::Instance();
    for (auto _ : state) {
        const UIGamePage::ItemRef first = UIGamePage::dragItems.front();
        events.Dispatch<UIGamePage::ItemRef>(EVENT_ID::UPDATE_EXIT_SCROLLVIEW, first);
        events.Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
        first->index = 0;
        events.Dispatch<UIGamePage::ItemRef>(EVENT_ID::UPDATE_ENTER_SCROLLVIEW, first);
        events.Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
        state.PauseTiming();
        engine::TweenManager::KillAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrayRelayout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scenes go before the statics they use do.
    Game::Reset();
    return 0;
}
