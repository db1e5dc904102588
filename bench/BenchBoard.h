#pragma once
// What the board benchmarks share: a preferences store of their own on disk (as the
// game saves its progress), a picture-like piece picture for a grid and the game scene.

#include "Board/PieceField.h"
#include "Frame/GameProcedure.h"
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
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// The store in a fresh folder of the temporary directory for the object's life.
class BenchStore {
public:
    BenchStore()
        : dir(std::filesystem::temp_directory_path() / ("jigsaw-bench-store-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        engine::Preferences::Open(dir);
    }
    ~BenchStore() {
        engine::Preferences::Close();
        std::filesystem::remove_all(dir);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    std::filesystem::path dir;
};

// The piece picture of a width x height picture cut into columns x rows square pieces:
// soft colours, with the pieces' field in alpha (as the cut leaves it).
inline std::shared_ptr<engine::Texture> BenchPiecePicture(int width, int height, int columns, int rows) {
    engine::Image image(width, height);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / image.width()),
                            static_cast<std::uint8_t>(y * 255 / image.height()), 140, 255});
    return engine::Texture::FromImage(PieceField::SquarePieces(image, {columns, rows}));
}

// The game scene as a game starts on it, in full-screen or split-screen play, with a
// bare game page and no saved progress of `picture`: the board set-up follows when the
// caller enters the game procedure with its context.
inline void BuildBenchGameScene(bool split, const std::string& picture) {
    engine::Engine::AddHook(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
    engine::Resources::RegisterTemplate(UIPath::Path(DIALOG_TYPE::GAME), [](engine::Transform* parent) {
        auto page = engine::SceneObject::Create("UIGame", parent);
        page->AddComponent<UIBase>();
        return page;
    });
    CellTemplates::Register();
    Game::RegisterProcedures();
    GameScene::Build();
    Local::split_screen(split);
    PlayerSingle::RemoveHistoryData(picture);
}

// A fresh game of `columns` x `rows` pieces of `picture` on a new game scene, entered with
// the textures as the cut leaves them: the picture, the pieces' piece picture and the
// outlines' one. The caller runs the frames it wants from there.
inline std::shared_ptr<Context> EnterBenchGame(bool split, const std::string& picture, int columns, int rows,
                                               std::shared_ptr<engine::Texture> source,
                                               std::shared_ptr<engine::Texture> pieces,
                                               std::shared_ptr<engine::Texture> outlines) {
    Game::Reset();
    engine::Input::Reset();
    BuildBenchGameScene(split, picture);
    auto context = std::make_shared<Context>();
    context->piecesX = columns;
    context->piecesY = rows;
    context->currentImgID = picture;
    context->sourceTexture = context->texture = std::move(source);
    context->destinationTexture = std::move(pieces);
    context->blankTexture = std::move(outlines);
    GameProcedure::Instance().current().SetContext(context);
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::GAME);
    return context;
}
