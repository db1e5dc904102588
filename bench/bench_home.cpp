// The home page with a catalogue of 200 categories x 300 pictures, on a 1080 x 2340
// headless screen. Previews are read from a packaged sample picture (a file:/// address,
// so no server is needed) and written to a fresh image cache, as a first run does.
//
//   BM_HomeBuild        entering HOME up to and including the home page's first frame
//                       (drawn):
//                       the "All" list and 200 category lists with their first pages, 201
//                       category tabs, the banners.
//   BM_PreviewFrames    the 40 frames after entering HOME while the first page of 8
//                       previews downloads, decodes and is shown: the slowest of them
//                       (worst_ms) against a plain home-page frame once all have arrived
//                       (plain_ms).
// Goals: the home page built in under 100 ms; no frame while previews load takes more
// than twice a plain home-page frame.

#include "BenchDevice.h"
#include "Frame/GameProcedure.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "UI/UIManagement.h"
#include "engine/core/Assets.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCategories = 200;
constexpr int kPerCategory = 300;
constexpr float kFrame = 1.0f / 30.0f;

std::string SamplePreviewUrl() {
    const auto path = engine::Assets::Find("catalogue/preview/p01peaks", {".jpg"});
    if (!path)
        std::abort();
    return "file://" + std::filesystem::absolute(*path).string();
}

// The catalogue as the resource check leaves it in the context.
std::shared_ptr<Context> Catalogue() {
    static const std::string url = SamplePreviewUrl();
    auto context = std::make_shared<Context>();
    for (int g = 0; g < kCategories; ++g) {
        Group group;
        group.id = g + 1;
        group.name = "Category " + std::to_string(g + 1);
        group.sort_num = g;
        auto& pictures = context->group2Pictures[group.id];
        for (int p = 0; p < kPerCategory; ++p) {
            Picture picture;
            picture.group_id = group.id;
            picture.uniqid = std::string("g").append(std::to_string(g)).append("p").append(std::to_string(p));
            picture.name = "Picture " + std::to_string(p);
            picture.icon = url;
            picture.number = p % 40;
            group.group2picture.push_back(picture.uniqid);
            context->id2picture.insert_or_assign(picture.uniqid, picture);
            pictures.push_back(picture);
        }
        context->id2group.insert_or_assign(group.id, group);
    }
    for (int b = 0; b < 3; ++b) {
        JigsawBanner banner;
        banner.relation_id = "g0p" + std::to_string(b);
        banner.banner = url;
        banner.type = 1;
        context->topBanners.banner.push_back(banner);
    }
    return context;
}

void Prepare(const std::shared_ptr<Context>& context) {
    BenchDevice(1080, 2340);
    Game::Reset();
    const auto data = std::filesystem::temp_directory_path() / "jigsaw-bench-home";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "textures/preview");
    std::filesystem::create_directories(data / "textures/banner");
    engine::Application::SetPersistentDataPath(data);
    engine::Preferences::Close();
    if (!engine::Preferences::Open(data))
        std::abort();
    Game::Register();
    engine::Engine::AddHook(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
    engine::Engine::AddHook(engine::FramePhase::Render, [] { engine::Renderer::RenderFrame(); });
    UIManagement::Instance().Initialize();
    GameProcedure::Instance().current().SetContext(context);
}

double FrameMs() {
    const auto start = std::chrono::steady_clock::now();
    engine::Engine::RunFrame(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_HomeBuild(benchmark::State& state) {
    const auto catalogue = Catalogue();
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(std::make_shared<Context>(*catalogue));
        state.ResumeTiming();
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::HOME);
        engine::Engine::RunFrame(kFrame);
    }
    Game::Reset();
}
BENCHMARK(BM_HomeBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PreviewFrames(benchmark::State& state) {
    const auto catalogue = Catalogue();
    double worst = 0;
    double plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(std::make_shared<Context>(*catalogue));
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::HOME);
        engine::Engine::RunFrame(kFrame);
        state.ResumeTiming();
        for (int i = 0; i < 40; ++i)
            worst = std::max(worst, FrameMs());
        state.PauseTiming();
        std::vector<double> settled;
        for (int i = 0; i < 30; ++i)
            settled.push_back(FrameMs());
        std::sort(settled.begin(), settled.end());
        plain = settled[settled.size() / 2];
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["plain_ms"] = plain;
    Game::Reset();
}
BENCHMARK(BM_PreviewFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
