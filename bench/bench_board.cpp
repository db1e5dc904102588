// The full-screen board at its largest: 1200 pieces (40 x 30 of a 1600 x 1200 picture),
// every one loose on the board with its shadow showing, lying, and one of them held, on
// a 1080 x 2340 headless screen.
//
//   BM_BoardFrame         one frame of the game: input (a group being dragged), the play
//                         state's handlers, the engine's updates and the render; and,
//                         alternating with it, the floor: the same 2400 quads as one
//                         instanced draw of one material, with no game logic, in the
//                         plain quad shader (one lookup a fragment, in the piece
//                         picture, over the whole quad), and the shader floor: the same
//                         again in the pieces' own shader and texture.
//   BM_BoardWorstRelease  the release of a 600-piece group whose only fitting neighbour
//                         is the last candidate: the full link scan, the link and the
//                         saving of every moved piece, on a real preferences file.
//   BM_BoardDrop          one drop at 40 x 30 where nothing links: a single piece let go
//                         on a board of 1200 loose, stacked pieces, its save included
//                         (on a real preferences file, and with the store in memory; on
//                         the file the commit runs on the store's writer thread after the
//                         drop, commit_after_us); and BM_BoardDropSearch, the same drop's
//                         link search alone.
//   BM_EngineFrame        the engine's part of that frame alone, without the render: the
//                         input, the fixed steps, the updates, routines, tweens and late
//                         updates of the 1200-piece board with a group in hand
//                         (range(0) 1) or at rest (0).
// Goals: frame < 1.5 x floor; release < one frame; drop well under 45 us.

#include "BenchBoard.h"
#include "BenchDevice.h"
#include "Board/GPGame.h"
#include "Board/GSOnPlaying.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Board/LinkSearch.h"
#include "Board/PieceMaterials.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/ThreadMgr.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIBase.h"
#include "UI/UIPath.h"
#include "Views/CellTemplates.h"
#include "Views/GameScene.h"
#include "engine/image/Image.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 30;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr float kFrame = 1.0f / 30.0f;
const std::string kPicture = "bench-board";
using GroupRef = engine::Ref<JigsawCellGroup>;

engine::GraphicsDevice& Device() {
    return BenchDevice(1080, 2340);
}

// A picture-like picture: soft colours.
std::shared_ptr<engine::Texture> Picture() {
    engine::Image image(kWidth, kHeight);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / image.width()),
                            static_cast<std::uint8_t>(y * 255 / image.height()), 140, 255});
    return engine::Texture::FromImage(image);
}

// As the cut leaves them: the picture, and one piece picture for the pieces and the
// outlines.
struct Textures {
    std::shared_ptr<engine::Texture> picture, pieces;
};

const Textures& SharedTextures() {
    static const Textures textures{Picture(), BenchPiecePicture(kWidth, kHeight, kColumns, kRows)};
    return textures;
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        engine::Engine::RunFrame(kFrame);
}

// A fresh game scene with the 1200-piece board in full-screen play.
std::shared_ptr<Context> StartBoard() {
    Device();
    const Textures& textures = SharedTextures();
    auto context =
        EnterBenchGame(false, kPicture, kColumns, kRows, textures.picture, textures.pieces, textures.pieces);
    RunFrames(3);
    return context;
}

GSOnPlaying& Playing() {
    return *dynamic_cast<GSOnPlaying*>(GPGame::gameStatus->state.get());
}

// Where a loose piece lies: spread over the board, each a little off its place.
engine::Vec3 LoosePlace(int index) {
    const float x = static_cast<float>(index % kColumns) / kColumns * kWidth * 0.9f - kWidth * 0.45f + 17;
    const float y = static_cast<float>(index / kColumns) / kRows * kHeight * 0.9f - kHeight * 0.45f + 13;
    return {x, y, -5};
}

// Every group on the board, picked up once (so stacked and showing its shadow) and put
// down again: lying, as loose pieces lie, with the sharp shadow of a lying piece.
void ScatterAll(const Context& context) {
    GSOnPlaying& playing = Playing();
    for (const auto& [index, group] : context.cellGroups) {
        group->transform().SetLocalPosition(LoosePlace(index));
        group->UpdateCellPos();
        playing.curGroup = group;
        playing.SortGroupsUp();
        group->SetLift(0);
    }
    playing.curGroup.reset();
}

// The floor: copies of the board's 2400 quads (place, size, tile, tint) under one inactive
// root, on their own layer, drawn with the plain quad shader as one instanced draw by a
// camera of their own that sees only that layer.
struct Floor {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Camera> camera;
};

Floor BuildFloor(const Context& context, const engine::Camera& board, bool pieceShader) {
    const int kFloorLayer = pieceShader ? 10 : 8;
    Floor floor;
    auto cameraObject = engine::SceneObject::Create("FloorCamera");
    cameraObject->transform().SetLocalPosition(board.transform().position());
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetOrthographicSize(board.orthographicSize());
    camera.SetCullingMask(1u << kFloorLayer);
    camera.SetEnabled(false);
    floor.camera = camera.ref<engine::Camera>();
    auto material = engine::Material::Create(pieceShader ? "Piece" : "Quad");
    material->SetMainTexture(SharedTextures().pieces);
    auto root = engine::SceneObject::Create("Floor");
    for (const auto& [index, group] : context.cellGroups) {
        const JigsawCell& cell = *group->FirstCell();
        for (const engine::QuadRenderer* source :
             {cell.meshRenderer.get(), cell.shadowObj->GetComponent<engine::QuadRenderer>()}) {
            const engine::Mat4 model = source->transform().LocalToWorld();
            auto quad = engine::SceneObject::Create("Quad", &root->transform());
            quad->SetLayer(kFloorLayer);
            quad->transform().SetLocalPosition({model.at(0, 3), model.at(1, 3), model.at(2, 3)});
            quad->transform().SetLocalScale({model.at(0, 0), model.at(1, 1), 1});
            // The same tile and tint, which vary per instance: still one draw.
            engine::Material& own = quad->AddComponent<engine::QuadRenderer>(material).CopyMaterial();
            own.SetMainTextureScale(source->material()->mainTextureScale());
            own.SetMainTextureOffset(source->material()->mainTextureOffset());
            own.SetColor(source->material()->color());
            if (pieceShader)
                for (const char* property : {PieceMaterials::kShadowProperty, PieceMaterials::kBevelProperty})
                    own.SetFloat(property, source->material()->GetFloat(property));
        }
    }
    root->SetActive(false);
    floor.root = root;
    return floor;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Frames of the game and of the floor, alternating, so that both see the same load on
// a shared machine. The reported time is the game frame's; the floor and the ratio are
// counters.
void BM_BoardFrame(benchmark::State& state) {
    const BenchStore store;
    const auto context = StartBoard();
    ScatterAll(*context);
    engine::Camera& camera = *GameStatusBase::MainCamera();
    // A drag in progress: the pointer circles with a group in hand, held up (grown, with
    // the soft shadow of a held piece) once the frames below have let it rise.
    const engine::Vec3 at = camera.WorldToScreen(context->cellGroups.at(615)->transform().position());
    engine::Input::PointerDown(0, {at.x, at.y});
    RunFrames(1 + static_cast<int>(JigsawCellGroup::kRiseSeconds / kFrame) + 1);
    if (Playing().curGroup.get() != context->cellGroups.at(615).get() ||
        context->cellGroups.at(615)->lift() < 1)
        state.SkipWithError("the drag did not take and lift its group");
    // The floors copy the quads as the frame draws them, the held group's included.
    const Floor floors[2] = {BuildFloor(*context, camera, false), BuildFloor(*context, camera, true)};
    int frame = 0;
    double frameTotal = 0, floorTotals[2] = {0, 0};
    int gameQuads = 0, gameDraws = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(++frame) * 0.1f;
        engine::Input::PointerMove(0, {at.x + 60 * std::cos(angle), at.y + 60 * std::sin(angle)});
        auto started = std::chrono::steady_clock::now();
        engine::Engine::RunFrame(kFrame);
        engine::Renderer::RenderFrame();
        Device().Finish();
        const double game = Milliseconds(started);
        gameQuads = engine::Renderer::lastStats().quads;
        gameDraws = engine::Renderer::lastStats().drawCalls;

        camera.SetEnabled(false);
        for (int kind = 0; kind < 2; ++kind) {
            const Floor& floor = floors[kind];
            floor.root->SetActive(true);
            floor.camera->SetEnabled(true);
            started = std::chrono::steady_clock::now();
            engine::Renderer::RenderFrame();
            Device().Finish();
            floorTotals[kind] += Milliseconds(started);
            floor.camera->SetEnabled(false);
            floor.root->SetActive(false);
        }
        camera.SetEnabled(true);

        frameTotal += game;
        state.SetIterationTime(game / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTotals[0] / n;
    state.counters["frame_per_floor"] = frameTotal / floorTotals[0];
    state.counters["shader_floor_ms"] = floorTotals[1] / n;
    state.counters["frame_per_shader_floor"] = frameTotal / floorTotals[1];
    state.counters["quads"] = gameQuads;
    state.counters["draw_calls"] = gameDraws;
    Game::Reset();
}

void BM_EngineFrame(benchmark::State& state) {
    const BenchStore store;
    const auto context = StartBoard();
    ScatterAll(*context);
    engine::Camera& camera = *GameStatusBase::MainCamera();
    const bool dragging = state.range(0) != 0;
    const engine::Vec3 at = camera.WorldToScreen(context->cellGroups.at(615)->transform().position());
    if (dragging)
        engine::Input::PointerDown(0, {at.x, at.y});
    RunFrames(2);
    int frame = 0;
    int changedFrames = 0;
    for (auto _ : state) {
        const std::uint64_t stamp = engine::SceneObject::hierarchyVersion();
        if (dragging) {
            const float angle = static_cast<float>(++frame) * 0.1f;
            engine::Input::PointerMove(0, {at.x + 60 * std::cos(angle), at.y + 60 * std::sin(angle)});
        }
        engine::Engine::RunFrame(kFrame);
        changedFrames += engine::SceneObject::hierarchyVersion() != stamp;
    }
    // Frames in which the hierarchy changed, so that the next frame rebuilds its lists.
    state.counters["changed_frames"] =
        static_cast<double>(changedFrames) / static_cast<double>(state.iterations());
    if (dragging && !Playing().curGroup)
        state.SkipWithError("the group was not in hand");
    Game::Reset();
}

// Columns 20..39 linked into group 20, lying 28 units left of their places (too far to
// snap); columns 0..19 loose and scattered, except piece 1179 (column 19 of the last
// row), which lies 30 units left of its place: the big group's piece 1180 is 2 units
// off fitting beside it, and it is the last candidate of the scan.
JigsawCellGroup& BuildWorstRelease(Context& context) {
    const engine::Vec3 bigShift{-28, 0, 0};
    for (const auto& [index, group] : context.cellGroups) {
        const engine::Vec3 right = group->FirstCell()->rightPos;
        if (index % kColumns >= 20)
            group->transform().SetLocalPosition(right + bigShift + engine::Vec3{0, 0, -5});
        else if (index == 1179)
            group->transform().SetLocalPosition(right + engine::Vec3{-30, 0, -5});
        else
            group->transform().SetLocalPosition(LoosePlace(index) - engine::Vec3{500, 0, 0});
        group->UpdateCellPos();
    }
    JigsawCellGroup& big = *context.cellGroups.at(20).get();
    for (const auto& [index, group] : context.cellGroups)
        if (index % kColumns >= 20 && index != 20) {
            big.AddCells(group->cells);
            group->freeze = true;
        }
    big.UpdateCellPos();
    return big;
}

void BM_BoardWorstRelease(benchmark::State& state) {
    const BenchStore store;
    for (auto _ : state) {
        state.PauseTiming();
        const auto context = StartBoard();
        JigsawCellGroup& big = BuildWorstRelease(*context);
        GSOnPlaying& playing = Playing();
        playing.curGroup = big.ref<JigsawCellGroup>();
        // A release far from any interface, as the frame's input would give it.
        engine::Input::PointerDown(0, {540, 1000});
        engine::Input::BeginFrame();
        engine::Input::PointerUp(0);
        engine::Input::BeginFrame();
        state.ResumeTiming();

        playing.MouseUp();

        state.PauseTiming();
        if (!context->cellGroups.at(20)->freeze || context->cellGroups.at(1179)->cells.size() != 601)
            state.SkipWithError("the release did not link the big group");
        Game::Reset();
        state.ResumeTiming();
    }
}

// Piece 615 picked up and let go at a place where none of its neighbours fits.
void PrepareDrop(GSOnPlaying& playing, const Context& context) {
    const GroupRef dropped = context.cellGroups.at(615);
    playing.curGroup = dropped;
    playing.SortGroupsUp();
    dropped->transform().SetLocalPosition({-333, 222, -5});
    engine::Input::PointerDown(0, {540, 1000});
    engine::Input::BeginFrame();
    engine::Input::PointerUp(0);
    engine::Input::BeginFrame();
}

// range(0): 1 with the preferences file on disk, 0 with the store in memory (the drop's
// own work and the record's edit, without the file system's commit).
void BM_BoardDrop(benchmark::State& state) {
    std::optional<BenchStore> store;
    if (state.range(0) != 0)
        store.emplace();
    const auto context = StartBoard();
    ScatterAll(*context);
    GSOnPlaying& playing = Playing();
    double committing = 0;
    // Timed by hand around the drop alone: pausing and resuming the benchmark's own clocks
    // costs more than a drop on a busy machine, and would be counted in it.
    for (auto _ : state) {
        PrepareDrop(playing, *context);
        const auto started = std::chrono::steady_clock::now();
        playing.MouseUp();
        const auto dropped = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(dropped - started).count());

        // The save's commit goes on on the store's writer thread; a player's next drop
        // comes long after it, so it is waited for here, outside the drop's time.
        engine::Preferences::WaitForPendingWrites();
        committing += Milliseconds(dropped);
        if (playing.curGroup || context->cellGroups.at(615)->cells.size() != 1)
            state.SkipWithError("the drop did not end as a plain drop");
    }
    state.counters["commit_after_us"] = committing * 1000.0 / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}

void BM_BoardDropSearch(benchmark::State& state) {
    const BenchStore store;
    const auto context = StartBoard();
    ScatterAll(*context);
    JigsawCellGroup& dropped = *context->cellGroups.at(615);
    dropped.transform().SetLocalPosition({-333, 222, -5});
    dropped.UpdateCellPos();
    for (auto _ : state)
        benchmark::DoNotOptimize(LinkSearch::FirstFit(*context, dropped, context->dockValue));
    engine::Engine::Reset();
}

} // namespace

BENCHMARK(BM_BoardDrop)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_BoardDropSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_EngineFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BoardWorstRelease)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
