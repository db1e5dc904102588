// Full-screen play through the game procedure: set-up, pick-up, drop, snap, link, the
// tray hand-over, rotation, camera gestures, completion and leaving.

#include "BoardFixture.h"

#include "Board/BoardScene.h"
#include "Board/GSComplete.h"
#include "Board/GSFullScreen.h"
#include "Board/GSFullScreenRotation.h"
#include "Board/GSInitialized.h"
#include "Board/GSOnStart.h"
#include "Board/PieceMaterials.h"
#include "engine/platform/Script.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

using namespace board_test;

namespace {

// A 6 x 4 board of a 120 x 80 picture: cells of 20 x 20, snap distance 9; piece
// (px, py) belongs at (20 px - 50, 30 - 20 py).
class BoardPlayTest : public BoardFixture {
protected:
    // The fatal assertion returns without a value, which is why the helper is void. It passes for
    // a rotation game too, because the rotation state also counts as a GSFullScreen.
    void StartSmallGame(bool rotation = false) {
        auto context = MakeContext(6, 4, 120, 80);
        context->isRotation = rotation;
        StartGame(context);
        ASSERT_NE(StateAs<GSFullScreen>(), nullptr);
    }
    // Dereferences the cast at once. StateAs gives null when a state of another kind is running,
    // so use this while a play state is current and not after completion or leaving.
    static GSOnPlaying& Playing() { return *StateAs<GSOnPlaying>(); }
    // Reads the place of the group's first cell, so a joined group answers for the piece it
    // started with: for a group holding {1, 0} that is the place of piece 1. A group emptied by a
    // link has no cell left to ask, so take the value before the drop.
    static engine::Vec3 Right(int index) { return Group(index).FirstCell()->rightPos; }
    // Two fingers down at a and b, each moving `step` pixels outwards a frame for 30
    // frames, then lifted.
    static void Pinch(engine::Vec2 a, engine::Vec2 b, float step) {
        // Both fingers are down for one frame before the first move, so the gesture starts from
        // the full distance between a and b. A negative step moves them towards each other.
        engine::Input::PointerDown(1, a);
        engine::Input::PointerDown(2, b);
        Frames(1);
        for (int i = 1; i <= 30; ++i) {
            // Each position is worked out from the starting point rather than added to the last
            // one, so the final spread carries no build-up of rounding: a step of 100/30 ends 100
            // pixels further out for each finger.
            engine::Input::PointerMove(1, a - engine::Vec2{step * i, 0});
            engine::Input::PointerMove(2, b + engine::Vec2{step * i, 0});
            Frames(1);
        }
        engine::Input::PointerUp(1);
        engine::Input::PointerUp(2);
        Frames(2);
    }
    // Leaves the game and starts the picture again (resuming its saved progress or not)
    // in a new game scene.
    void Restart(bool resume, bool rotation = false) {
        // Back has to come first, while the groups still exist, because leaving stores the share
        // of frozen pieces. The old scene is then emptied before the new one is built, so that
        // lookups by name find the new objects.
        GPGame::Back();
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::NONE);
        engine::SceneManager::activeScene().DestroyAll();
        Frames(1);
        GameScene::Build();
        auto context = MakeContext(6, 4, 120, 80);
        context->isProgress = resume;
        context->isRotation = rotation;
        StartGame(context, 2);
    }
    // Keeps the order in which the pieces came together, own piece first and joined ones after it.
    // The expected lists rely on that: {1, 0} means piece 0 joined group 1, not the reverse.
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
    // No frame has run yet, so everything checked from here to the first Frames call must have
    // been done while the procedure was entered.
    EXPECT_NE(StateAs<GSInitialized>(), nullptr) << "no state change inside OnEnter";
    EXPECT_NEAR(Camera().orthographicSize(), 1083.33f, 0.01f);
    // The camera sits a ninth of its size below the origin (120.37 / 1083.33 = 0.111), so the
    // origin shows above the middle of the screen.
    EXPECT_NEAR(Camera().transform().position().y, -120.37f, 0.01f);
    EXPECT_FLOAT_EQ(context->cameraOrthographicSize, Camera().orthographicSize());
    EXPECT_FLOAT_EQ(context->dockValue, 45);
    engine::SceneObject& backdrop = engine::SceneObject::Find("Root")->transform().GetChild(0).sceneObject();
    EXPECT_EQ(backdrop.transform().localScale(), (engine::Vec3{5000, 3500, 0}));
    // The tiling is 2.5 times the whole-number quotients, 3 * 2.5 and 2 * 2.5. Exact division
    // would give about 9.77 and 6.84, so the rounding down matters to the result.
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

    // One change of state happens per frame: the first frame reaches GSOnStart with the tray still
    // unfilled, the second reaches play, which fills it once.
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
    // The 6 x 4 board keeps its full picture size. The 30 x 21 board loses 20 of width and 18 of
    // height, and the 40 x 30 board keeps its width and loses 20 of height.
    const Case cases[] = {
        {6, 4, 120, 80, {120, 80, 0}},
        {30, 21, 120, 84, {100, 66, 0}},
        {40, 30, 120, 90, {120, 70, 0}},
    };
    for (const Case& c : cases) {
        // GoogleTest has already run SetUp for this test and runs TearDown once more after the
        // body, so the fixture's SetUp and TearDown both have to bear being repeated. Each case
        // gets a new game this way.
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

    // The drop is (3, 2) off, about 3.6 units and so inside the snap distance of 9. The group must
    // end on the exact place, and the saved entry must hold that snapped position rather than the
    // point of the drop.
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
    EXPECT_TRUE(Group(0).cells.empty());
    EXPECT_EQ(CellsOf(1), (std::vector<int>{1, 0}));
    EXPECT_FALSE(Group(1).freeze);
    const engine::Vec3 linked = Group(1).cells[1]->transform().position();
    EXPECT_NEAR(linked.x, -20, 1e-3f);
    EXPECT_NEAR(linked.y, 0, 1e-3f);
    // Entries are kept per piece, not per group: piece 0 still has its own entry, at the corrected
    // position, although its group no longer holds a cell.
    EXPECT_NEAR(SavedEntry(0)->pos.x, -20, 1e-3f);
    EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 2);

    // The linked pair now moves as one.
    DragGroup(1, {5, -10, 0});
    // The drag puts the first cell, piece 1, at x = 5, so piece 0 must follow at 5 - 20 = -15.
    EXPECT_NEAR(Group(1).cells[1]->transform().position().x, -15, 0.2f);
}

// Piece 1 dropped between pieces 0 and 2, fitting both; piece 2 lies a little off
// (within the snap distance of where piece 1 ends up) and is taken along.
TEST_F(BoardPlayTest, ADropJoinsEveryFittingNeighbourThatIsInPlay) {
    // Inside this test the enum hides the fixture's Right(int) helper, so places are written here
    // as plain coordinates.
    enum class Right { OnTheBoard, BackInTheTray, HiddenByTheFilter };
    struct Case {
        const char* name;
        Right right;
        std::vector<int> joined;
    };
    const Case cases[] = {
        {"both on the board", Right::OnTheBoard, {0, 1, 2}},
        {"the right one back in the tray", Right::BackInTheTray, {0, 1}},
        {"the right one hidden by the edge filter", Right::HiddenByTheFilter, {0, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        StartSmallGame();
        PlaceGroup(0, {0, 0, -5});
        // Joined to piece 0 at the origin, piece 1 ends at (20, 0), so piece 2 belongs at (40, 0).
        // It lies about 1.4 off that spot, near enough to be pulled in.
        PlaceGroup(2, {41, 1, -5});
        // The position is set after PlaceGroup, which would otherwise put the group back on the
        // board. With it, a neighbour that was in reach a moment ago must no longer be joined.
        if (c.right == Right::BackInTheTray)
            Group(2).transform().SetLocalPosition(JigsawCellGroup::kInTray);
        if (c.right == Right::HiddenByTheFilter)
            Group(2).sceneObject().SetActive(false);
        PlaceGroup(1, {20, -40, -5});
        // The drop is about 0.7 from the fit with piece 0 and also about 0.7 from the fit with
        // piece 2 at (41, 1). The expected cells show that group 0 takes the others and piece 2 is
        // the one that moves.
        DragGroup(1, {20.5f, 0.5f, 0});
        EXPECT_EQ(CellsOf(0), c.joined);
        EXPECT_TRUE(Group(1).freeze && Group(1).cells.empty());
        const bool both = c.joined.size() == 3;
        EXPECT_EQ(Group(2).freeze, both);
        EXPECT_EQ(Group(2).cells.empty(), both);
        if (both) {
            EXPECT_NEAR(Group(0).cells[2]->transform().position().x, 40, 1e-3f) << "moved to fit";
            EXPECT_NEAR(SavedEntry(2)->pos.x, 40, 1e-3f);
            EXPECT_NEAR(SavedEntry(2)->pos.y, 0, 1e-3f);
        }
        // Joining two neighbours in one drop still sounds once.
        EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 1);
        TearDown();
    }
}

// Pieces 3 and 20 (not neighbours) are dropped on the same spot in turn, then piece 14
// elsewhere: the one drawn on top is always the one a press takes.
TEST_F(BoardPlayTest, APressTakesThePieceDrawnOnTop) {
    StartSmallGame();
    // The nearest places on the board are (-10, -10) and (10, -10), both 10 away and so beyond the
    // snap distance of 9. Pieces dropped exactly here stay loose.
    const engine::Vec3 spot{0, -10, 0};
    PlaceGroup(3, {-40, 20, -5});
    PlaceGroup(20, {40, 20, -5});
    PlaceGroup(14, {40, -20, -5});
    // A smaller z lies nearer the viewer, so "in front" is a less-than in the checks below.
    const auto depth = [](int index) { return Group(index).transform().localPosition().z; };
    // The group in hand is read before Release, because the drop clears curGroup. Releasing also
    // drops the piece again where it was, so a probe leaves it the latest drop. The result is -1
    // when the press took nothing.
    const auto pressed = [&spot] {
        Press(ScreenOf(spot));
        const JigsawCellGroup* taken = Playing().curGroup.get();
        Release();
        return taken ? taken->index : -1;
    };
    DragGroup(3, spot);
    DragGroup(20, spot + engine::Vec3{2, 2, 0});
    EXPECT_LT(depth(20), depth(3)) << "the last drop lies in front";
    EXPECT_EQ(pressed(), 20);
    // Piece 3 taken by the corner piece 20 leaves uncovered, and dropped back.
    Press(ScreenOf(spot + engine::Vec3{-9, -9, 0}));
    ASSERT_EQ(Playing().curGroup.get(), &Group(3));
    // The pointer travels (7, 9), which carries piece 3 from (0, -10) to about (7, -1). It still
    // covers the spot, so the later press there has both pieces to choose from.
    MoveTo(ScreenOf(spot + engine::Vec3{-2, 0, 0}));
    Release();
    EXPECT_LT(depth(3), depth(20));
    // Picking up and dropping an unrelated group changes neither's order.
    DragGroup(14, {-40, -30, 0});
    EXPECT_LT(depth(14), depth(3));
    EXPECT_LT(depth(3), depth(20));
    EXPECT_EQ(pressed(), 3);
    for (int index : {3, 14, 20})
        EXPECT_LT(depth(index), JigsawCellGroup::kPlacedDepth) << "loose pieces lie over placed ones";
}

// A held group rises: it shows larger about its origin, on top of everything, with a
// further, darker, softer shadow; the play logic still sees its pieces where they are.
// Dropped, it settles back over a few frames instead of jumping.
TEST_F(BoardPlayTest, AHeldGroupRisesOnTopAndSettlesWhenDropped) {
    StartSmallGame();
    const engine::Vec3 at{-40, 20, -5};
    PlaceGroup(0, at);
    PlaceGroup(1, at + engine::Vec3{0, -40, 0});
    // The two places differ by (20, 0), so piece 1 lands exactly where it fits beside piece 0
    // wherever that one lies.
    DragGroup(1, at + (Right(1) - Right(0)));
    PlaceGroup(5, {40, -20, -5});
    // Gives another group the latest drop, so the pair does not already lie in front and has to
    // rise past it when it is picked up.
    DragGroup(5, {40, -30, 0});
    // Lets the settling after these drops run out. The sizes and offsets recorded below are
    // compared with the ones after the next drop, so they must be rest values.
    Seconds(0.3f);
    JigsawCellGroup& pair = Group(0).cells.size() == 2 ? Group(0) : Group(1);
    ASSERT_EQ(pair.cells.size(), 2u) << "the pair linked";
    // The second cell is used because the group grows about its origin: a piece away from that
    // origin shows a shift as well as a change of size.
    JigsawCell& second = *pair.cells[1];
    const engine::Vec3 origin = pair.transform().position();
    const engine::Vec3 secondAt = second.transform().position();
    const engine::Vec3 quadSize = second.meshRenderer->transform().localScale();
    const engine::Vec3 shadowAt = second.shadowObj->transform().localPosition();
    const auto shown = [&pair] {
        // The state is held in a local so that the list being looped over stays alive. The closing
        // 0 stands for a group missing from the state, which no check below accepts as a scale.
        const nlohmann::json state = engine::Script::State();
        for (const auto& entry : state["groups"])
            if (entry["index"] == pair.index)
                return entry["scale"].get<float>();
        return 0.0f;
    };
    // This reference is read again after the lift and after the settling, so the rise has to alter
    // this same material instead of putting another in its place.
    auto& shadow = *second.shadowObj->GetComponent<engine::QuadRenderer>()->material();

    Press(ScreenOf(pair.FirstCell()->transform().position()));
    Seconds(JigsawCellGroup::kRiseSeconds + 0.05f);
    ASSERT_EQ(Playing().curGroup.get(), &pair);
    EXPECT_FLOAT_EQ(shown(), JigsawCellGroup::kLiftScale);
    for (const auto& [index, group] : Board().cellGroups)
        if (group.get() != &pair) {
            EXPECT_LT(pair.transform().localPosition().z, group->transform().localPosition().z) << index;
        }
    // Only x and y are compared, exactly and without a tolerance: the depth does change while the
    // group is held. What grows is the mesh's own transform below the cell, so snapping and
    // linking go on working with unscaled positions.
    EXPECT_EQ(second.transform().position().x, secondAt.x) << "the logic's piece stays put";
    EXPECT_EQ(second.transform().position().y, secondAt.y);
    const engine::Vec3 drawn = second.meshRenderer->transform().position();
    const engine::Vec3 grown = origin + (secondAt - origin) * JigsawCellGroup::kLiftScale;
    EXPECT_NEAR(drawn.x, grown.x, 1e-3f);
    EXPECT_NEAR(drawn.y, grown.y, 1e-3f);
    EXPECT_FLOAT_EQ(second.meshRenderer->transform().localScale().x,
                    quadSize.x * JigsawCellGroup::kLiftScale);
    EXPECT_GT(second.shadowObj->transform().localPosition().x, shadowAt.x + 1) << "the shadow falls further";
    EXPECT_GT(shadow.GetFloat(PieceMaterials::kShadowProperty), 1.5f) << "and softer";
    EXPECT_GT(shadow.color().a, PieceMaterials::kShadowColor.a) << "and darker";

    Release();
    // One frame into the settling the scale must lie strictly between 1 and the lifted value,
    // which fails both for a jump back and for a group that stays large.
    Frames(1);
    const float settling = shown();
    EXPECT_GT(settling, 1.0f) << "no jump";
    EXPECT_LT(settling, JigsawCellGroup::kLiftScale);
    Seconds(JigsawCellGroup::kSettleSeconds);
    EXPECT_FLOAT_EQ(shown(), 1.0f);
    EXPECT_EQ(second.meshRenderer->transform().localPosition(), (engine::Vec3{}));
    EXPECT_EQ(second.meshRenderer->transform().localScale(), quadSize);
    EXPECT_EQ(second.shadowObj->transform().localPosition(), shadowAt);
    EXPECT_FLOAT_EQ(shadow.GetFloat(PieceMaterials::kShadowProperty), 1.0f);
}

TEST_F(BoardPlayTest, ADropOverTheUiKeepsTheGroupInHand) {
    StartSmallGame();
    PlaceGroup(3, {0, 0, -5});
    const engine::Vec3 cameraAt = Camera().transform().position();
    Press(ScreenOf({0, 0, 0}));
    // The pointer reaches the tray's height, but no hover event is raised, so the group is not
    // handed over to the tray. The release is simply ignored: no sound, no saved entry, and the
    // group stays in hand.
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
    // The group was taken at its centre, so its grab offset is zero and it lands under the
    // pointer: -45 + 30 = -15 and -80 + 20 = -60.
    EXPECT_NEAR(Group(3).transform().localPosition().x, -15, 0.2f);
    EXPECT_NEAR(Group(3).transform().localPosition().y, -60, 0.2f);
    Release();
    EXPECT_FALSE(Playing().curGroup);
    EXPECT_TRUE(SavedEntry(3));
}

TEST_F(BoardPlayTest, ALinkedGroupDroppedIntoTheTrayForgetsEveryPiece) {
    StartSmallGame();
    // Dropping piece 1 first and piece 0 exactly 20 to its left leaves a linked pair with two
    // saved entries. Without both entries the checks that they are forgotten would prove nothing.
    PlaceGroup(1, {0, 10, -5});
    DragGroup(1, {0, 0, 0});
    PlaceGroup(0, {30, -20, -5});
    DragGroup(0, {-20, 0, 0});
    ASSERT_EQ(CellsOf(1), (std::vector<int>{1, 0}));
    ASSERT_TRUE(SavedEntry(0) && SavedEntry(1));

    Press(ScreenOf({0, 0, 0}));
    MoveTo({700, kTrayY});
    // The event, not the pointer's height, turns the group into a tray item, so the test raises it
    // by hand after moving there.
    EventMgr::Instance().Dispatch<>(EVENT_ID::POINTER_ENTER); // the tray strip's hover
    EXPECT_EQ(Group(1).transform().localPosition(), JigsawCellGroup::kInTray);
    ASSERT_TRUE(Playing().tempItem);
    EXPECT_FALSE(Playing().curGroup);
    MoveTo({760, kTrayY});
    EXPECT_FALSE(Playing().tempItem->isMove) << "held by the player";
    Release();
    EXPECT_FALSE(Playing().tempItem);
    EXPECT_FALSE(SavedEntry(1)) << "the group's own index is forgotten";
    EXPECT_FALSE(SavedEntry(0)) << "and so is its other piece: the whole group is in the tray";
    EXPECT_EQ(TrayPage::events.front(), "create");
    EXPECT_EQ(TrayPage::events.back(), "layout");

    // Resumed, the pair waits in the tray whole.
    Restart(true);
    Seconds(0.6f);
    ASSERT_NE(StateAs<GSFullScreen>(), nullptr);
    // Neither piece has an entry left, so the resumed game leaves them at the set-up position
    // kParked. kInTray is the position of a group handed over during play.
    EXPECT_EQ(Group(0).transform().localPosition(), JigsawCellGroup::kParked);
    EXPECT_EQ(Group(1).transform().localPosition(), JigsawCellGroup::kParked);
}

TEST_F(BoardPlayTest, AnItemPulledBackOntoTheBoardBringsItsGroupBack) {
    StartSmallGame();
    PlaceGroup(4, {0, 0, -5});
    Press(ScreenOf({0, 0, 0}));
    MoveTo({700, kTrayY});
    EventMgr::Instance().Dispatch<>(EVENT_ID::POINTER_ENTER);
    ASSERT_TRUE(Playing().tempItem);
    // The reference reads false once the object is destroyed. A plain pointer could not be tested
    // for that after the item has gone.
    const engine::Ref<engine::SceneObject> item = Playing().tempItem->sceneObject().ref();
    // Moving back over the board is enough: no event is raised here. The same press goes on
    // holding the group, so the release that follows is an ordinary drop and saves it.
    MoveTo(ScreenOf({10, 20, 0}));
    EXPECT_EQ(Playing().curGroup.get(), &Group(4));
    EXPECT_FALSE(item) << "the item is gone";
    EXPECT_NEAR(Group(4).transform().localPosition().x, 10, 0.5f);
    EXPECT_EQ(std::count(TrayPage::events.begin(), TrayPage::events.end(), "exit"), 1);
    Release();
    EXPECT_TRUE(SavedEntry(4));
}

TEST_F(BoardPlayTest, RotationPiecesStartTurnedSnapOnlyUnturnedAndKeepTheirTurn) {
    StartSmallGame(true);
    ASSERT_NE(StateAs<GSFullScreenRotation>(), nullptr);
    std::set<int> turns;
    for (const auto& [index, group] : Board().cellGroups) {
        // A turn counts quarter turns clockwise, hence the negative angle: turn 3 shows as -270
        // degrees.
        EXPECT_FLOAT_EQ(group->transform().localRotation(), -90.0f * static_cast<float>(group->Turn()))
            << index;
        turns.insert(group->Turn());
    }
    EXPECT_GT(turns.size(), 1u) << "the pieces start at random quarter turns";

    // A tap (press and release within 10 pixels) turns a quarter clockwise; more is a drag.
    struct Case {
        int group;
        engine::Vec3 at;
        float moved;
        int turned;
    };
    // The limit is inclusive: 10 pixels is still a tap and turns the piece, 11 is a drag and
    // leaves the turn alone.
    const Case cases[] = {{8, {-40, -20, -5}, 0, 1}, {9, {0, -20, -5}, 10, 1}, {10, {40, -20, -5}, 11, 0}};
    for (const Case& c : cases) {
        PlaceGroup(c.group, c.at);
        const int before = Group(c.group).Turn();
        const engine::Vec2 at = ScreenOf(c.at);
        Press(at);
        MoveTo(at + engine::Vec2{c.moved, 0}, 1);
        Release();
        EXPECT_EQ(Group(c.group).Turn(), (before + c.turned) % 4) << c.group;
        EXPECT_FALSE(Group(c.group).freeze) << c.group;
    }

    // A turned piece near its place stays loose; it snaps once turned back.
    Group(13).SetTurn(1);
    // The piece is 2 units from its place, well within the snap distance, so its turn is what
    // keeps it loose. Taps do not move it, and the same screen point serves for all three.
    PlaceGroup(13, Right(13) + engine::Vec3{2, 0, -5});
    const engine::Vec2 at13 = ScreenOf(Right(13) + engine::Vec3{2, 0, 0});
    for (int turn : {2, 3}) {
        Press(at13);
        Release();
        EXPECT_EQ(Group(13).Turn(), turn);
        EXPECT_FALSE(Group(13).freeze) << "turned " << turn;
    }
    // The third tap takes the turn from 3 round to 0, and the release of that same tap then snaps
    // the piece.
    Press(at13);
    Release();
    EXPECT_TRUE(Group(13).freeze);
    EXPECT_EQ(Group(13).transform().localPosition(), (Right(13) + engine::Vec3{0, 0, -1}));

    // Pieces link only at the same turn, beside each other as the turn shows them: piece
    // 1, right of piece 0 in the picture, lies below it when both are turned once.
    Group(1).SetTurn(1);
    PlaceGroup(1, {10, 10, -5});
    DragGroup(1, {-20, 0, 0});
    // The mismatched turn comes first, because a successful link empties group 0. Turned once, the
    // picture's offset (20, 0) becomes (0, -20), so above piece 1 at (-20, 0) the fitting spot is
    // (-20, 20), and the drop is about 1.4 off it.
    for (int turn : {2, 1}) {
        Group(0).SetTurn(turn);
        PlaceGroup(0, {30, 30, -5});
        DragGroup(0, {-19, 19, 0});
        EXPECT_EQ(CellsOf(1).size(), turn == 1 ? 2u : 1u) << "piece 0 turned " << turn;
    }
    ASSERT_EQ(CellsOf(1), (std::vector<int>{1, 0}));
    ASSERT_TRUE(SavedEntry(0) && SavedEntry(1));
    EXPECT_EQ(SavedEntry(0)->turn, 1);
    EXPECT_EQ(SavedEntry(1)->turn, 1);

    // Turned back, the pair is the picture's again.
    const engine::Vec3 pair = Group(1).transform().position();
    // Three taps take the pair from turn 1 through 2 and 3 to 0. The group turns about its own
    // position, so the point worked out beforehand stays valid.
    for (int i = 0; i < 3; ++i) {
        Press(ScreenOf(pair));
        Release();
    }
    EXPECT_EQ(Group(1).Turn(), 0);
    const engine::Vec3 gap =
        Group(1).cells[0]->transform().position() - Group(1).cells[1]->transform().position();
    EXPECT_NEAR(gap.x, 20, 1e-3f);
    EXPECT_NEAR(gap.y, 0, 1e-3f);

    // Saved turns come back on resume.
    Group(1).SetTurn(3);
    // SetTurn is called directly here, not through a tap, so the test brings the cell positions up
    // to date itself and then saves them. In the other order the stored positions would be those
    // of the old turn.
    Group(1).UpdateCellPos();
    Group(1).SaveCells(kPicture);
    Restart(true, true);
    ASSERT_EQ(CellsOf(1), (std::vector<int>{1, 0})) << "the pair is restored whole";
    EXPECT_EQ(Group(1).Turn(), 3);
    EXPECT_TRUE(Group(13).freeze);
    EXPECT_EQ(Group(13).Turn(), 0);
}

// The pieces waiting in the tray of a rotation game come back at the turns they had,
// a piece pulled back into the tray from the board at the turn it had there; a play
// record of before turns were kept brings them back unturned.
TEST_F(BoardPlayTest, ATrayPieceOfARotationGameKeepsItsTurnOnResume) {
    StartSmallGame(true);
    PlaceGroup(5, {0, 0, -5});
    // One quarter past the turn it started with, so a resume that brought back the starting turn
    // would fail.
    const int turned = (Group(5).Turn() + 1) % 4;
    Group(5).SetTurn(turned);
    Press(ScreenOf({0, 0, 0}));
    MoveTo({700, kTrayY});
    EventMgr::Instance().Dispatch<>(EVENT_ID::POINTER_ENTER); // the tray strip's hover
    ASSERT_TRUE(Playing().tempItem);
    Release();
    ASSERT_FALSE(SavedEntry(5)) << "in the tray";
    // Taken before Restart, which destroys these groups. Piece 5 has no saved entry any more, so
    // its turn has to come back from the turns kept in the play record.
    std::map<int, int> turns;
    for (const auto& [index, group] : Board().cellGroups)
        turns[index] = group->Turn();
    ASSERT_EQ(turns.at(5), turned);
    std::set<int> kinds;
    for (const auto& [index, turn] : turns)
        kinds.insert(turn);
    ASSERT_GT(kinds.size(), 1u) << "turned at random";

    Restart(true, true);
    Seconds(0.6f);
    for (const auto& [index, group] : Board().cellGroups) {
        EXPECT_EQ(group->transform().localPosition(), JigsawCellGroup::kParked) << index;
        EXPECT_EQ(group->Turn(), turns.at(index)) << index;
    }

    auto played = PlayerSingle::GetPlayed(kPicture);
    ASSERT_TRUE(played);
    // Stands in for a record without turns. Restart leaves the running game first, so the zeros
    // expected below also require that leaving does not write the turns back.
    played->turns.clear();
    PlayerSingle::SetPlayed(kPicture, *played);
    Restart(true, true);
    for (const auto& [index, group] : Board().cellGroups)
        EXPECT_EQ(group->Turn(), 0) << index;
}

TEST_F(BoardPlayTest, TheBoardFollowsTheFingersAndTheWheelWithinTheStartView) {
    StartSmallGame();
    auto& state = *StateAs<GSFullScreen>();
    const float size = Camera().orthographicSize();
    EXPECT_FLOAT_EQ(state.initOrthographicSize, size);
    EXPECT_FLOAT_EQ(state.minOrthographicSize, size / 8);
    const engine::Vec3 view = Camera().transform().position();
    // A height fraction f of the view lies (2f - 1) times the size above the camera: 0.902 gives
    // 0.804 of the size above its centre, 0.209 gives 0.582 below it.
    EXPECT_NEAR(state.top, view.y + (2 * 0.902f - 1) * size, 1e-3f);
    EXPECT_NEAR(state.bottom, view.y + (2 * 0.209f - 1) * size, 1e-3f);
    const auto boardAt = [](engine::Vec2 screen) { return Camera().ScreenToWorld({screen.x, screen.y, 0}); };
    PlaceGroup(5, {0, 0, -5});
    const engine::Vec3 piece = Group(5).transform().localPosition();

    // Two fingers 400 pixels apart: spread to 600 zooms in to 2/3 of the size, pinched
    // back to 400 it is the size again; the board point under their midpoint stays there,
    // and no piece moves. Pinched closer still, the view stops at its starting size.
    const engine::Vec2 middle{540, 1100};
    const engine::Vec3 anchor = boardAt(middle);
    Pinch(middle - engine::Vec2{200, 0}, middle + engine::Vec2{200, 0}, 100.0f / 30.0f);
    EXPECT_NEAR(Camera().orthographicSize(), size * 400 / 600, 1e-2f);
    EXPECT_NEAR(boardAt(middle).x, anchor.x, 1e-2f);
    EXPECT_NEAR(boardAt(middle).y, anchor.y, 1e-2f);
    Pinch(middle - engine::Vec2{300, 0}, middle + engine::Vec2{300, 0}, -100.0f / 30.0f);
    EXPECT_NEAR(Camera().orthographicSize(), size, 1e-2f);
    // The fingers close from 600 to 100 pixels, which would ask for six times the size. The view
    // must stop exactly at its starting size.
    Pinch(middle - engine::Vec2{300, 0}, middle + engine::Vec2{300, 0}, -250.0f / 30.0f);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), size);
    EXPECT_EQ(Group(5).transform().localPosition(), piece);

    // At any zoom a pan keeps the board point under the finger: the board moves with it,
    // one screen pixel per pixel, up to the limits.
    for (const float zoom : {1.0f, 0.25f}) {
        Camera().SetOrthographicSize(size * zoom);
        Camera().transform().SetPosition(view);
        const engine::Vec2 from = ScreenOf({-45, -80, 0});
        const engine::Vec3 grabbed = boardAt(from);
        Press(from);
        MoveTo(from + engine::Vec2{20, -30}, 2);
        EXPECT_NEAR(boardAt(from + engine::Vec2{20, -30}).x, grabbed.x, 1e-2f) << zoom;
        EXPECT_NEAR(boardAt(from + engine::Vec2{20, -30}).y, grabbed.y, 1e-2f) << zoom;
        EXPECT_LT(Camera().transform().position().x, view.x) << "the board moved right with the finger";
        // Screen y grows downwards, so this drags the board far to the right and up. The camera
        // goes the opposite way and stops at its left and bottom limits.
        MoveTo({5000, -5000}, 2);
        EXPECT_FLOAT_EQ(Camera().transform().position().x, state.left);
        EXPECT_FLOAT_EQ(Camera().transform().position().y, state.bottom);
        Release();
    }
    Camera().SetOrthographicSize(size);
    Camera().transform().SetPosition(view);

    // A dragged group stays inside the limits too.
    Press(ScreenOf({0, 0, 0}));
    // A held group goes with the pointer, not against it as the camera does, so far left and up
    // ends at the left and top limits.
    MoveTo({-4000, -4000}, 2);
    EXPECT_FLOAT_EQ(Group(5).transform().localPosition().x, state.left);
    EXPECT_FLOAT_EQ(Group(5).transform().localPosition().y, state.top);
    Release();

    // The wheel zooms about the mouse; over the tray it does nothing.
    const engine::Vec2 mouse{700, 900};
    const engine::Vec3 under = boardAt(mouse);
    engine::Input::Wheel(2, mouse);
    Frames(1);
    // Each notch multiplies the size by 0.9, so two give 0.81.
    EXPECT_NEAR(Camera().orthographicSize(), size * 0.81f, 1e-2f);
    EXPECT_NEAR(boardAt(mouse).x, under.x, 1e-2f);
    EXPECT_NEAR(boardAt(mouse).y, under.y, 1e-2f);
    engine::Input::Wheel(1, {540, kTrayY});
    Frames(1);
    EXPECT_NEAR(Camera().orthographicSize(), size * 0.81f, 1e-2f);
    // Five notches out more than undo the two in, so the size is held at its starting value and
    // can be compared exactly.
    engine::Input::Wheel(-5, mouse);
    Frames(1);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), size);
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

    // Two fingers 400 pixels apart spread to 600 zoom in to 2/3 of the size; pinched back
    // to 400 the view is its starting size again.
    const auto pinch = [](engine::Vec2 a, engine::Vec2 b, float step) {
        // The finger ids are neither consecutive nor in rising order, so the input code must not
        // treat them as positions in a list.
        Finger(SDL_FINGERDOWN, 7, a);
        Finger(SDL_FINGERDOWN, 3, b);
        TouchFrame();
        for (int i = 1; i <= 30; ++i) {
            Finger(SDL_FINGERMOTION, 7, a - engine::Vec2{step * static_cast<float>(i), 0});
            Finger(SDL_FINGERMOTION, 3, b + engine::Vec2{step * static_cast<float>(i), 0});
            TouchFrame();
        }
        // The lift events carry the starting points, not the last ones. The expected sizes hold as
        // long as the position of a lift does not feed the zoom.
        Finger(SDL_FINGERUP, 3, b); // lifted out of order
        TouchFrame();
        Finger(SDL_FINGERUP, 7, a);
        TouchFrame();
        TouchFrame();
    };
    const engine::Vec2 middle{540, 1100};
    pinch(middle - engine::Vec2{200, 0}, middle + engine::Vec2{200, 0}, 100.0f / 30.0f);
    EXPECT_NEAR(Camera().orthographicSize(), size * 400 / 600, 1e-2f);
    pinch(middle - engine::Vec2{300, 0}, middle + engine::Vec2{300, 0}, -100.0f / 30.0f);
    EXPECT_NEAR(Camera().orthographicSize(), size, 1e-2f);
    EXPECT_TRUE(Group(5).freeze) << "no gesture moves a placed piece";
}

TEST_F(BoardPlayTest, PlacingTheLastGroupStoresFullProgressAndShowsCompletion) {
    StartSmallGame();
    // Marks 23 of the 24 groups as placed without playing them, so the one real drop below is what
    // completes the picture.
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
    // Checked again a frame later because the completion state is now running and must not
    // overwrite the full progress.
    EXPECT_FLOAT_EQ(PlayerSingle::GetPlayed(kPicture)->progress, 100);
    EXPECT_NE(UIManagement::Instance().dynamicLayer.currentDialog, DIALOG_TYPE::COMPLETE)
        << "the finished picture stays in view first";
    const engine::Transform* sweep =
        engine::SceneObject::Find(BoardScene::kRoot)->transform().Find(BoardScene::kSweep);
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(sweep->sceneObject().activeSelf()) << "with its sweep of light";
    Seconds(GSComplete::kFinishSeconds + 0.1f);
    EXPECT_FALSE(sweep->sceneObject().activeSelf());
    EXPECT_EQ(UIManagement::Instance().dynamicLayer.currentDialog, DIALOG_TYPE::COMPLETE);
}

// What a game killed at any moment leaves in its record: the share of pieces in their
// places, stored with the positions at each drop.
TEST_F(BoardPlayTest, ProgressCountsPlacedPiecesAndIsStoredAtEachDrop) {
    StartSmallGame();
    const auto stored = [] { return PlayerSingle::GetPlayed(kPicture)->progress; };
    PlaceGroup(1, {0, 0, -5});
    PlaceGroup(0, {30, -20, -5});
    DragGroup(0, {-20, 0, 0});
    ASSERT_TRUE(Group(0).freeze && Group(0).cells.empty());
    // Group 0 is frozen but holds no cell. Progress counts cells in frozen groups, not the groups
    // themselves, so it adds nothing.
    EXPECT_EQ(stored(), 0) << "an emptied group places nothing";
    DragGroup(1, Right(1) + engine::Vec3{1, 1, 0});
    ASSERT_TRUE(Group(1).freeze);
    // Compared exactly, so the share has to be worked out in float and multiplied by 100
    // afterwards: 2 of 24 gives about 8.33, and 3 of 24 below gives 12.5.
    EXPECT_EQ(stored(), 2.0f / 24.0f * 100.0f) << "the placed pair counts two";
    PlaceGroup(9, {0, -30, -5});
    DragGroup(9, Right(9));
    EXPECT_EQ(stored(), 3.0f / 24.0f * 100.0f);
}

TEST_F(BoardPlayTest, LeavingStoresTheFrozenShareAsAFloat) {
    StartGame(MakeContext(10, 7, 200, 140));
    for (int i = 0; i < 30; ++i)
        Group(i * 2).freeze = true;
    GPGame::Back();
    const float progress = PlayerSingle::GetPlayed(kPicture)->progress;
    // Freezes 30 of 70 pieces, the even ones from 0 to 58. Division in whole numbers would store
    // 0, and a rounded percentage 43, so the exact comparison rules out both.
    EXPECT_EQ(progress, 30.0f / 70.0f * 100.0f);
    EXPECT_NEAR(progress, 42.857f, 1e-3f);
    for (EVENT_ID id : {EVENT_ID::MOUSE_DOWN, EVENT_ID::MOUSE_DRAG, EVENT_ID::MOUSE_UP, EVENT_ID::DARG,
                        EVENT_ID::POINTER_ENTER, EVENT_ID::PICT_OVER})
        EXPECT_FALSE(EventMgr::Instance().HasHandlers(id));
    // The handlers of the play state go with it, but this one has to outlive the game: the next
    // game changes its states through it.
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
    // A second handler left from the first game would answer each change of state twice.
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EVENT_ID::CHANGE_GAME_STATUS), 1u);

    // Input and the hint's completion check reach the new game's state.
    PlaceGroup(3, {0, 0, -5});
    DragGroup(3, Right(3));
    EXPECT_TRUE(Group(3).freeze);
    for (const auto& [index, group] : next->cellGroups)
        group->freeze = true;
    // Request collects one answer per handler, so a single answer shows that the first game's
    // state no longer listens.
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
    // Position 5 in the list is also group 5, so the groups are listed in the order of their
    // index.
    const auto& entry = state["groups"][5];
    EXPECT_EQ(entry["index"], 5);
    EXPECT_EQ(entry["cells"], nlohmann::json::array({5}));
    EXPECT_EQ(entry["freeze"], false);
    EXPECT_FLOAT_EQ(entry["z"].get<float>(), -6);
    const engine::Vec2 screen = ScreenOf({12, -7, 0});
    // The state line holds whole pixels, so rounding can put it up to half a pixel from the exact
    // position.
    EXPECT_NEAR(entry["screen"][0].get<int>(), screen.x, 0.51f);
    EXPECT_NEAR(entry["screen"][1].get<int>(), screen.y, 0.51f);
    const engine::Vec2 target = ScreenOf(Right(5));
    EXPECT_NEAR(entry["target"][1].get<int>(), target.y, 0.51f);
    EXPECT_GT(entry["screen"][1].get<int>(), entry["target"][1].get<int>()) << "y grows downwards";
}
