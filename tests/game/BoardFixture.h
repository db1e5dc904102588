#pragma once
// A headless game scene for board tests: a 1080 x 2340 screen, the dialog manager with a
// stand-in game page (a tray strip along the bottom 300 pixels that answers the board's
// tray events), the game scene and its templates, and a context with a small synthetic
// picture. Frames run on the simulated clock.

#include "Board/GPGame.h"
#include "Board/GSOnPlaying.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Board/PieceField.h"
#include "Board/PieceMaterials.h"
#include "Board/UIDragItem.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/ThreadMgr.h"
#include "HeadlessDevice.h"
#include "Procedures/Automation.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIBase.h"
#include "UI/UIManagement.h"
#include "UI/UIPath.h"
#include "Views/CellTemplates.h"
#include "Views/GameScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board_test {

using GroupRef = engine::Ref<JigsawCellGroup>;
using ItemRef = engine::Ref<UIDragItem>;

// The stand-in game page: the tray strip and the tray's side of the hand-over.
class TrayPage : public UIBase {
public:
    static inline int fills = 0;
    static inline std::vector<std::string> events;

    void Show(std::shared_ptr<Context> shared) override {
        UIBase::Show(std::move(shared));
        if (!content)
            Build();
        auto& bus = EventMgr::Instance();
        bus.Rsgister(EVENT_ID::UPDATE_DRAG_ITEM, std::function<void()>([] { ++fills; }));
        bus.Rsgister(EVENT_ID::CREATE_UI_CELL, std::function<ItemRef(GroupRef)>(
                                                   [this](GroupRef pulled) { return CreateItem(pulled); }));
        bus.Rsgister(EVENT_ID::UPDATE_ENTER_SCROLLVIEW,
                     std::function<void(ItemRef)>([](ItemRef) { events.push_back("enter"); }));
        bus.Rsgister(EVENT_ID::UPDATE_EXIT_SCROLLVIEW,
                     std::function<void(ItemRef)>([](ItemRef) { events.push_back("exit"); }));
        bus.Rsgister(EVENT_ID::UPDATE_SCROLLVIEW, std::function<void()>([] { events.push_back("layout"); }));
    }

    void OnDestroyed() override {
        for (EVENT_ID id :
             {EVENT_ID::UPDATE_DRAG_ITEM, EVENT_ID::CREATE_UI_CELL, EVENT_ID::UPDATE_ENTER_SCROLLVIEW,
              EVENT_ID::UPDATE_EXIT_SCROLLVIEW, EVENT_ID::UPDATE_SCROLLVIEW})
            EventMgr::Instance().UnRsgister(id);
    }

    engine::Ref<engine::SceneObject> content;

private:
    void Build() {
        auto& page = engine::ui::RectTransform::Of(sceneObject());
        page.StretchToParent();
        auto tray = engine::SceneObject::Create("Tray", &transform());
        auto& trayRect = engine::ui::RectTransform::Of(*tray);
        trayRect.SetAnchors({0, 0}, {1, 0});
        trayRect.SetPivot({0.5f, 0});
        trayRect.SetSizeDelta({0, 300});
        tray->AddComponent<engine::ui::Image>().SetColor({0.1f, 0.1f, 0.1f, 1});
        auto strip = engine::SceneObject::Create("Content", &tray->transform());
        auto& stripRect = engine::ui::RectTransform::Of(*strip);
        stripRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        stripRect.SetPivot({0, 0.5f});
        stripRect.SetSizeDelta({3000, 300});
        content = strip->ref();
    }

    ItemRef CreateItem(GroupRef pulled) {
        auto object = engine::SceneObject::Create("Item", &content->transform());
        auto& rect = engine::ui::RectTransform::Of(*object);
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetSizeDelta({280, 280});
        rect.SetAnchoredPosition(UIDragItem::SlotCentre(0));
        auto& item = object->AddComponent<UIDragItem>();
        item.cellGroup2 = pulled;
        events.push_back("create");
        return item.ref<UIDragItem>();
    }
};

class BoardFixture : public HeadlessDeviceTest<1080, 2340> {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr float kTrayY = 2200; // a screen row inside the tray strip
    static inline const std::string kPicture = "pic-1";

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Game::Reset();
        Automation::Register(); // the state line's board fields
        engine::Engine::AddHook(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        engine::Preferences::DeleteAll();
        engine::AudioDevice::ClearPlayed();
        TrayPage::fills = 0;
        TrayPage::events.clear();
        Local::split_screen(false);
        engine::Resources::RegisterTemplate(UIPath::Path(DIALOG_TYPE::GAME), [](engine::Transform* parent) {
            auto object = engine::SceneObject::Create("UIGame", parent);
            object->AddComponent<TrayPage>();
            return object;
        });
        UIManagement::Instance().Initialize();
        CellTemplates::Register();
        GameScene::Build();
    }
    void TearDown() override {
        Game::Reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // A context for a nx x ny game of a w x h picture, as the cut leaves it.
    static std::shared_ptr<Context> MakeContext(int nx, int ny, int w, int h) {
        auto context = std::make_shared<Context>();
        context->piecesX = nx;
        context->piecesY = ny;
        context->currentImgID = kPicture;
        context->currentGroupID = 7;
        context->sourceTexture = engine::Texture::Create(w, h);
        context->texture = context->sourceTexture;
        context->destinationTexture =
            engine::Texture::FromImage(PieceField::SquarePieces(engine::Image(w, h), {nx, ny}));
        context->blankTexture = context->destinationTexture;
        return context;
    }

    // Enters the game procedure with `context` and runs until play (or completion) starts.
    void StartGame(const std::shared_ptr<Context>& context, int frames = 3) {
        GameProcedure::Instance().current().SetContext(context);
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::GAME);
        Frames(frames);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::RunFrame(kFrame);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }

    static GameStatusBase* State() { return GPGame::gameStatus ? GPGame::gameStatus->state.get() : nullptr; }
    template <class T> static T* StateAs() { return dynamic_cast<T*>(State()); }
    static Context& Board() { return *State()->context; }
    static JigsawCellGroup& Group(int index) { return *Board().cellGroups.at(index).get(); }
    static engine::Camera& Camera() { return *GameStatusBase::MainCamera(); }

    static engine::Vec2 ScreenOf(engine::Vec3 world) {
        const engine::Vec3 s = Camera().WorldToScreen(world);
        return {s.x, s.y};
    }
    // Puts a group on the board at `position` (as the tray does when an item is taken).
    static void PlaceGroup(int index, engine::Vec3 position) {
        Group(index).transform().SetLocalPosition(position);
        Group(index).UpdateCellPos();
    }

    static void Press(engine::Vec2 screen) {
        engine::Input::PointerDown(0, screen);
        Frames(1);
    }
    static void MoveTo(engine::Vec2 screen, int steps = 3) {
        const engine::Vec2 from = engine::Input::pointerPosition();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::PointerMove(0, from + (screen - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
    }
    static void Release() {
        engine::Input::PointerUp(0);
        Frames(1);
    }

    // A phone's touch screen: a finger event (screen pixels) into SDL's own queue, and a
    // frame that first takes the queue in, as the platform does.
    static void Finger(Uint32 type, SDL_FingerID id, engine::Vec2 screen) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = screen.x / 1080;
        event.tfinger.y = screen.y / 2340;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void TouchFrame() {
        engine::PlatformEvents::Poll(nullptr);
        Frames(1);
    }
    // One finger from `from` to `to` over `steps` frames, not lifted.
    static void FingerPath(SDL_FingerID id, engine::Vec2 from, engine::Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            Finger(SDL_FINGERMOTION, id,
                   from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            TouchFrame();
        }
    }
    // Presses the group's first piece, drags it so that that piece's centre ends at
    // `world`, and releases there.
    static void DragGroup(int index, engine::Vec3 world) {
        const engine::Vec3 from = Group(index).FirstCell()->transform().position();
        Press(ScreenOf(from));
        MoveTo(ScreenOf(world));
        Release();
    }

    static std::vector<std::string> Clips() { return engine::AudioDevice::PlayedClips(); }
    static int CountPlayed(const std::string& clip) {
        int n = 0;
        for (const auto& name : Clips())
            n += name == clip ? 1 : 0;
        return n;
    }
    static JigsawProgresses Saved() { return PlayerSingle::GetPlayedProgress(kPicture); }
    static std::optional<JigsawProgress> SavedEntry(int id) {
        for (const auto& entry : Saved().progress)
            if (entry.id == id)
                return entry;
        return std::nullopt;
    }
};

} // namespace board_test
