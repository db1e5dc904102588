// The game start: the progress record's creation, replacement or reuse, and the restore
// of saved pieces.

#include "BoardFixture.h"

#include "Board/GSComplete.h"
#include "Board/GSFullScreen.h"
#include "Board/GSOnStart.h"

#include <algorithm>

using namespace board_test;

namespace {

// 6 x 4 pieces of a 120 x 80 picture; piece (px, py) belongs at (20 px - 50, 30 - 20 py).
class BoardStartTest : public BoardFixture {
protected:
    static engine::Vec3 RightOf(int index) {
        return {20.0f * (index % 6) - 50, 30.0f - 20.0f * (index / 6), 0};
    }
    static void Store(Played played, const std::vector<JigsawProgress>& pieces) {
        played.imageId = kPicture;
        PlayerSingle::AddHistoryData(played);
        for (const auto& piece : pieces)
            PlayerSingle::SetPlayedProgress(kPicture, piece);
    }
    static Played Record(int number, int type, float progress) {
        Played played;
        played.groupId = 7;
        played.number = number;
        played.type = type;
        played.progress = progress;
        return played;
    }
    static int FrozenCount() {
        return static_cast<int>(std::count_if(Board().cellGroups.begin(), Board().cellGroups.end(),
                                              [](const auto& g) { return g.second->freeze; }));
    }
};

} // namespace

TEST_F(BoardStartTest, TheStoredRecordIsKeptOnlyForTheSameSettings) {
    struct Case {
        const char* name;
        bool stored;
        int number, type;
        bool keeps;
    };
    const Case cases[] = {
        {"no record", false, 0, 0, false},    {"resumed without a record", false, 0, 0, false},
        {"same settings", true, 24, 0, true}, {"other piece count", true, 35, 0, false},
        {"other mode", true, 24, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.stored)
            Store(Record(c.number, c.type, 40), {{5, RightOf(5)}});
        auto context = MakeContext(6, 4, 120, 80);
        context->isProgress = std::string(c.name).starts_with("resumed");
        StartGame(context, 2);
        const auto played = PlayerSingle::GetPlayed(kPicture);
        ASSERT_TRUE(played) << c.name;
        EXPECT_EQ(played->number, c.keeps ? c.number : 24) << c.name;
        EXPECT_FLOAT_EQ(played->progress, c.keeps ? 40 : 0) << c.name;
        EXPECT_EQ(PlayerSingle::GetHistoryData().history, std::vector<std::string>{kPicture}) << c.name;
        EXPECT_EQ(Group(5).freeze, c.keeps) << c.name << ": the saved piece is restored only with the record";
        EXPECT_EQ(Saved().progress.size(), c.keeps ? 1u : 0u) << c.name;
        Seconds(0.6f);
        EXPECT_NE(StateAs<GSFullScreen>(), nullptr) << c.name;
        TearDown();
    }
}

TEST_F(BoardStartTest, AnUnfinishedPuzzleIsRestoredAtOnceWithSnapsAndLinks) {
    Store(Record(24, 0, 25), {{0, RightOf(0) + engine::Vec3{2, 2, -1}}, // within the snap distance
                              {99, {0, 0, -1}},                         // names no piece
                              {8, {10, -10, -1}},
                              {9, {30.5f, -10, -1}},    // 20 right of piece 8: links to it
                              {15, {30.5f, -30, -1}}}); // under piece 9 in the grid: links to the pair
    auto context = MakeContext(6, 4, 120, 80);
    context->isProgress = true;
    StartGame(context, 2);
    ASSERT_NE(StateAs<GSOnStart>(), nullptr);
    EXPECT_TRUE(Group(0).freeze);
    EXPECT_EQ(Group(0).transform().localPosition(), (RightOf(0) + engine::Vec3{0, 0, -1}));
    EXPECT_FALSE(Group(8).freeze);
    ASSERT_EQ(Group(8).cells.size(), 3u);
    EXPECT_EQ(Group(8).cells[1]->index, 9);
    EXPECT_EQ(Group(8).cells[2]->index, 15);
    EXPECT_TRUE(Group(9).freeze && Group(15).freeze);
    EXPECT_NEAR(Group(8).cells[2]->transform().position().x, 30, 1e-4f);
    EXPECT_NEAR(Group(8).cells[2]->transform().position().y, -30, 1e-4f);
    EXPECT_EQ(Group(1).transform().localPosition(), JigsawCellGroup::kParked);
    EXPECT_TRUE(Clips().empty()) << "the restore is silent";
    EXPECT_FLOAT_EQ(PlayerSingle::GetPlayed(kPicture)->progress, 25);

    Seconds(0.4f);
    EXPECT_NE(StateAs<GSOnStart>(), nullptr) << "play starts half a second after the restore";
    Seconds(0.2f);
    EXPECT_NE(StateAs<GSFullScreen>(), nullptr);
    EXPECT_EQ(TrayPage::fills, 1);
}

TEST_F(BoardStartTest, AFinishedPuzzleAnimatesBackPieceByPieceAndCompletes) {
    std::vector<JigsawProgress> pieces;
    for (int i = 0; i < 24; ++i)
        pieces.push_back({i, RightOf(i) + engine::Vec3{0, 0, -1}});
    Store(Record(24, 0, 100), pieces);
    StartGame(MakeContext(6, 4, 120, 80), 2);
    // One piece lands every 0.1 s (three frames), never two at once.
    std::vector<int> frozen;
    for (int frame = 0; frame < 24 * 3 + 6 && !StateAs<GSComplete>(); ++frame) {
        frozen.push_back(FrozenCount());
        Frames(1);
    }
    const auto first = std::find(frozen.begin(), frozen.end(), 1) - frozen.begin();
    const auto last = std::find(frozen.begin(), frozen.end(), 24) - frozen.begin();
    ASSERT_LT(last, static_cast<long>(frozen.size()));
    EXPECT_EQ(last - first, 23 * 3);
    for (std::size_t i = 3; i < frozen.size(); ++i)
        EXPECT_LE(frozen[i] - frozen[i - 3], 1) << "frame " << i;
    EXPECT_EQ(FrozenCount(), 24);
    Seconds(0.6f);
    EXPECT_NE(StateAs<GSComplete>(), nullptr) << "straight to completion";
    Frames(1);
    EXPECT_EQ(CountPlayed("Audios/game_win_0"), 1);
    EXPECT_EQ(TrayPage::fills, 0) << "no play state, no tray";
}

TEST_F(BoardStartTest, UnreadableSavedPositionsStartThePictureAfresh) {
    Store(Record(24, 0, 60), {});
    engine::Preferences::SetString("palyer_progress_" + kPicture, "{\"progress\": [{\"id\": 3, \"pos\": ");
    auto context = MakeContext(6, 4, 120, 80);
    context->isProgress = true;
    StartGame(context, 2);
    Seconds(0.6f);
    EXPECT_NE(StateAs<GSFullScreen>(), nullptr);
    for (const auto& [index, group] : Board().cellGroups)
        EXPECT_EQ(group->transform().localPosition(), JigsawCellGroup::kParked) << index;
    // Play saves into a fresh, readable list.
    PlaceGroup(3, {0, 0, -5});
    DragGroup(3, {1, 1, 0});
    ASSERT_EQ(Saved().progress.size(), 1u);
    EXPECT_EQ(Saved().progress[0].id, 3);
}

TEST_F(BoardStartTest, ARestoredPieceNeverLinksIntoAGroupStillInTheTray) {
    // Piece 1's parked neighbours have no board position: expected from them it would
    // lie at (20, 0), where it was saved.
    Store(Record(24, 0, 10), {{1, {20, 0, -1}}});
    auto context = MakeContext(6, 4, 120, 80);
    context->isProgress = true;
    StartGame(context, 2);
    EXPECT_FALSE(Group(1).freeze);
    EXPECT_EQ(Group(1).transform().localPosition(), (engine::Vec3{20, 0, JigsawCellGroup::kReboundDepth}))
        << "loose, in front of the placed pieces";
    EXPECT_EQ(Group(0).cells.size(), 1u);
    EXPECT_EQ(Group(2).cells.size(), 1u);
}

// Pieces 0, 1, 2 of the top row were saved as one group, piece 1 last: it joins both
// neighbours. Piece 8 was saved on its own, loose, last of all: it lies on top.
TEST_F(BoardStartTest, ASavedGroupOfThreeComesBackWholeAndLoosePiecesKeepTheirOrder) {
    const engine::Vec3 shift{3, -40, -1};
    Store(Record(24, 0, 0),
          {{0, RightOf(0) + shift}, {2, RightOf(2) + shift}, {1, RightOf(1) + shift}, {8, {40, -20, -1}}});
    auto context = MakeContext(6, 4, 120, 80);
    context->isProgress = true;
    StartGame(context, 2);
    ASSERT_EQ(Group(0).cells.size(), 3u);
    EXPECT_TRUE(Group(1).freeze && Group(2).freeze);
    EXPECT_TRUE(Group(1).cells.empty() && Group(2).cells.empty());
    for (const auto& cell : Group(0).cells) {
        EXPECT_NEAR(cell->transform().position().x, RightOf(cell->index).x + 3, 1e-4f) << cell->index;
        EXPECT_NEAR(cell->transform().position().y, RightOf(cell->index).y - 40, 1e-4f) << cell->index;
    }
    EXPECT_LT(Group(8).transform().localPosition().z, Group(0).transform().localPosition().z);
    EXPECT_LT(Group(0).transform().localPosition().z, JigsawCellGroup::kPlacedDepth);
    Seconds(0.6f);
    ASSERT_NE(StateAs<GSFullScreen>(), nullptr);
    EXPECT_LT(Group(8).transform().localPosition().z, Group(0).transform().localPosition().z)
        << "play keeps the order";
}

// A record of today's form has no turns: in a rotation game its pieces come back
// unturned (the tray's pieces are turned at random).
TEST_F(BoardStartTest, ARecordWithoutTurnsRestoresItsPiecesUnturned) {
    Store(Record(24, 1, 10), {});
    engine::Preferences::SetString("palyer_progress_" + kPicture,
                                   R"({"progress":[{"id":8,"pos":{"x":10,"y":-10,"z":-1}},)"
                                   R"({"id":0,"pos":{"x":-49,"y":31,"z":-1}}]})");
    auto context = MakeContext(6, 4, 120, 80);
    context->isProgress = true;
    context->isRotation = true;
    StartGame(context, 2);
    EXPECT_EQ(Group(8).Turn(), 0);
    EXPECT_EQ(Group(8).transform().localPosition().x, 10);
    EXPECT_TRUE(Group(0).freeze) << "unturned, it snaps";
    EXPECT_EQ(Group(0).Turn(), 0);
}

TEST_F(BoardStartTest, BoundsSpanTheCorrectPlacesOfTheBoard) {
    auto context = MakeContext(7, 5, 1080, 500);
    StartGame(context, 2);
    EXPECT_FLOAT_EQ(context->nx, -462);
    EXPECT_FLOAT_EQ(context->px, 462);
    EXPECT_FLOAT_EQ(context->ny, -200);
    EXPECT_FLOAT_EQ(context->py, 200);
}

// Stored positions far off the board come back inside it, where the player can reach
// them; an entry that cannot be read sends only its piece back to the tray.
TEST_F(BoardStartTest, RestoredPiecesLandInsideTheBoardAndBadEntriesGoToTheTray) {
    Store(Record(24, 0, 10), {});
    engine::Preferences::SetString("palyer_progress_" + kPicture, R"({"progress":[
        {"id":4,"pos":{"x":1e30,"y":-1e30,"z":-1}},
        {"id":10,"pos":{"x":-3e38,"y":12,"z":-1}},
        {"id":13,"pos":{"x":null,"y":0,"z":-1}},
        {"id":20,"pos":{"x":-10,"y":-10,"z":-1}}]})");
    auto context = MakeContext(6, 4, 120, 80);
    context->isProgress = true;
    StartGame(context, 2);
    // Loose pieces come back above the placed ones' depth; only x and y are clamped.
    const std::pair<int, engine::Vec2> expected[] = {{4, {50, -30}}, {10, {-50, 12}}, {20, {-10, -10}}};
    for (const auto& [index, place] : expected) {
        const auto position = Group(index).transform().localPosition();
        EXPECT_EQ(position.x, place.x) << index;
        EXPECT_EQ(position.y, place.y) << index;
        EXPECT_LT(position.z, -1) << index;
    }
    EXPECT_EQ(Group(13).transform().localPosition(), JigsawCellGroup::kParked);
    Seconds(0.6f);
    EXPECT_NE(StateAs<GSFullScreen>(), nullptr);
}

// Every place of the board can be reached without zooming: a fresh or resumed game frames
// the whole picture inside the screen's width and above the tray, whatever its shape.
TEST_F(BoardStartTest, EveryPictureShapeIsFramedAboveTheTray) {
    constexpr float kTrayTop = 2340 - 489; // the game page's tray
    struct Case {
        int w, h;
        bool resume;
    };
    const Case cases[] = {{160, 120, false}, {120, 120, false}, {90, 160, false},
                          {60, 160, false},  {90, 160, true},   {160, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.resume ? ", resumed" : ""));
        TearDown();
        SetUp();
        if (c.resume) // one piece placed in an earlier session
            Store(Record(24, 1, 0), {{0, {-c.w / 2.0f + c.w / 12.0f, c.h / 2.0f - c.h / 8.0f, -1}}});
        StartGame(MakeContext(6, 4, c.w, c.h), 10);
        const engine::Vec2 topLeft = ScreenOf({-c.w / 2.0f, c.h / 2.0f, 0});
        const engine::Vec2 bottomRight = ScreenOf({c.w / 2.0f, -c.h / 2.0f, 0});
        EXPECT_GE(topLeft.x, -0.5f);
        EXPECT_LE(bottomRight.x, 1080.5f);
        EXPECT_GE(topLeft.y, 150.0f) << "clear of the top buttons";
        EXPECT_LE(bottomRight.y, kTrayTop) << "clear of the tray";
        // As large as that allows: the full width, or the band's height.
        EXPECT_TRUE(bottomRight.x - topLeft.x > 1079.0f || bottomRight.y - topLeft.y > 1500.0f)
            << topLeft.x << "," << topLeft.y << " " << bottomRight.x << "," << bottomRight.y;
    }
}
