// Frame time of the board's workload on the headless renderer: N alpha-blended 100 px
// quads at 1080 x 2340, each with its own copy of a material on one shared atlas (as
// the pieces are), drawn batched (instanced) and one by one. Also the cost of getting
// a rendered atlas back: read to the CPU versus copied on the GPU.

#include "BenchDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

using namespace engine;

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 2340;

GraphicsDevice& Device() {
    return BenchDevice(kScreenWidth, kScreenHeight);
}

std::shared_ptr<Texture> SoftAtlas() {
    Image image(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128,
                            static_cast<std::uint8_t>((x ^ y) & 0xFF)});
    return Texture::FromImage(image);
}

void BuildBoard(int quads) {
    Engine::Reset();
    auto cameraObject = SceneObject::Create("Camera");
    cameraObject->AddComponent<Camera>().SetOrthographicSize(kScreenHeight / 2.0f);
    auto shared = Material::Create("Quad");
    shared->SetMainTexture(SoftAtlas());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-kScreenWidth / 2.0f, kScreenWidth / 2.0f);
    std::uniform_real_distribution<float> y(-kScreenHeight / 2.0f, kScreenHeight / 2.0f);
    for (int i = 0; i < quads; ++i) {
        auto piece = SceneObject::Create("Piece");
        piece->transform().SetLocalPosition({x(random), y(random), -1.0f - static_cast<float>(i % 50)});
        piece->transform().SetLocalScale({100, 100, 1});
        Material& own = piece->AddComponent<QuadRenderer>(shared).CopyMaterial();
        own.SetMainTextureScale({0.25f, 0.25f});
        own.SetMainTextureOffset({static_cast<float>(i % 4) * 0.25f, static_cast<float>(i / 4 % 4) * 0.25f});
    }
}

void RenderQuads(benchmark::State& state, bool batched) {
    GraphicsDevice& device = Device();
    BuildBoard(static_cast<int>(state.range(0)));
    Renderer::SetBatching(batched);
    for (auto _ : state) {
        Renderer::RenderFrame();
        device.Finish();
    }
    state.counters["draw_calls"] = Renderer::lastStats().drawCalls;
    state.counters["quads"] = Renderer::lastStats().quads;
    Renderer::SetBatching(true);
    Engine::Reset();
}

void BM_RenderQuadsBatched(benchmark::State& state) {
    RenderQuads(state, true);
}
void BM_RenderQuadsOneByOne(benchmark::State& state) {
    RenderQuads(state, false);
}

// A 2W x 2H atlas of a 2048 x 1536 picture.
void AtlasReadBack(benchmark::State& state, bool onGpu) {
    Device();
    const auto target = RenderTarget::Create(4096, 3072);
    for (auto _ : state) {
        if (onGpu) {
            auto copy = target->CopyToNewTexture(TextureFormat::RGBA8);
            Device().Finish();
            benchmark::DoNotOptimize(copy);
        } else {
            // Read to the CPU and upload again: the round trip a naive capture makes.
            auto texture = Texture::FromImage(target->ReadPixels());
            Device().Finish();
            benchmark::DoNotOptimize(texture);
        }
    }
}

void BM_AtlasCopyOnGpu(benchmark::State& state) {
    AtlasReadBack(state, true);
}
void BM_AtlasReadAndUpload(benchmark::State& state) {
    AtlasReadBack(state, false);
}

} // namespace

BENCHMARK(BM_RenderQuadsBatched)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderQuadsOneByOne)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasCopyOnGpu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasReadAndUpload)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
