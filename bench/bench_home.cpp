// The home page with a catalogue of 200 categories x 300 pictures, on a 1080 x 2340
// headless screen. Previews are downloaded from a development catalogue server in this
// process (a packaged sample picture, over loopback) and written to a fresh image cache,
// as a first run does. Every timed frame ends with glFinish, so the drawing is in it.
//
//   BM_HomeBuild        entering HOME up to and including the home page's first frame
//                       (drawn and finished):
//                       the "All" list and 200 category lists with their first pages, 201
//                       category tabs, the banners.
//   BM_PreviewFrames    the frames after entering HOME until the first page of 8 previews
//                       and the banners have downloaded, decoded and are shown: the slowest
//                       of them (worst_ms) against a plain home-page frame once all have
//                       arrived (plain_ms, median of 30); load_frames is how many frames
//                       the loading took. The *_cpu_ms figures are the same frames' main
//                       thread processor time, steadier than wall time on a loaded machine.
// Goals: the home page built in under 100 ms; no frame while previews load takes more
// than twice a plain home-page frame.

#include "BenchDevice.h"
#include "Frame/GameProcedure.h"
#include "Procedures/Game.h"
#include "Screens/HomeAutomation.h"
#include "Shared/Context.h"
#include "UI/UIManagement.h"
#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kCategories = 200;
constexpr int kPerCategory = 300;
constexpr float kFrame = 1.0f / 30.0f;

// The address of a packaged sample picture on a catalogue server that lives as long as
// the program.
std::string SamplePreviewUrl() {
    const auto path = engine::Assets::Find("catalogue/preview/p01peaks", {".jpg"});
    const auto root = std::filesystem::temp_directory_path() / "jigsaw-bench-home-server";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "img");
    const auto bytes = path ? engine::File::ReadBytes(*path) : std::nullopt;
    const std::string_view catalogue = R"({"banners":[],"groups":[]})";
    if (!bytes || !engine::File::WriteBytes(root / "img/preview.jpg", *bytes) ||
        !engine::File::WriteBytes(
            root / "catalogue.json",
            {reinterpret_cast<const std::uint8_t*>(catalogue.data()), catalogue.size()}))
        std::abort();
    static tools::CatalogueServer server(tools::CatalogueServerOptions{.root = root, .token = "t"});
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "no catalogue server: %s\n", error.c_str());
        std::abort();
    }
    return server.url() + "/img/preview.jpg";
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
    // As the windowed game does: transfers advance without holding the frame up.
    engine::Engine::AddHook(engine::FramePhase::Input, [] {
        engine::Input::BeginFrame();
        engine::Http::Poll(0);
    });
    engine::Engine::AddHook(engine::FramePhase::Render, [] { engine::Renderer::RenderFrame(); });
    UIManagement::Instance().Initialize();
    GameProcedure::Instance().current().SetContext(context);
}

void FinishedFrame() {
    engine::Engine::RunFrame(kFrame);
    BenchDevice().Finish();
}

// The main thread's own processor time, in milliseconds: on a loaded machine it shows
// the work a frame does on the main thread, where wall time mostly shows the waiting.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FrameCost {
    double wallMs = 0;
    double cpuMs = 0;
};

FrameCost FrameMs() {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMs();
    FinishedFrame();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuMs() - cpu};
}

void BM_HomeBuild(benchmark::State& state) {
    const auto catalogue = Catalogue();
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(std::make_shared<Context>(*catalogue));
        state.ResumeTiming();
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::HOME);
        FinishedFrame();
    }
    Game::Reset();
}
BENCHMARK(BM_HomeBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// Whether the library's shown cards and the banners all show their pictures.
bool AllShown() {
    const auto home = HomeAutomation::Home();
    const auto& library = home["library"];
    if (library["previews"].size() < 8)
        return false;
    for (const auto* list : {&library["previews"], &library["banners"]})
        for (const auto& entry : *list)
            if (!entry.value("loaded", false))
                return false;
    return true;
}

void BM_PreviewFrames(benchmark::State& state) {
    const auto catalogue = Catalogue();
    double worst = 0, worstCpu = 0;
    double plain = 0, plainCpu = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(std::make_shared<Context>(*catalogue));
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::HOME);
        FinishedFrame();
        state.ResumeTiming();
        int taken = 0;
        // Bounded: a loading that never ends shows as 2000 frames.
        for (; taken < 2000; ++taken) {
            const FrameCost cost = FrameMs();
            worst = std::max(worst, cost.wallMs);
            worstCpu = std::max(worstCpu, cost.cpuMs);
            state.PauseTiming();
            const bool done = AllShown();
            state.ResumeTiming();
            if (done)
                break;
        }
        frames = std::max(frames, taken + 1);
        state.PauseTiming();
        std::vector<double> settled, settledCpu;
        for (int i = 0; i < 30; ++i) {
            const FrameCost cost = FrameMs();
            settled.push_back(cost.wallMs);
            settledCpu.push_back(cost.cpuMs);
        }
        std::sort(settled.begin(), settled.end());
        std::sort(settledCpu.begin(), settledCpu.end());
        plain = settled[settled.size() / 2];
        plainCpu = settledCpu[settledCpu.size() / 2];
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["plain_ms"] = plain;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["plain_cpu_ms"] = plainCpu;
    state.counters["load_frames"] = frames;
    Game::Reset();
}
BENCHMARK(BM_PreviewFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
