// Cutting a picture into pieces: all seven grids of a 1600 x 1200 and a 4000 x 3000
// picture, on the headless renderer.
//
// The picture is handed over as the game hands it: already at whole cells of the grid.
// Each iteration measures, back to back, the floor and the cut, so both meet the same
// machine load:
//   floor - a plain fill of the piece picture: one render of one plain quad covering a
//           fresh W x H target of the cut's format (RGBA8), the target's texture kept as
//           the result (as the cut keeps its own);
//   cut   - UIExchangePage::Set: draw pieces, sides, the one-pass capture. Cuts of the
//           same size one after another draw into the last cut's target again, as games
//           of the same size do; the peak memory figure is the first cut in a process.
// Counters: floor_ms, ratio (cut / floor, means), ratio_best (fastest cut / fastest
// floor), readback_ratio against the floor plus reading the target to the CPU, and
// draws (instanced draws of the cut's render).
// Memory: the peak resident growth of one cut (peak_MB, measured in a fresh process of
// this program: --cut-memory W H GRID), plus the picture, over the piece picture plus the
// picture (mem_ratio).
//
// With BENCH_CUT_ATLAS_DIR set, the piece picture of the 70-piece cut of each picture is
// written there as PNG (the large one at half size).

#include "BenchDevice.h"
#include "Board/TextureScaler.h"
#include "Board/UIExchangePage.h"
#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "Views/DrawTemplate.h"
#include "Views/TransitionScene.h"
#include "engine/core/Assets.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Grid {
    int nx, ny;
};
constexpr Grid kGrids[] = {{6, 4}, {7, 5}, {10, 7}, {14, 10}, {20, 14}, {30, 21}, {40, 30}};

using Clock = std::chrono::steady_clock;

engine::GraphicsDevice& Device() {
    return BenchDevice(64, 64);
}

// A photograph from the sample catalogue at the given size.
std::shared_ptr<engine::Texture> Photo(int width, int height) {
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Texture>> made;
    auto& photo = made[{width, height}];
    if (!photo) {
        const auto path = engine::Assets::Find("catalogue/full/p01peaks", {".jpg"});
        const auto image = path ? engine::Image::Load(*path) : std::nullopt;
        if (!image)
            std::abort();
        photo = TextureScaler::Scale(engine::Texture::FromImage(*image), width, height);
    }
    return photo;
}

// The photograph as the game hands it to the cut: at whole cells of the grid (a
// downloaded picture that needs no shrinking is uploaded that way, straight from its
// decoded rows), so the cut makes no copy of it.
std::shared_ptr<engine::Texture> CutPhoto(int width, int height, Grid grid) {
    const auto photo = Photo(width, height);
    const Int2 whole = UIExchangePage::WholeCells({width, height}, {grid.nx, grid.ny});
    if (whole == Int2{width, height})
        return photo;
    const Int2 origin = UIExchangePage::WholeCellsOrigin({width, height}, {grid.nx, grid.ny});
    auto region = photo->Region(origin.x, height - whole.y - origin.y, whole.x, whole.y);
    if (!region)
        std::abort();
    return region;
}

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::char_traits<char>::length(field));
    return 0;
}

// Restarts the resident high-water mark at the current resident size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Lets the driver drop what it still holds of the last large target (the last
// framebuffer drawn into, the staging copy of the last read-back), so resident memory
// is what is live.
void Settle() {
    auto cameraObject = engine::SceneObject::Create("SettleCamera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetEnabled(false);
    camera.SetCullingMask(0);
    const auto tiny = engine::RenderTarget::Create(1, 1);
    camera.SetTargetTexture(tiny);
    engine::Renderer::Render(camera);
    camera.SetTargetTexture(nullptr);
    benchmark::DoNotOptimize(tiny->ReadFloats());
    engine::SceneObject::DestroyImmediate(cameraObject.get());
    Device().Finish();
}

// The floor: one plain full-target quad into a new W x H piece picture; optionally read
// back to the CPU.
double Floor(const std::shared_ptr<engine::Texture>& picture, bool readBack) {
    const int w = picture->width(), h = picture->height();
    auto cameraObject = engine::SceneObject::Create("FloorCamera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetEnabled(false);
    camera.SetCullingMask(1u << 30);
    camera.SetOrthographicSize(0.5f * static_cast<float>(h));
    camera.SetClearFlags(engine::CameraClearFlags::Nothing); // the quad covers every pixel
    auto quad = engine::SceneObject::Create("FloorQuad");
    quad->SetLayer(30);
    quad->transform().SetLocalScale({static_cast<float>(w), static_cast<float>(h), 1});
    auto material = engine::Material::Create("Quad");
    material->SetBlend(engine::BlendMode::Replace);
    quad->AddComponent<engine::QuadRenderer>(material);

    Settle();
    const auto start = Clock::now();
    auto target = engine::RenderTarget::Create(w, h, engine::TextureFormat::RGBA8);
    camera.SetTargetTexture(target);
    engine::Renderer::Render(camera);
    camera.SetTargetTexture(nullptr);
    if (readBack)
        benchmark::DoNotOptimize(target->ReadPixels());
    const std::shared_ptr<engine::Texture> result = target->texture();
    benchmark::DoNotOptimize(result);
    Device().Finish();
    const double elapsed = Milliseconds(Clock::now() - start);
    engine::SceneObject::DestroyImmediate(quad.get());
    engine::SceneObject::DestroyImmediate(cameraObject.get());
    return elapsed;
}

void SaveAtlas(const Context& context, int width) {
    const char* folder = std::getenv("BENCH_CUT_ATLAS_DIR");
    if (!folder || !context.destinationTexture)
        return;
    auto atlas = context.destinationTexture;
    if (atlas->width() > 4000)
        atlas = TextureScaler::Scale(atlas, atlas->width() / 2, atlas->height() / 2);
    engine::Png::Save(atlas->ReadBack(), std::string(folder) + "/atlas_" + std::to_string(width) + ".png");
}

// A transition scene with a cut page, on a fresh context.
struct CutScene {
    std::shared_ptr<Context> context = std::make_shared<Context>();
    UIExchangePage* page = nullptr;

    CutScene() {
        engine::Engine::Reset();
        DrawTemplate::Register();
        TransitionScene::Build();
        GameProcedure::Instance().current().SetContext(context);
        page = &engine::SceneObject::Create("UIExchange")->AddComponent<UIExchangePage>();
    }
    // What the next cut replaces first thing: the last cut's piece picture, and (a frame
    // would free them) its destroyed draw pieces.
    void Clear() {
        context->destinationTexture.reset();
        context->blankTexture.reset();
        page->destinationTexture.reset();
        page->blankTexture.reset();
        engine::SceneObject::ProcessPendingDestroys();
    }
};

// Peak resident growth of one cut in a process that has made nothing else big: the
// driver frees some textures only when later work runs, so in a long run the growth
// seen in one cut mixes in what earlier cuts left.
long CutPeakKilobytes(int w, int h, Grid grid) {
    Device();
    CutScene scene;
    const auto picture = CutPhoto(w, h, grid);
    Settle();
    const long baseline = StatusKilobytes("VmRSS:");
    ResetPeak();
    scene.page->Set(grid.nx, grid.ny, picture);
    Device().Finish();
    return StatusKilobytes("VmHWM:") - baseline;
}

// The whole process's peak in the last MeasuredPeakKilobytes run.
long processPeakKilobytes = -1;

// Runs CutPeakKilobytes in a new process of this program.
long MeasuredPeakKilobytes(int w, int h, int grid) {
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --cut-memory " +
                                std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(grid);
    std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
    long kilobytes = -1;
    if (!child || std::fscanf(child.get(), "%ld %ld", &kilobytes, &processPeakKilobytes) != 2)
        return -1;
    return kilobytes;
}

void BM_Cut(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Grid grid = kGrids[state.range(2)];
    Device();
    CutScene scene;
    const auto picture = CutPhoto(w, h, grid);
    scene.page->Set(grid.nx, grid.ny, picture); // warm-up: shaders and masks

    double cutTotal = 0, floorTotal = 0, readBackTotal = 0;
    double cutBest = 1e30, floorBest = 1e30;
    int draws = 0;
    for (auto _ : state) {
        scene.Clear();
        const double floor = Floor(picture, false);
        readBackTotal += Floor(picture, true);
        Settle();
        const int drawsBefore = engine::Renderer::lastStats().drawCalls;
        const auto start = Clock::now();
        scene.page->Set(grid.nx, grid.ny, picture);
        Device().Finish();
        const double cut = Milliseconds(Clock::now() - start);
        draws = engine::Renderer::lastStats().drawCalls - drawsBefore;
        state.SetIterationTime(cut / 1000);
        cutTotal += cut;
        floorTotal += floor;
        cutBest = std::min(cutBest, cut);
        floorBest = std::min(floorBest, floor);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double pictureBytes = 4.0 * w * h, atlasBytes = 4.0 * w * h;
    const double peakBytes =
        static_cast<double>(MeasuredPeakKilobytes(w, h, static_cast<int>(state.range(2)))) * 1024;
    state.counters["pieces"] = grid.nx * grid.ny;
    state.counters["draws"] = draws; // instanced draws of the capture
    state.counters["floor_ms"] = floorTotal / iterations;
    state.counters["ratio"] = cutTotal / floorTotal;
    state.counters["ratio_best"] = cutBest / floorBest;
    state.counters["readback_ratio"] = cutTotal / readBackTotal;
    state.counters["peak_MB"] = peakBytes / (1024 * 1024);
    state.counters["process_peak_MB"] = static_cast<double>(processPeakKilobytes) / 1024;
    state.counters["mem_ratio"] = (peakBytes + pictureBytes) / (atlasBytes + pictureBytes);
    if (grid.nx == 10)
        SaveAtlas(*scene.context, w);
    engine::Engine::Reset();
}

void Grids(benchmark::internal::Benchmark* bench) {
    for (const auto& [w, h] : {std::pair{1600, 1200}, std::pair{4000, 3000}})
        for (int g = 0; g < static_cast<int>(std::size(kGrids)); ++g)
            bench->Args({w, h, g});
}

} // namespace

BENCHMARK(BM_Cut)->Apply(Grids)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    // Large blocks always come from (and go back to) the system, so resident memory
    // follows what is allocated and the floor and the cut both start from fresh pages.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (argc == 5 && std::string_view(argv[1]) == "--cut-memory") {
        const long kilobytes =
            CutPeakKilobytes(std::atoi(argv[2]), std::atoi(argv[3]), kGrids[std::atoi(argv[4])]);
        // The growth of the cut, then the whole process's peak (device, picture and cut).
        std::printf("%ld %ld\n", kilobytes, StatusKilobytes("VmHWM:"));
        engine::Engine::Reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
