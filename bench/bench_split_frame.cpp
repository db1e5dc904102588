// One frame of a fresh game in full-screen and in split-screen mode, at 280 (20 x 14) and
// 1200 (40 x 30) pieces of a 1600 x 1200 picture, on a 1080 x 2340 headless screen: the
// engine's updates and the render, measured after the opening camera flight has landed.
// Each iteration plays both modes of the same grid one after the other, so both see the
// same load on a shared machine.
//
//   full_ms, split_ms   the mean frame time of each mode
//   split_per_full      their ratio; goal: at most 1.2
//   *_quads, split_draws  what the last frame of each drew
//   *_update_ms  of the last iteration's mean frame, the engine's frame before the render
//   *_start_slowest_ms  the slowest frame of the games' starts (in split-screen play the
//                       frame that bakes the region's outlines), not part of the means

#include "BenchBoard.h"
#include "BenchDevice.h"
#include "Board/GPGame.h"
#include "Procedures/Game.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIBase.h"
#include "UI/UIPath.h"
#include "Views/CellTemplates.h"
#include "Views/GameScene.h"
#include "engine/image/Image.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kSettleFrames = 90; // the camera's flight to the first region
constexpr int kMeasuredFrames = 60;
const std::string kPicture = "bench-split";

engine::GraphicsDevice& Device() {
    return BenchDevice(1080, 2340);
}

struct Atlases {
    std::shared_ptr<engine::Texture> picture, pieces, silhouettes;
};

using Ms = std::chrono::duration<double, std::milli>;

// A fresh game of the grid in the given mode, played and drawn as the game does up to its
// first frames of play, each frame finished on the GPU, so that nothing of the set-up (the
// split outlines' bake at the region's start) is left queued for the measured frames.
// Gives the slowest of those frames in milliseconds.
double StartGame(int columns, int rows, bool split, const Atlases& atlases) {
    EnterBenchGame(split, kPicture, columns, rows, atlases.picture, atlases.pieces, atlases.silhouettes);
    double slowest = 0;
    for (int i = 0; i < kSettleFrames; ++i) {
        const auto started = std::chrono::steady_clock::now();
        engine::Engine::RunFrame(kFrame);
        engine::Renderer::RenderFrame();
        Device().Finish();
        slowest = std::max(slowest, Ms(std::chrono::steady_clock::now() - started).count());
    }
    return slowest;
}

struct Drawn {
    int quads = 0, draws = 0;
    double updateMs = 0; // of the mean frame, the engine's frame without the render
};

// Mean milliseconds of a frame: the engine's frame and the render, finished on the GPU.
double MeasureFrames(Drawn& drawn) {
    double total = 0, update = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto started = std::chrono::steady_clock::now();
        engine::Engine::RunFrame(kFrame);
        Device().Finish();
        const auto updated = std::chrono::steady_clock::now();
        engine::Renderer::RenderFrame();
        Device().Finish();
        const auto finished = std::chrono::steady_clock::now();
        update += Ms(updated - started).count();
        total += Ms(finished - started).count();
    }
    drawn = {engine::Renderer::lastStats().quads, engine::Renderer::lastStats().drawCalls,
             update / kMeasuredFrames};
    return total / kMeasuredFrames;
}

void BM_SplitAgainstFullFrame(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    Device();
    const BenchStore store;
    // As the cut leaves them: one piece picture for the pieces and the outlines.
    const auto pieces = BenchPiecePicture(kWidth, kHeight, columns, rows);
    const Atlases atlases{engine::Texture::Create(kWidth, kHeight), pieces, pieces};
    double fullTotal = 0, splitTotal = 0, fullSlowest = 0, splitSlowest = 0;
    Drawn fullDrawn, splitDrawn;
    for (auto _ : state) {
        fullSlowest = std::max(fullSlowest, StartGame(columns, rows, false, atlases));
        const double full = MeasureFrames(fullDrawn);
        splitSlowest = std::max(splitSlowest, StartGame(columns, rows, true, atlases));
        const double split = MeasureFrames(splitDrawn);
        fullTotal += full;
        splitTotal += split;
        state.SetIterationTime(split / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["full_ms"] = fullTotal / n;
    state.counters["split_ms"] = splitTotal / n;
    state.counters["split_per_full"] = splitTotal / fullTotal;
    state.counters["full_quads"] = fullDrawn.quads;
    state.counters["split_quads"] = splitDrawn.quads;
    state.counters["split_draws"] = splitDrawn.draws;
    state.counters["full_update_ms"] = fullDrawn.updateMs;
    state.counters["split_update_ms"] = splitDrawn.updateMs;
    state.counters["full_start_slowest_ms"] = fullSlowest;
    state.counters["split_start_slowest_ms"] = splitSlowest;
    engine::Engine::Reset();
}

} // namespace

BENCHMARK(BM_SplitAgainstFullFrame)
    ->Args({20, 14})
    ->Args({40, 30})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
