// Full-screen play through the game procedure: set-up, pick-up, drop, snap, link, the
// tray hand-over, rotation, camera gestures, completion and leaving.

#include "BoardFixture.h"

#include "Board/GSComplete.h"
#include "Board/GSFullScreen.h"
#include "Board/GSFullScreenRotation.h"
#include "Board/GSInitialized.h"
#include "Board/GSOnStart.h"
#include "engine/platform/Script.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>

using namespace board_test;

namespace {

// A 6 x 4 board of a 120 x 80 picture: cells of 20 x 20, snap distance 9; piece
// (px, py) belongs at (20 px - 50, 30 - 20 py).
class BoardPlayTest : public BoardFixture {
protected:
    void StartSmallGame(bool rotation = false) {
        auto context = MakeContext(6, 4, 120, 80);
        context->isRotation = rotation;
        StartGame(context);
        ASSERT_NE(StateAs<GSFullScreen>(), nullptr);
    }
    static GSOnPlaying& Playing() { return *StateAs<GSOnPlaying>(); }
    static engine::Vec3 Right(int index) { return Group(index).FirstCell()->rightPos; }
    // Two fingers down at a and b, each moving `step` pixels outwards a frame for 30
    // frames, then lifted.
    static void Pinch(engine::Vec2 a, engine::Vec2 b, float step) {
        engine::Input::PointerDown(1, a);
        engine::Input::PointerDown(2, b);
        Frames(1);
        for (int i = 1; i <= 30; ++i) {
            engine::Input::PointerMove(1, a - engine::Vec2{step * i, 0});
            engine::Input::PointerMove(2, b + engine::Vec2{step * i, 0});
            Frames(1);
        }
        engine::Input::PointerUp(1);
        engine::Input::PointerUp(2);
        Frames(2);
    }
    static std::vector<int> CellsOf(int index) {
        std::vector<int> ids;
        for (const auto& cell : Group(index).cells)
            ids.push_back(cell->index);
        return ids;
    }
};

} // namespace

TEST_F(BoardPlayTest, SetUpFramesThePictureAndMovesOnOnLaterFrames) {
    auto context = MakeContext(10, 7, 1000, 700);
    GameProcedure::Instance().current().SetContext(context);
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::GAME);
    EXPECT_NE(StateAs<GSInitialized>(), nullptr) << "no state change inside OnEnter";
    EXPECT_NEAR(Camera().orthographicSize(), 1083.33f, 0.01f);
    EXPECT_NEAR(Camera().transform().position().y, -120.37f, 0.01f);
    EXPECT_FLOAT_EQ(context->cameraOrthographicSize, Camera().orthographicSize());
    EXPECT_FLOAT_EQ(context->dockValue, 45);
    engine::SceneObject& backdrop = engine::SceneObject::Find("Root")->transform().GetChild(0).sceneObject();
    EXPECT_EQ(backdrop.transform().localScale(), (engine::Vec3{5000, 3500, 0}));
    EXPECT_EQ(backdrop.GetComponent<engine::QuadRenderer>()->material()->mainTextureScale(),
              (engine::Vec2{7.5f, 5.0f})); // 1000 div 256 = 3, 700 div 256 = 2
    EXPECT_EQ(engine::SceneObject::Find("Root/Background")->transform().localScale(),
              (engine::Vec3{1000, 700, 0}));
    ASSERT_EQ(context->cellGroups.size(), 70u);
    for (const auto& [index, group] : context->cellGroups) {
        EXPECT_EQ(group->index, index);
        EXPECT_EQ(group->transform().localPosition(), JigsawCellGroup::kParked);
    }
    EXPECT_EQ(PieceMaterials::CellMaterial().mainTexture(), context->destinationTexture);
    EXPECT_EQ(PieceMaterials::ShadowMaterial().mainTexture(), context->destinationTexture);
    EXPECT_EQ(PieceMaterials::EdgeMaterial().mainTexture(), context->blankTexture);

    Frames(1);
    EXPECT_NE(StateAs<GSOnStart>(), nullptr);
    EXPECT_EQ(TrayPage::fills, 0);
    Frames(1);
    EXPECT_NE(StateAs<GSFullScreen>(), nullptr);
    EXPECT_EQ(TrayPage::fills, 1) << "the play state has the tray filled";
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_FLOAT_EQ(context->nx, -450);
    EXPECT_FLOAT_EQ(context->px, 450);
    EXPECT_FLOAT_EQ(context->ny, -300);
    EXPECT_FLOAT_EQ(context->py, 300);
}

TEST_F(BoardPlayTest, PlayTrimsTheBoardAreaOnlyOnTheTwoLargestGrids) {
    struct Case {
        int nx, ny, w, h;
        engine::Vec3 area;
    };
    const Case cases[] = {
        {6, 4, 120, 80, {120, 80, 0}},
        {30, 21, 120, 84, {100, 66, 0}},
        {40, 30, 120, 90, {120, 70, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        StartGame(MakeContext(c.nx, c.ny, c.w, c.h));
        ASSERT_NE(StateAs<GSFullScreen>(), nullptr);
        EXPECT_EQ(engine::SceneObject::Find("Root/Background")->transform().localScale(), c.area) << c.nx;
        TearDown();
    }
}

TEST_F(BoardPlayTest, DropNearItsPlaceSnapsAndNearANeighbourLinks) {
    StartSmallGame();
    PlaceGroup(0, {30, -20, -5});
    PlaceGroup(1, {0, 0, -5});
    PlaceGroup(7, {-30, -10, -5});

    DragGroup(7, Right(7) + engine::Vec3{3, 2, 0});
    EXPECT_TRUE(Group(7).freeze);
    EXPECT_EQ(Group(7).transform().localPosition(), (Right(7) + engine::Vec3{0, 0, -1}));
    EXPECT_EQ(CountPlayed("Audios/jigsaw_down"), 1);
    EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 1);
    EXPECT_EQ(SavedEntry(7)->pos, (Right(7) + engine::Vec3{0, 0, -1}));
    EXPECT_FALSE(Playing().curGroup);

    // Piece 0 belongs 20 left of piece 1, which lies loose at (0, 0).
    DragGroup(0, {-19, 1, 0});
    EXPECT_TRUE(Group(0).freeze) << "an emptied group is frozen";
    EXPECT_EQ(CellsOf(1), (std::vector<int>{1, 0}));
    EXPECT_FALSE(Group(1).freeze);
    const engine::Vec3 linked = Group(0).FirstCell()->transform().position();
    EXPECT_NEAR(linked.x, -20, 1e-3f);
    EXPECT_NEAR(linked.y, 0, 1e-3f);
    EXPECT_NEAR(SavedEntry(0)->pos.x, -20, 1e-3f);
    EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 2);

    // The linked pair now moves as one.
    DragGroup(1, {5, -10, 0});
    EXPECT_NEAR(Group(1).cells[1]->transform().position().x, -15, 0.2f);
}

TEST_F(BoardPlayTest, ADropFittingTwoNeighboursLinksOnlyToTheFirst) {
    StartSmallGame();
    PlaceGroup(0, {0, 0, -5});
    PlaceGroup(2, {40, 0, -5});
    PlaceGroup(1, {20, -40, -5});
    DragGroup(1, {20.5f, 0.5f, 0});
    EXPECT_EQ(CellsOf(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(CellsOf(2), (std::vector<int>{2}));
    EXPECT_FALSE(Group(2).freeze);
}

TEST_F(BoardPlayTest, ADropOverTheUiKeepsTheGroupInHand) {
    StartSmallGame();
    PlaceGroup(3, {0, 0, -5});
    const engine::Vec3 cameraAt = Camera().transform().position();
    Press(ScreenOf({0, 0, 0}));
    MoveTo({540, kTrayY});
    Release();
    EXPECT_EQ(Playing().curGroup.get(), &Group(3));
    EXPECT_EQ(CountPlayed("Audios/jigsaw_down"), 0);
    EXPECT_FALSE(SavedEntry(3));
    EXPECT_FALSE(Group(3).freeze);

    // A press on the empty board pans nothing while the group is in hand; the drag
    // moves the group again with its old grab offset.
    const engine::Vec3 empty{-45, -80, 0};
    Press(ScreenOf(empty));
    MoveTo(ScreenOf(empty + engine::Vec3{30, 20, 0}));
    EXPECT_EQ(Camera().transform().position(), cameraAt);
    EXPECT_NEAR(Group(3).transform().localPosition().x, -15, 0.2f);
    EXPECT_NEAR(Group(3).transform().localPosition().y, -60, 0.2f);
    Release();
    EXPECT_FALSE(Playing().curGroup);
    EXPECT_TRUE(SavedEntry(3));
}

TEST_F(BoardPlayTest, ALinkedGroupDroppedIntoTheTrayForgetsOnlyItsOwnIndex) {
    StartSmallGame();
    PlaceGroup(1, {0, 10, -5});
    DragGroup(1, {0, 0, 0});
    PlaceGroup(0, {30, -20, -5});
    DragGroup(0, {-20, 0, 0});
    ASSERT_EQ(CellsOf(1), (std::vector<int>{1, 0}));
    ASSERT_TRUE(SavedEntry(0) && SavedEntry(1));

    Press(ScreenOf({0, 0, 0}));
    MoveTo({700, kTrayY});
    EventMgr::Instance().Dispatch<>(EVENT_ID::POINTER_ENTER); // the tray strip's hover
    EXPECT_EQ(Group(1).transform().localPosition(), JigsawCellGroup::kInTray);
    ASSERT_TRUE(Playing().tempItem);
    EXPECT_FALSE(Playing().curGroup);
    MoveTo({760, kTrayY});
    EXPECT_FALSE(Playing().tempItem->isMove) << "held by the player";
    Release();
    EXPECT_FALSE(Playing().tempItem);
    EXPECT_FALSE(SavedEntry(1)) << "the group's own index is forgotten";
    EXPECT_TRUE(SavedEntry(0)) << "its other piece keeps its board position";
    EXPECT_EQ(TrayPage::events.front(), "create");
    EXPECT_EQ(TrayPage::events.back(), "layout");
}

TEST_F(BoardPlayTest, AnItemPulledBackOntoTheBoardBringsItsGroupBack) {
    StartSmallGame();
    PlaceGroup(4, {0, 0, -5});
    Press(ScreenOf({0, 0, 0}));
    MoveTo({700, kTrayY});
    EventMgr::Instance().Dispatch<>(EVENT_ID::POINTER_ENTER);
    ASSERT_TRUE(Playing().tempItem);
    const engine::Ref<engine::SceneObject> item = Playing().tempItem->sceneObject().ref();
    MoveTo(ScreenOf({10, 20, 0}));
    EXPECT_EQ(Playing().curGroup.get(), &Group(4));
    EXPECT_FALSE(item) << "the item is gone";
    EXPECT_NEAR(Group(4).transform().localPosition().x, 10, 0.5f);
    EXPECT_EQ(std::count(TrayPage::events.begin(), TrayPage::events.end(), "exit"), 1);
    Release();
    EXPECT_TRUE(SavedEntry(4));
}

TEST_F(BoardPlayTest, ATapWithinTenPixelsTurnsTheGroupBeforeTheDropIsTested) {
    StartSmallGame(true);
    ASSERT_NE(StateAs<GSFullScreenRotation>(), nullptr);
    struct Case {
        int group;
        engine::Vec3 at;
        float moved;
        float rotation;
        bool placed;
    };
    const Case cases[] = {
        {8, {-40, -20, -5}, 0, -90, false},
        {9, {0, -20, -5}, 10, -90, false},
        {10, {40, -20, -5}, 11, 0, false},
    };
    for (const Case& c : cases) {
        PlaceGroup(c.group, c.at);
        const engine::Vec2 at = ScreenOf(c.at);
        Press(at);
        MoveTo(at + engine::Vec2{c.moved, 0}, 1);
        Release();
        EXPECT_EQ(Group(c.group).transform().localRotation(), c.rotation) << c.group;
        EXPECT_EQ(Group(c.group).freeze, c.placed) << c.group;
    }
    // A turned group still snaps: neither test looks at the rotation.
    PlaceGroup(13, Right(13) + engine::Vec3{2, 0, 0});
    const engine::Vec2 at = ScreenOf(Right(13) + engine::Vec3{2, 0, 0});
    Press(at);
    Release();
    EXPECT_EQ(Group(13).transform().localRotation(), -90);
    EXPECT_TRUE(Group(13).freeze);
}

TEST_F(BoardPlayTest, PanAndDragsStayInsideTheStartViewAndZoomStaysWithinItsLimits) {
    StartSmallGame();
    auto& state = *StateAs<GSFullScreen>();
    const float size = Camera().orthographicSize();
    EXPECT_FLOAT_EQ(state.initOrthographicSize, size);
    EXPECT_FLOAT_EQ(state.minOrthographicSize, size / 8);
    const engine::Vec3 view = Camera().transform().position();
    EXPECT_NEAR(state.top, view.y + (2 * 0.902f - 1) * size, 1e-3f);
    EXPECT_NEAR(state.bottom, view.y + (2 * 0.209f - 1) * size, 1e-3f);

    // A pan on the background follows the pointer, one world unit per pixel, up to the
    // limits.
    Press(ScreenOf({-45, -80, 0}));
    MoveTo(ScreenOf({-45, -80, 0}) + engine::Vec2{20, -30}, 2);
    EXPECT_NEAR(Camera().transform().position().x, view.x + 20, 1e-3f);
    EXPECT_NEAR(Camera().transform().position().y, view.y + 30, 1e-3f);
    MoveTo({5000, -5000}, 2);
    EXPECT_FLOAT_EQ(Camera().transform().position().x, state.right);
    EXPECT_FLOAT_EQ(Camera().transform().position().y, state.top);
    Release();

    PlaceGroup(5, {0, 0, -5});
    Press(ScreenOf({0, 0, 0}));
    MoveTo({-4000, -4000}, 2);
    EXPECT_FLOAT_EQ(Group(5).transform().localPosition().x, state.left);
    EXPECT_FLOAT_EQ(Group(5).transform().localPosition().y, state.top);
    Release();

    // Two fingers: closer together zooms in down to an eighth, wider apart back out to
    // the starting size; no piece moves.
    const engine::Vec3 piece = Group(5).transform().localPosition();
    Pinch({40, 1200}, {1040, 1200}, -16);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), size / 8);
    Pinch({490, 1200}, {590, 1200}, 15);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), size);
    EXPECT_EQ(Group(5).transform().localPosition(), piece);
}

// The same gestures from a phone's touch screen, through SDL's own queue.
TEST_F(BoardPlayTest, FingersFromTheTouchScreenDragPiecesAndPinchTheBoard) {
    StartSmallGame();
    const float size = Camera().orthographicSize();

    // One finger carries a piece to its place, where it snaps and stays.
    PlaceGroup(5, {0, 0, -5});
    const engine::Vec2 from = ScreenOf(Group(5).FirstCell()->transform().position());
    const engine::Vec2 to = ScreenOf(Right(5));
    Finger(SDL_FINGERDOWN, 40, from);
    TouchFrame();
    FingerPath(40, from, to, 4);
    Finger(SDL_FINGERUP, 40, to);
    TouchFrame();
    TouchFrame();
    EXPECT_TRUE(Group(5).freeze);
    EXPECT_EQ(Group(5).FirstCell()->transform().position().x, Right(5).x);

    // Two fingers closing in zoom in to the limit, spreading out zoom back out.
    const auto pinch = [](engine::Vec2 a, engine::Vec2 b, float step) {
        Finger(SDL_FINGERDOWN, 7, a);
        Finger(SDL_FINGERDOWN, 3, b);
        TouchFrame();
        for (int i = 1; i <= 30; ++i) {
            Finger(SDL_FINGERMOTION, 7, a - engine::Vec2{step * static_cast<float>(i), 0});
            Finger(SDL_FINGERMOTION, 3, b + engine::Vec2{step * static_cast<float>(i), 0});
            TouchFrame();
        }
        Finger(SDL_FINGERUP, 3, b); // lifted out of order
        TouchFrame();
        Finger(SDL_FINGERUP, 7, a);
        TouchFrame();
        TouchFrame();
    };
    pinch({40, 1200}, {1040, 1200}, -16);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), size / 8);
    pinch({490, 1200}, {590, 1200}, 15);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), size);
    EXPECT_TRUE(Group(5).freeze) << "no gesture moves a placed piece";
}

TEST_F(BoardPlayTest, PlacingTheLastGroupStoresFullProgressAndShowsCompletion) {
    StartSmallGame();
    for (int i = 0; i < 24; ++i)
        if (i != 11)
            Group(i).freeze = true;
    PlaceGroup(11, {0, 0, -5});
    DragGroup(11, Right(11));
    EXPECT_TRUE(Group(11).freeze);
    EXPECT_NE(StateAs<GSOnPlaying>(), nullptr) << "the change waits for a later frame";
    Frames(1);
    EXPECT_NE(StateAs<GSComplete>(), nullptr);
    EXPECT_FALSE(EventMgr::Instance().HasHandlers(EVENT_ID::MOUSE_DOWN));
    EXPECT_FLOAT_EQ(PlayerSingle::GetPlayed(kPicture)->progress, 100);
    Frames(1);
    EXPECT_EQ(CountPlayed("Audios/game_win_0"), 1);
    EXPECT_FLOAT_EQ(PlayerSingle::GetPlayed(kPicture)->progress, 100);
    EXPECT_EQ(UIManagement::Instance().dynamicLayer.currentDialog, DIALOG_TYPE::COMPLETE);
}

TEST_F(BoardPlayTest, LeavingStoresTheFrozenShareAsAFloat) {
    StartGame(MakeContext(10, 7, 200, 140));
    for (int i = 0; i < 30; ++i)
        Group(i * 2).freeze = true;
    GPGame::Back();
    const float progress = PlayerSingle::GetPlayed(kPicture)->progress;
    EXPECT_EQ(progress, 30.0f / 70.0f * 100.0f);
    EXPECT_NEAR(progress, 42.857f, 1e-3f);
    for (EVENT_ID id : {EVENT_ID::MOUSE_DOWN, EVENT_ID::MOUSE_DRAG, EVENT_ID::MOUSE_UP, EVENT_ID::DARG,
                        EVENT_ID::POINTER_ENTER, EVENT_ID::PICT_OVER})
        EXPECT_FALSE(EventMgr::Instance().HasHandlers(id));
    EXPECT_TRUE(EventMgr::Instance().HasHandlers(EVENT_ID::CHANGE_GAME_STATUS));
}

TEST_F(BoardPlayTest, ANextGameIsDrivenByItsOwnStatesAfterTheFirstWasLeft) {
    StartSmallGame();
    GPGame::Back();
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::NONE);
    engine::SceneManager::activeScene().DestroyAll();
    Frames(1);
    GameScene::Build(); // the next game's scene
    auto next = MakeContext(7, 5, 140, 100);
    StartGame(next);
    ASSERT_NE(StateAs<GSFullScreen>(), nullptr)
        << "the status handler does not depend on the first procedure";
    EXPECT_EQ(State()->context, next);
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EVENT_ID::CHANGE_GAME_STATUS), 1u);

    // Input and the hint's completion check reach the new game's state.
    PlaceGroup(3, {0, 0, -5});
    DragGroup(3, Right(3));
    EXPECT_TRUE(Group(3).freeze);
    for (const auto& [index, group] : next->cellGroups)
        group->freeze = true;
    const auto answers = EventMgr::Instance().Request<bool>(EVENT_ID::CHECK_GAME_PASS);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers.front());
    Frames(1);
    EXPECT_NE(StateAs<GSComplete>(), nullptr);
}

TEST_F(BoardPlayTest, TheStateLineShowsTheCameraAndEveryGroupInScreenPixels) {
    StartSmallGame();
    PlaceGroup(5, {12, -7, -6});
    const nlohmann::json state = engine::Script::State();
    EXPECT_FLOAT_EQ(state["camera"]["size"].get<float>(), Camera().orthographicSize());
    ASSERT_EQ(state["groups"].size(), 24u);
    const auto& entry = state["groups"][5];
    EXPECT_EQ(entry["index"], 5);
    EXPECT_EQ(entry["cells"], nlohmann::json::array({5}));
    EXPECT_EQ(entry["freeze"], false);
    EXPECT_FLOAT_EQ(entry["z"].get<float>(), -6);
    const engine::Vec2 screen = ScreenOf({12, -7, 0});
    EXPECT_NEAR(entry["screen"][0].get<int>(), screen.x, 0.51f);
    EXPECT_NEAR(entry["screen"][1].get<int>(), screen.y, 0.51f);
    const engine::Vec2 target = ScreenOf(Right(5));
    EXPECT_NEAR(entry["target"][1].get<int>(), target.y, 0.51f);
    EXPECT_GT(entry["screen"][1].get<int>(), entry["target"][1].get<int>()) << "y grows downwards";
}
