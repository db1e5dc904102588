// Split-screen play: the region layout of every grid, the outline pieces, the set-up of
// a region (camera flight, limits, visible groups, tray, outlines, the one-time shrink),
// the link search of this mode, and completion region by region.

#include "BoardFixture.h"

#include "Board/BetweenRegionsInterstitial.h"
#include "Board/BoardScene.h"
#include "Board/GSComplete.h"
#include "Board/GSInitialized.h"
#include "Board/GSOnSplit.h"
#include "Board/GSOnSplitRotation.h"
#include "Board/PieceMaterials.h"
#include "Board/SplitScreenLayout.h"
#include "Board/UIGamePage.h"
#include "Views/CompletePageTemplate.h"
#include "Views/GamePageTemplate.h"
#include "engine/image/Image.h"
#include "engine/platform/Script.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

using namespace board_test;

namespace {

// Screen height over width of the two screens the figures are checked on: the reference
// 1080 x 2340 (k = 0) and a wider 1080 x 1920.
const float kTall = 2340.0f / 1080.0f;
const float kWide = 1920.0f / 1080.0f;

// The expected zooms follow from the view's width, which is twice the zoom divided by the screen
// ratio. For 24 pieces, 2 * 1137.5 / (2340 / 1080) and 2 * 933.33 / (1920 / 1080) both give 1050
// units for a picture 1000 wide, so the smallest grid fits whole on either screen. Larger grids
// show a part: 2 * 325 / (2340 / 1080) is 300 units.
TEST(SplitScreenLayoutTest, CameraPositionsAndZoomOfEveryGrid) {
    // A picture 1000 pixels wide; ch is the cell height of a 700-pixel-high picture.
    struct Case {
        int pieces;
        int ch;
        float ratio;
        int region;
        float x, y, zoom;
    };
    const Case cases[] = {
        {24, 175, kTall, 0, 0.0f, -120.37037658691406f, 1137.5f},
        {24, 175, kWide, 0, 0.0f, -98.76543426513672f, 933.3333129882812f},
        {35, 140, kTall, 0, -170.83334350585938f, -120.18518829345703f, 650.0f},
        {35, 140, kTall, 1, 170.83334350585938f, -120.18518829345703f, 650.0f},
        {35, 140, kWide, 1, 122.22222900390625f, -109.38272094726562f, 688.8889770507812f},
        {70, 100, kTall, 1, 170.83334350585938f, -120.18518829345703f, 650.0f},
        {140, 70, kWide, 0, -122.22222900390625f, -109.38272094726562f, 688.8889770507812f},
        {280, 50, kTall, 0, -306.25f, 84.90740966796875f, 325.0f},
        {280, 50, kTall, 2, 135.4166717529297f, 84.90740966796875f, 325.0f},
        {280, 50, kTall, 5, -135.4166717529297f, -244.90740966796875f, 325.0f},
        {280, 50, kWide, 1, -188.888916015625f, 43.641963958740234f, 422.2222900390625f},
        {280, 50, kWide, 7, 311.11114501953125f, -296.9753112792969f, 422.2222900390625f},
        {630, 33, kTall, 1, -65.41667175292969f, 91.40740966796875f, 325.0f},
        {630, 33, kTall, 6, 205.4166717529297f, -234.90740966796875f, 325.0f},
        {630, 33, kWide, 2, 258.888916015625f, 50.141963958740234f, 422.2222900390625f},
        {630, 33, kWide, 4, -311.11114501953125f, -286.9753112792969f, 422.2222900390625f},
        {1200, 23, kTall, 0, -373.3333435058594f, 165.92591857910156f, 229.6666717529297f},
        {1200, 23, kTall, 7, 0.0f, -61.074073791503906f, 229.6666717529297f},
        {1200, 23, kTall, 13, 186.6666717529297f, -305.9259033203125f, 229.6666717529297f},
        {1200, 23, kWide, 4, 451.11114501953125f, 170.24691772460938f, 227.33335876464844f},
        {1200, 23, kWide, 10, -451.11114501953125f, -310.2469177246094f, 227.33335876464844f},
        {1200, 23, kWide, 11, -225.55557250976562f, -310.2469177246094f, 227.33335876464844f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.pieces << " pieces, region " << c.region << ", ratio " << c.ratio);
        // The terms are the screen ratio, the picture's width and the height of one cell, in that
        // order; the cell height is ch of the table, not the picture's height.
        const auto layout =
            SplitScreenLayout::Of(c.pieces, SplitScreenLayout::Terms::Of(c.ratio, 1000, c.ch));
        // Asserted rather than expected, because the checks below dereference the layout; the same
        // holds for the region, whose at() would throw if it were absent.
        ASSERT_TRUE(layout);
        ASSERT_TRUE(layout->cameraPos.contains(c.region));
        EXPECT_FLOAT_EQ(layout->cameraPos.at(c.region).x, c.x);
        EXPECT_FLOAT_EQ(layout->cameraPos.at(c.region).y, c.y);
        EXPECT_FLOAT_EQ(layout->zoom, c.zoom);
    }
    // A piece count that is not one of the split grids gives an empty result, so callers must test
    // it before use.
    EXPECT_FALSE(SplitScreenLayout::Of(48, SplitScreenLayout::Terms::Of(kTall, 1000, 100)));
}

// The number of a region is its row band times the number of column bands, plus its column band.
// With 280 pieces (20 x 14) the bands are 5 columns and 7 rows: column 19, row 13 is in row band 1
// and column band 3, so 1 * 4 + 3 = 7. The last two cases lie just outside their grids, column 20
// of 20 and row 5 of 5, and must give -1.
TEST(SplitScreenLayoutTest, RegionsRunThroughTheColumnBandsRowBandByRowBand) {
    struct Case {
        int pieces, column, row, region;
    };
    const Case cases[] = {
        {24, 5, 3, 0},    {35, 3, 4, 0},      {35, 4, 0, 1},    {70, 4, 6, 0},    {70, 5, 0, 1},
        {140, 6, 9, 0},   {140, 7, 0, 1},     {280, 4, 6, 0},   {280, 5, 6, 1},   {280, 15, 6, 3},
        {280, 0, 7, 4},   {280, 19, 13, 7},   {630, 22, 10, 2}, {630, 23, 11, 7}, {630, 7, 20, 4},
        {630, 8, 11, 5},  {1200, 39, 29, 14}, {1200, 8, 10, 6}, {1200, 7, 9, 0},  {1200, 32, 19, 9},
        {280, 20, 0, -1}, {35, 0, 5, -1},
    };
    for (const Case& c : cases) {
        // Default terms are enough here: which region a cell belongs to is expected to be the same
        // whatever the screen and picture measure.
        const auto layout = SplitScreenLayout::Of(c.pieces, {});
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->RegionOf(c.column, c.row), c.region)
            << c.pieces << " pieces, column " << c.column << ", row " << c.row;
    }
}

class SplitScreenTest : public BoardFixture {
protected:
    // Static, so that the hook's lambda can count without capturing a fixture object.
    static inline int requests = 0;

    // Several tests also call this at the top of each case in their loops, with no TearDown in
    // between, so the counter has to start from zero here and not just at its definition.
    void SetUp() override {
        BoardFixture::SetUp();
        Local::split_screen(true);
        requests = 0;
        BetweenRegionsInterstitial::ShowInterstitialPartition = [] { ++requests; };
    }
    void TearDown() override {
        // The hook is static and would outlive the test, so it is taken away before the base
        // fixture is torn down.
        BetweenRegionsInterstitial::ShowInterstitialPartition = nullptr;
        BoardFixture::TearDown();
    }

    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // evaluated once more for the result, after the last frame too, so it must be free to run
    // repeatedly without side effects.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 150) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frames(1);
        return done();
    }
    // Runs until the play state of `region` has set its region up (its limits are set and
    // its tray is filled).
    static void PlayRegion(int region) {
        // Fills are counted from here, so that the tray filled for an earlier region does not pass
        // for this one's.
        const int before = TrayPage::fills;
        // Split() is tested first because it is null while another state runs. The limits start at
        // 0, so right > left holds once they are set. Where the GAME dialog exists, its presence
        // stands in for a counted tray fill. A failed assertion leaves this helper but not the
        // calling test.
        ASSERT_TRUE(RunUntil([&] {
            return Split() && Split()->cuttentId == region && Split()->right > Split()->left &&
                   (TrayPage::fills > before || UIManagement::Instance().IsExistence(DIALOG_TYPE::GAME));
        })) << "region "
            << region << " was not set up";
    }
    // Null unless a split state is current. The rotation state passes as one too: the restored
    // game at the end gets through PlayRegion while GSOnSplitRotation is running.
    static GSOnSplit* Split() { return StateAs<GSOnSplit>(); }
    static const std::vector<GroupRef>& Region(int region) { return Board().splitCellGroups.at(region); }
    // Searches all the lists by group index, and gives -1 for a group that is in no region.
    static int RegionOfGroup(int index) {
        for (const auto& [region, groups] : Board().splitCellGroups)
            for (const auto& group : groups)
                if (group->index == index)
                    return region;
        return -1;
    }
    // Ask this of a group that still has its cell: linking a group into another empties it.
    static engine::Vec3 Right(int index) { return Group(index).FirstCell()->rightPos; }
    // Places every group of the region but one in its middle as a hint does, then
    // drops that one into its place by hand.
    static void FinishRegion(int region) {
        // A copy of the list, so that nothing the placing does to the board's own lists can
        // disturb the loops below.
        const std::vector<GroupRef> groups = Region(region);
        // Takes the group halfway through the list. In region 0 of 7 x 5, a list of 20 groups in
        // board order, that is entry 10, piece 16 in column 2 of row 2.
        const int last = groups[groups.size() / 2]->index;
        for (const auto& group : groups)
            if (group->index != last && !group->freeze) {
                // The group is moved onto its place before it is settled there. Pieces already
                // frozen are skipped above, so none is settled twice.
                group->transform().SetPosition(group->FirstCell()->rightPos);
                group->SetToRightPosition({}, kPicture);
            }
        const float ch = static_cast<float>(Group(last).FirstCell()->Info.cellSize.y);
        // One and a half cells above its place is well outside the snap distance of 0.45 of a
        // cell, so it is the drop that fixes the piece and not its starting position.
        PlaceGroup(last, Right(last) + engine::Vec3{0, 1.5f * ch, -5});
        DragGroup(last, Right(last));
        // This was the region's last loose piece, so the region is finished from here on; callers
        // let a frame run before they look for the completion state.
        ASSERT_TRUE(Group(last).freeze);
    }
};

TEST_F(SplitScreenTest, SetUpSplitsEveryGridIntoRegionsAndMakesOneOutlinePerPiece) {
    struct Case {
        int nx, ny, regions;
    };
    const Case cases[] = {{6, 4, 1},   {7, 5, 2},   {10, 7, 2},  {14, 10, 2},
                          {20, 14, 8}, {30, 21, 8}, {40, 30, 15}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(::testing::Message() << c.nx << " x " << c.ny);
        const auto context = MakeContext(c.nx, c.ny, 10 * c.nx, 10 * c.ny);
        // The context has to be in place before the change of procedure, which builds the board
        // from it.
        GameProcedure::Instance().current().SetContext(context);
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::GAME);
        // Built from the same ratio, width and cell height as the game uses, so the camera
        // positions below can be compared exactly, without a tolerance.
        const auto layout = SplitScreenLayout::Of(
            c.nx * c.ny, SplitScreenLayout::Terms::Of(GSInitialized::ScreenRatio(), 10 * c.nx, 10));
        ASSERT_TRUE(layout);
        ASSERT_EQ(context->splitCellGroups.size(), static_cast<std::size_t>(c.regions));
        EXPECT_EQ(context->cameraPos, layout->cameraPos);
        EXPECT_FLOAT_EQ(context->cameraOrthographicSize, layout->zoom);
        EXPECT_FLOAT_EQ(Camera().orthographicSize(), layout->zoom);
        // Three checks together prove that the regions divide the board. RegionOf names one region
        // for a cell, so no group can be in two lists; strictly rising indices rule out a repeat
        // within a list; and the size of this set shows that none is left out.
        std::set<int> seen;
        for (const auto& [region, groups] : context->splitCellGroups) {
            int previous = -1;
            for (const auto& group : groups) {
                const Int2 pos = group->FirstCell()->Info.pos;
                EXPECT_EQ(layout->RegionOf(pos.x, pos.y), region) << "group " << group->index;
                EXPECT_GT(group->index, previous) << "lists keep the board's order";
                previous = group->index;
                seen.insert(group->index);
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.nx * c.ny)) << "every group in exactly one region";

        ASSERT_EQ(context->edgesCellGroups.size(), static_cast<std::size_t>(c.nx * c.ny));
        // The keys must run 0, 1, 2 and so on without a gap, so that an outline can be found by
        // the index of its piece.
        int key = 0;
        for (const auto& [index, outline] : context->edgesCellGroups) {
            EXPECT_EQ(index, key++);
            ASSERT_TRUE(outline);
            EXPECT_EQ(outline->index, index);
            // Until a region is set up, the outlines are parked at this far point; the set-up then
            // moves them to their places.
            EXPECT_EQ(outline->transform().localPosition(), (engine::Vec3{20000, 20000, 0}));
        }
        Frames(1);
        EXPECT_EQ(engine::SceneObject::Find("Root/CellsEdges")->transform().childCount(),
                  static_cast<std::size_t>(c.nx * c.ny));
    }
}

TEST_F(SplitScreenTest, ResumingRegionTwoShowsTheFinishedRegionsAndOutlinesTheRest) {
    // 20 x 14 pieces of a 1000 x 700 picture: cells of 50, snap distance 22.5.
    constexpr int kPieces = 280;
    const auto context = MakeContext(20, 14, 1000, 700);
    // Marks the game as a resumed one, so that the start reads the saved record and positions;
    // both must therefore be stored before StartGame is called.
    context->isProgress = true;
    Played played;
    played.imageId = kPicture;
    played.number = kPieces;
    played.type = 2;
    // The region to resume is taken from this field. Regions 0 and 1 hold 35 pieces each, so with
    // piece 10 the saved game has 71 of 280 pieces in place.
    played.currentId = 2;
    played.progress = 26;
    PlayerSingle::AddHistoryData(played);
    // Regions 0 and 1 (columns 0-9 of rows 0-6) lie in place, and so does piece 10 of
    // region 2.
    const auto layout = SplitScreenLayout::Of(kPieces, {});
    for (int index = 0; index < kPieces; ++index) {
        // The index counts along the rows: piece 10 is column 10 of row 0, the first column of
        // region 2.
        const Int2 pos{index % 20, index / 20};
        const int region = layout->RegionOf(pos.x, pos.y);
        if (region < 2 || index == 10)
            PlayerSingle::SetPlayedProgress(
                kPicture, {index, JigsawCell::RightPosition({pos, {20, 14}, {50, 50}, {1000, 700}})});
    }
    StartGame(context, 1);

    // Waits just for the state to appear, not for PlayRegion, so that the moment before the camera
    // arrives can be checked: the tray is not filled and the limits are still 0.
    ASSERT_TRUE(RunUntil([] { return Split() != nullptr; }));
    EXPECT_EQ(Split()->cuttentId, 2);
    EXPECT_EQ(TrayPage::fills, 0) << "the tray waits for the camera";
    EXPECT_EQ(Split()->left, 0);
    EXPECT_EQ(Split()->top, 0);
    // The region's bounds: columns 10-14, rows 0-6.
    EXPECT_FLOAT_EQ(context->nx, 25);
    // The bounds are the centres of the region's outermost cells, measured from the picture's
    // middle. Column 10 is at -500 + 10 * 50 + 25 = 25 and column 14 at -500 + 14 * 50 + 25 = 225.
    EXPECT_FLOAT_EQ(context->px, 225);
    // Rows are counted downwards from the top at 350, so the smaller y belongs to the last row:
    // row 6 is at 350 - 6 * 50 - 25 = 25 and row 0 at 350 - 25 = 325.
    EXPECT_FLOAT_EQ(context->ny, 25);
    EXPECT_FLOAT_EQ(context->py, 325);

    PlayRegion(2);
    EXPECT_EQ(TrayPage::fills, 1);
    const engine::Vec3 camera = Camera().transform().position();
    EXPECT_FLOAT_EQ(camera.x, 135.4166717529297f);
    EXPECT_FLOAT_EQ(camera.y, 84.90740966796875f);
    const float size = Camera().orthographicSize();
    EXPECT_FLOAT_EQ(size, 325.0f);
    // The camera's size is half the height of the view, so half its width is 325 * 1080 / 2340 =
    // 150, and the limits run from about -14.6 to 285.4.
    EXPECT_NEAR(Split()->left, camera.x - size * 1080 / 2340, 0.01f);
    EXPECT_NEAR(Split()->right, camera.x + size * 1080 / 2340, 0.01f);
    // Up and down the limits are not symmetrical: the bottom lies 162.5 below the camera and the
    // top 261.3 above it, both inside the view's half height of 325.
    EXPECT_NEAR(Split()->bottom, camera.y - 0.5f * size, 0.01f);
    EXPECT_NEAR(Split()->top, camera.y + 0.804f * size, 0.01f);

    std::set<int> trayGroups;
    for (const auto& [index, groupRef] : context->cellGroups) {
        const JigsawCellGroup& group = *groupRef;
        const int region = RegionOfGroup(index);
        EXPECT_EQ(group.sceneObject().activeSelf(), region <= 2) << "group " << index;
        EXPECT_EQ(group.freeze, region < 2 || index == 10) << "group " << index;
        // A piece waiting in the tray is still active but parked at x = -20000, which tells it
        // from one lying on the board.
        if (group.sceneObject().activeSelf() && group.transform().position().x == -20000)
            trayGroups.insert(index);
    }
    std::set<int> unplaced;
    for (const auto& group : Region(2))
        if (group->index != 10)
            unplaced.insert(group->index);
    EXPECT_EQ(trayGroups, unplaced) << "the tray holds region 2's unplaced pieces only";

    Frames(1); // the finished regions' outlines go at the end of the frame
    // The map keeps its key for a finished region's piece while the outline itself becomes null,
    // so code that walks the map has to test each entry.
    for (const auto& [index, outline] : context->edgesCellGroups) {
        const int region = RegionOfGroup(index);
        if (region < 2) {
            EXPECT_FALSE(outline) << "outline " << index;
        } else {
            ASSERT_TRUE(outline) << "outline " << index;
            EXPECT_EQ(outline->transform().localPosition(), outline->rightPos) << "outline " << index;
            EXPECT_EQ(outline->meshRenderer->material()->color(),
                      region == 2 ? PieceMaterials::kRegionEdgeColor : PieceMaterials::kEdgeColor)
                << "outline " << index;
        }
    }
    const nlohmann::json state = engine::Script::State();
    EXPECT_EQ(state["region"], 2);
    EXPECT_EQ(state["regions"], 8);
}

// 7 x 5 pieces of a 700 x 500 picture: cells of 100, snap distance 45; region 0 is
// columns 0-3. Piece 1 is dropped 300 below its place, right where it fits to the left
// of group 2; its other neighbour, group 0, is looked at first and does not fit, or
// still waits in the tray, or went back there from a fitting place.
TEST_F(SplitScreenTest, ALinkPassesByNeighboursThatDoNotCountAndEndsInFullColour) {
    enum class Zero { InTheTray, BackInTheTray, FarOnTheBoard };
    struct Case {
        const char* name;
        Zero zero;
    };
    const Case cases[] = {
        {"never on the board", Zero::InTheTray},
        {"returned to the tray from a fitting place", Zero::BackInTheTray},
        {"on the board, not fitting", Zero::FarOnTheBoard},
    };
    // Pieces moved by this same offset keep their places relative to each other, so they fit
    // together although none of them is near its own place.
    const engine::Vec3 down{0, -300, -5};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        StartGame(MakeContext(7, 5, 700, 500), 1);
        PlayRegion(0);
        PlaceGroup(2, Right(2) + down);
        // Group 0 lies 200 below its place while the dropped piece lies 300 below: the two are 100
        // off a fit, more than the snap distance of 45.
        if (c.zero == Zero::FarOnTheBoard)
            PlaceGroup(0, Right(0) + engine::Vec3{0, -200, -5});
        if (c.zero == Zero::BackInTheTray) {
            PlaceGroup(0, Right(0) + down);
            // Group 0 has just been at a fitting place and is now parked. The search must go by
            // where it is at the time of the drop, or piece 1 would join a piece that is in the
            // tray.
            Group(0).transform().SetLocalPosition(JigsawCellGroup::kInTray);
        }
        // Starts 150 below its place, too far to snap there and 150 away from fitting group 2, so
        // that the link can come from the drop alone.
        PlaceGroup(1, Right(1) + engine::Vec3{0, -150, -5});
        DragGroup(1, Right(1) + down);

        // Frozen here means that the group is no longer played by itself: its cell now belongs to
        // group 2, which is still away from its place.
        EXPECT_TRUE(Group(1).freeze);
        EXPECT_TRUE(Group(1).cells.empty()) << "a linked group is emptied";
        ASSERT_EQ(Group(2).cells.size(), 2u);
        EXPECT_EQ(Group(0).cells.size(), 1u) << "nothing joins group 0";
        EXPECT_EQ(Split()->curGroup, nullptr);
        EXPECT_TRUE(SavedEntry(1).has_value());
        EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 1);
        EXPECT_EQ(Group(2).cells[1]->meshRenderer->material()->color(), JigsawCell::kMaskColor)
            << "the joined piece lights up as in full-screen play";
        // The flash over, every piece is in full colour again.
        Seconds(0.3f);
        // Both cells are checked, since the joined piece must not keep the flash colour once it is
        // over.
        for (const auto& cell : Group(2).cells)
            EXPECT_EQ(cell->meshRenderer->material()->color(), (engine::Color{1, 1, 1, 1})) << cell->index;
    }
}

TEST_F(SplitScreenTest, OutlinesMarkEveryEmptyPlaceAndTheRegionInPlayStandsOut) {
    // 7 x 5 square pieces of 100 x 100 in the piece picture's field.
    auto context = MakeContext(7, 5, 700, 500);
    context->blankTexture =
        engine::Texture::FromImage(PieceField::SquarePieces(engine::Image(700, 500, {0, 0, 0, 255}), {7, 5}));
    StartGame(context, 1);
    // A plain, dark board's area (no cloth, no ghost), so that only outlines change it.
    engine::Material& area =
        *engine::SceneObject::Find(BoardScene::kBackground)->GetComponent<engine::QuadRenderer>()->material();
    // Cloth and ghost picture would vary the brightness from point to point; on one flat grey, a
    // difference between two pixels can be put down to the outlines.
    area.SetTexture(BoardScene::kClothProperty, nullptr);
    area.SetFloat(BoardScene::kGhostProperty, 0);
    area.SetColor(engine::Color{0.3f, 0.3f, 0.3f, 1});
    Frames(1);
    engine::Renderer::RenderFrame();
    // Has to be read before PlayRegion sets the region up, for that is what puts the outlines into
    // the picture.
    const engine::Image before = engine::Renderer::ReadScreen();
    PlayRegion(0);
    Frames(1);
    engine::Renderer::RenderFrame();
    const engine::Image screen = engine::Renderer::ReadScreen();
    const auto pixel = [&](engine::Vec3 world) {
        const engine::Vec2 p = ScreenOf(world);
        return screen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto brightness = [&](engine::Vec3 world) {
        const engine::Color32 c = pixel(world);
        return c.r + c.g + c.b;
    };
    // Red minus blue is zero for grey and rises with a warm tint, so it tells the two outline
    // colours apart even where their brightness is alike.
    const auto warmth = [&](engine::Vec3 world) {
        const engine::Color32 c = pixel(world);
        return c.r - c.b;
    };
    // The board's area as it shows before any outline.
    const engine::Vec2 bareAt = ScreenOf({85, 0, 0});
    const engine::Color32 bareColour =
        before.GetPixel(static_cast<int>(bareAt.x), static_cast<int>(bareAt.y));
    const int bare = bareColour.r + bareColour.g + bareColour.b;
    // Piece (4, 2) of region 1, still to come, belongs at (100, 0): its shape spans x 50
    // to 150. Piece (2, 2) of region 0, in play, belongs at (-100, 0): x -150 to -50.
    struct Place {
        const char* name;
        float rim, inside;
    };
    // Each rim point lies 1.5 units inside the left side of its shape (50 + 1.5 and -150 + 1.5),
    // and each inner point 35 units inside it (50 + 35 and -150 + 35), so both places are measured
    // alike.
    const Place places[] = {{"region to come", 51.5f, 85}, {"region in play", -148.5f, -115}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_GT(brightness({place.inside, 0, 0}), bare);
        EXPECT_GT(brightness({place.rim, 0, 0}), brightness({place.inside, 0, 0}));
    }
    // The margin of 10 colour levels keeps rounding in the drawing from passing for a tint.
    EXPECT_GT(warmth({-115, 0, 0}), warmth({85, 0, 0}) + 10) << "the region in play is marked apart";
    // All of it drawn once into the board's area: the outline pieces themselves rest.
    for (const auto& [index, outline] : Board().edgesCellGroups) {
        if (outline) {
            EXPECT_FALSE(outline->sceneObject().activeSelf()) << index;
        }
    }
}

TEST_F(SplitScreenTest, RegionsCompleteOneByOneUpToTheCompletionPage) {
    struct Case {
        int nx, ny;
        int regions;
        int interstitials; // between regions, plus one at the end of the smallest puzzle
        float shrinkX;
    };
    // A one-region puzzle has no change of region, so its single request is the one at the end;
    // two regions have one change and no request at the end. Of these grids just 14 x 10 has its
    // area shrunk, by 30.
    const Case cases[] = {{6, 4, 1, 1, 0}, {7, 5, 2, 1, 0}, {14, 10, 2, 1, 30}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(::testing::Message() << c.nx << " x " << c.ny);
        const int pieces = c.nx * c.ny;
        StartGame(MakeContext(c.nx, c.ny, 100 * c.nx, 100 * c.ny), 1);
        engine::Transform& area = engine::SceneObject::Find("Root")->transform().GetChild(1);
        engine::Transform& illustration = engine::SceneObject::Find("Root")->transform().GetChild(2);
        // Read before the first region is set up, because that is when the shrink happens. Both
        // regions are compared with this width, so a second shrink would show as 60 less.
        const float width = area.localScale().x;
        int placed = 0;
        for (int region = 0; region < c.regions; ++region) {
            PlayRegion(region);
            EXPECT_FLOAT_EQ(area.localScale().x, width - c.shrinkX) << "shrunk once, at the first region";
            EXPECT_FLOAT_EQ(illustration.localScale().x, width - c.shrinkX);
            EXPECT_FALSE(engine::Input::multiTouchEnabled());
            EXPECT_EQ(engine::Script::State()["region"], region);
            EXPECT_EQ(engine::Script::State()["regions"], c.regions);

            FinishRegion(region);
            // Added up over the regions, because progress is the share of the whole puzzle. For 7
            // x 5, region 0 gives 20 / 35 * 100 = 57.14 and region 1 brings it to 100.
            placed += static_cast<int>(Region(region).size());
            Frames(1);
            ASSERT_NE(StateAs<GSComplete>(), nullptr);
            EXPECT_FLOAT_EQ(PlayerSingle::GetPlayed(kPicture)->progress,
                            static_cast<float>(placed) / static_cast<float>(pieces) * 100.0f)
                << "the region's share only";
            Frames(1);
        }
        const Played record = *PlayerSingle::GetPlayed(kPicture);
        EXPECT_EQ(record.currentId, c.regions - 1) << "the last region stays the recorded one";
        EXPECT_FLOAT_EQ(record.progress, 100);
        // The two sounds share out the endings: one for each region that has another after it, the
        // other once for the whole puzzle.
        EXPECT_EQ(CountPlayed("Audios/game_win_1"), c.regions - 1);
        EXPECT_EQ(CountPlayed("Audios/game_win_0"), 1);
        EXPECT_EQ(requests, c.interstitials);
        // The completion page opens after the finishing time has run; the extra tenth of a second
        // keeps the check clear of that boundary.
        Seconds(GSComplete::kFinishSeconds + 0.1f);
        EXPECT_EQ(UIManagement::Instance().dynamicLayer.currentDialog, DIALOG_TYPE::COMPLETE);
    }
}

// Split-screen play tracks one finger of a phone's touch screen: a second finger that
// lands during a drag neither takes the piece, nor moves another, nor pans or zooms the
// region's view, before or after the first finger is lifted.
TEST_F(SplitScreenTest, OneFingerPlaysASplitGameAndOtherFingersAreIgnored) {
    // 7 x 5 pieces of a 700 x 500 picture: cells of 100, snap distance 45.
    StartGame(MakeContext(7, 5, 700, 500), 1);
    PlayRegion(0);
    // Region 0 is columns 0-3: pieces 9 and 17 are inside it, away from the screen's edges.
    const int carried = 9;
    const int other = 17;
    ASSERT_EQ(RegionOfGroup(carried), 0);
    ASSERT_EQ(RegionOfGroup(other), 0);
    PlaceGroup(carried, Right(carried) + engine::Vec3{0, 150, -5});
    // At 250 from its place, far beyond the snap distance, this piece can neither freeze by itself
    // nor be mistaken for a placed one.
    PlaceGroup(other, Right(other) + engine::Vec3{0, -250, -5});
    const engine::Vec3 otherAt = Group(other).transform().localPosition();
    const engine::Vec3 view = Camera().transform().position();
    const float size = Camera().orthographicSize();
    // Position and zoom are both compared with the values taken before the first touch, so a slow
    // drift over several frames would be caught as well as a jump.
    const auto viewKept = [&](const char* when) {
        EXPECT_EQ(Camera().transform().position(), view) << when;
        EXPECT_FLOAT_EQ(Camera().orthographicSize(), size) << when;
    };

    const engine::Vec2 from = ScreenOf(Group(carried).FirstCell()->transform().position());
    const engine::Vec2 to = ScreenOf(Right(carried));
    const engine::Vec2 half = from + (to - from) * 0.5f;
    const engine::Vec2 second = ScreenOf(Group(other).FirstCell()->transform().position());
    Finger(SDL_FINGERDOWN, 11, from);
    TouchFrame();
    // Stops halfway, so that the second finger lands while the first is in the middle of its drag.
    FingerPath(11, from, half, 2);
    // The second finger lands on the other piece and spreads away from the first.
    Finger(SDL_FINGERDOWN, 12, second);
    TouchFrame();
    // Both fingers move within the same frame, as in a pinch, which is the gesture that could zoom
    // the view. The first one reaches its goal at i = 4, where the fraction becomes 1.
    for (int i = 1; i <= 4; ++i) {
        Finger(SDL_FINGERMOTION, 12, second + engine::Vec2{60.0f * static_cast<float>(i), 80});
        Finger(SDL_FINGERMOTION, 11, half + (to - half) * (static_cast<float>(i) / 4));
        TouchFrame();
    }
    // Two fingers are down at this point, yet the input reports one touch.
    EXPECT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(Group(other).transform().localPosition(), otherAt) << "the second finger took no piece";
    EXPECT_NEAR(ScreenOf(Group(carried).FirstCell()->transform().position()).x, to.x, 1.0f)
        << "the first finger still carries its piece";
    viewKept("two fingers down");

    Finger(SDL_FINGERUP, 11, to);
    TouchFrame();
    TouchFrame();
    EXPECT_TRUE(Group(carried).freeze) << "dropped at its place, it snapped";
    EXPECT_EQ(Group(carried).FirstCell()->transform().position().x, Right(carried).x);

    // The finger left on the screen never pressed: moving it does nothing.
    FingerPath(12, second + engine::Vec2{240, 80}, second + engine::Vec2{-200, -300}, 3);
    Finger(SDL_FINGERUP, 12, second + engine::Vec2{-200, -300});
    TouchFrame();
    TouchFrame();
    EXPECT_EQ(Group(other).transform().localPosition(), otherAt);
    EXPECT_FALSE(Group(other).freeze);
    viewKept("after both fingers");
}

// Under the real game page.
class SplitScreenPageTest : public SplitScreenTest {
protected:
    void SetUp() override {
        SplitScreenTest::SetUp();
        GamePageTemplate::Register();
        CompletePageTemplate::Register();
        // These lists are static and keep the items of an earlier test's page, so they are emptied
        // before a new page fills them.
        UIGamePage::dragItems.clear();
        UIGamePage::edgeItems.clear();
        // Enough for the longest run here, which places all 20 pieces of a region by hints.
        Local::hint_count(100);
    }
    // Dereferences the page without a test, so it may be called once the GAME dialog exists.
    static UIGamePage& Page() { return *UIManagement::Instance().GetScript<UIGamePage>(DIALOG_TYPE::GAME); }
    static std::set<int> TrayGroups() {
        std::set<int> groups;
        for (UIDragItem* item : Page().TrayItems())
            groups.insert(item->cellGroup2->index);
        return groups;
    }
    static std::set<int> RegionIndices(int region) {
        std::set<int> indices;
        for (const auto& group : Region(region))
            indices.insert(group->index);
        return indices;
    }
};

TEST_F(SplitScreenPageTest, TheTrayTheCounterAndTheEdgeFilterServeTheRegionInPlay) {
    StartGame(MakeContext(7, 5, 700, 500), 1);
    PlayRegion(0);
    EXPECT_EQ(TrayGroups(), RegionIndices(0));
    const std::size_t first = RegionIndices(0).size();
    ASSERT_TRUE(Page().regionText);
    EXPECT_EQ(Page().trayCount->text(), std::to_string(first));
    EXPECT_EQ(Page().regionText->text(), "Region 1 of 2 \u00B7 0 %");
    EXPECT_TRUE(Page().regionText->sceneObject().activeInHierarchy());
    Page().HintBtn();
    // The counter is read after the hint's flight has ended, when the piece has left the tray.
    Seconds(UIGamePage::kHintFlightSeconds);
    EXPECT_EQ(Page().trayCount->text(), std::to_string(first - 1));
    // Starts at 1 because one hint is already spent; the other 19 finish region 0, which makes the
    // game move on to region 1.
    for (std::size_t i = 1; i < first; ++i) {
        Page().HintBtn();
        Seconds(UIGamePage::kHintFlightSeconds);
    }
    PlayRegion(1);
    EXPECT_EQ(TrayGroups(), RegionIndices(1)) << "the next region's pieces, and only those";
    EXPECT_EQ(Page().trayCount->text(), std::to_string(RegionIndices(1).size()));
    // The percentage is cut off, not rounded: 20 * 100 / 35 is 57.14 and shows as 57. The region's
    // number is shown counted from 1.
    EXPECT_EQ(Page().regionText->text(),
              "Region 2 of 2 \u00B7 " + std::to_string(static_cast<int>(first * 100 / 35)) + " %");

    // Region 1 is columns 4-6: its interior is column 5, rows 1-3.
    const std::set<int> interior{12, 19, 26};
    // Edge pieces are those on the border of the region, not just of the picture: column 4 stays
    // visible although region 0 adjoins it. Pieces placed in region 0 stay visible too, even its
    // inner ones such as piece 8.
    Page().hide->SetIsOn(true);
    for (const auto& [index, group] : Board().cellGroups)
        EXPECT_EQ(group->sceneObject().activeSelf(), !interior.contains(index)) << "group " << index;
    // The filter has to act on the tray's items as well as on the board's groups, and both must
    // agree on each piece.
    for (UIDragItem* item : Page().TrayItems())
        EXPECT_EQ(item->sceneObject().activeSelf(), !interior.contains(item->cellGroup2->index));
    Page().hide->SetIsOn(false);
    for (const auto& [index, group] : Board().cellGroups)
        EXPECT_TRUE(group->sceneObject().activeSelf()) << "group " << index;
}

// The smallest puzzle is one region: its line gives only how far it is.
TEST_F(SplitScreenPageTest, APuzzleOfOneRegionShowsOnlyHowFarItIs) {
    StartGame(MakeContext(6, 4, 600, 400), 1);
    PlayRegion(0);
    ASSERT_EQ(Board().splitCellGroups.size(), 1u);
    EXPECT_EQ(Page().regionText->text(), "0 % done");
    EXPECT_TRUE(Page().regionText->sceneObject().activeInHierarchy());
    for (int i = 0; i < 3; ++i) {
        Page().HintBtn();
        Seconds(UIGamePage::kHintFlightSeconds);
    }
    // 3 * 100 / 24 is 12.5, and the fraction is dropped.
    EXPECT_EQ(Page().regionText->text(), "12 % done") << "3 of 24 pieces";
}

TEST_F(SplitScreenTest, AFinishedRegionOfARestoredGameMovesOnToTheNext) {
    // Region 0 of 7 x 5 lies in place in the saved game: the start hands over to the
    // completion state, which sets region 1 up.
    const auto context = MakeContext(7, 5, 140, 100);
    context->isProgress = true;
    // Together with the split setting this chooses the rotation variant of the play state, which
    // is checked below.
    context->isRotation = true;
    Played played;
    played.imageId = kPicture;
    played.number = 35;
    played.type = 3;
    PlayerSingle::AddHistoryData(played);
    // Columns 0 to 3 of the five rows are the 20 pieces of region 0; nothing of region 1 is saved.
    for (int index = 0; index < 35; ++index)
        if (index % 7 < 4)
            PlayerSingle::SetPlayedProgress(
                kPicture,
                {index, JigsawCell::RightPosition({{index % 7, index / 7}, {7, 5}, {20, 20}, {140, 100}})});
    StartGame(context, 1);
    PlayRegion(1);
    EXPECT_NE(StateAs<GSOnSplitRotation>(), nullptr);
    // The record has moved on to region 1 by itself, so leaving the game now and resuming it would
    // not start at the finished region again.
    EXPECT_EQ(PlayerSingle::GetPlayed(kPicture)->currentId, 1);
    EXPECT_EQ(CountPlayed("Audios/game_win_1"), 1);
    EXPECT_EQ(requests, 1);
    // The finished region stays on the board: its pieces are fixed and still shown while region 1
    // is played.
    for (const auto& group : Region(0)) {
        EXPECT_TRUE(group->freeze);
        EXPECT_TRUE(group->sceneObject().activeSelf());
    }
}

} // namespace
