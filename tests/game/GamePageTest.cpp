// The game page over a real board: the tray's fill, layout and hand-overs driven by the
// pointer, hints, the edge filter, the picture and settings controls, and completion.

#include "BoardFixture.h"

#include "Board/BoardAutomation.h"
#include "Board/GSComplete.h"
#include "Board/GSFullScreen.h"
#include "Board/UICompletePage.h"
#include "Board/UIGamePage.h"
#include "Frame/SCENE_ID.h"
#include "Storage/Local.h"
#include "UI/Theme.h"
#include "Views/CompletePageTemplate.h"
#include "Views/GamePageTemplate.h"
#include "engine/platform/Application.h"
#include "engine/platform/Script.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // Toggle.h uses it inline

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace board_test;

namespace {

// A 6 x 4 board of a 600 x 400 picture (cells of 100) under the real game page.
class GamePageTest : public BoardFixture {
protected:
    // The item lists, the advertisement hooks and the stored hint count outlive a page, so they
    // are put back here. Three hints is the number the tests count from unless they set their own.
    void SetUp() override {
        BoardFixture::SetUp();
        GamePageTemplate::Register();
        CompletePageTemplate::Register();
        UIGamePage::dragItems.clear();
        UIGamePage::edgeItems.clear();
        UIGamePage::rewardedAd = {};
        Local::hint_count(3);
    }

    // Every cell is 100 units wide and high, so the default is a 600 x 400 picture and the
    // positions in the tests can be worked out by hand.
    void StartPage(int nx = 6, int ny = 4) {
        StartGame(MakeContext(nx, ny, 100 * nx, 100 * ny));
        ASSERT_NE(StateAs<GSFullScreen>(), nullptr);
        ASSERT_NE(Page(), nullptr);
    }

    // A board of opaque red pieces (tiles of 200 x 200, a piece 100 x 100), so that a
    // pixel tells a piece from the tray and the board.
    static std::shared_ptr<Context> RedPieces(int nx, int ny) {
        // The picture and the sheet of cut pieces are both filled with the same red, so a piece
        // shows that colour whichever of its textures is drawn.
        auto context = MakeContext(nx, ny, 100 * nx, 100 * ny);
        context->sourceTexture = context->texture =
            engine::Texture::FromImage(engine::Image(100 * nx, 100 * ny, {210, 30, 30, 255}));
        context->destinationTexture = context->blankTexture = engine::Texture::FromImage(
            PieceField::SquarePieces(engine::Image(100 * nx, 100 * ny, {210, 30, 30, 255}), {nx, ny}));
        return context;
    }

    static UIGamePage* Page() { return UIManagement::Instance().GetScript<UIGamePage>(DIALOG_TYPE::GAME); }
    // The tray's items by slot.
    static std::vector<UIDragItem*> Items() {
        auto items = Page()->TrayItems();
        // TrayItems gives no order to rely on, so the cards are sorted by slot. The sort is
        // stable: two cards that share a slot for a while keep their order.
        std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->index < b->index; });
        return items;
    }
    // Reads the tray from left to right as group numbers, which makes two states of the tray easy
    // to compare.
    static std::vector<int> GroupsBySlot() {
        std::vector<int> groups;
        for (UIDragItem* item : Items())
            groups.push_back(item->cellGroup2->index);
        return groups;
    }
    // Answers null for a group without a card, which tests also use to show that a piece has left
    // the tray.
    static UIDragItem* ItemOf(int group) {
        for (UIDragItem* item : Page()->TrayItems())
            if (item->cellGroup2->index == group)
                return item;
        return nullptr;
    }
    static engine::Vec2 CentreOf(const engine::SceneObject& object) {
        // RectTransform::Of wants a non-const object; the cast is only for reading the place.
        return engine::ui::RectTransform::Of(const_cast<engine::SceneObject&>(object)).screenRect().Center();
    }
    static float AnchoredX(const UIDragItem& item) {
        return engine::ui::RectTransform::Of(item.sceneObject()).anchoredPosition().x;
    }
    // Every item of the layout sits on its own slot, 0..n-1, at that slot's centre.
    static void ExpectTidySlots() {
        // Holds only once the cards have stopped sliding, so tests wait kLayoutSeconds or longer
        // after a change before they ask.
        const auto items = Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->index, static_cast<int>(i));
            EXPECT_FLOAT_EQ(AnchoredX(*items[i]), UIDragItem::SlotCentre(static_cast<int>(i)).x);
        }
    }
    static float ContentWidth() { return Page()->content()->sizeDelta().x; }
    // Presses an item, drags it sideways far enough to start a drag, then straight up.
    static void PullUp(const UIDragItem& item, float up) {
        // Moving 20 pixels sideways first starts an ordinary scroll drag, and only the upward part
        // decides whether the card comes off. The pointer stays pressed at the end, so the caller
        // has to release it.
        const engine::Vec2 at = CentreOf(item.sceneObject());
        Press(at);
        MoveTo(at + engine::Vec2{20, 0}, 2);
        MoveTo(at + engine::Vec2{20, -up}, 2);
    }
    // Scrolls the tray so that the item is in view.
    static void ShowInTray(const UIDragItem& item) {
        auto* strip = Page()->content();
        // Puts the card in the middle of the view without scrolling past either end. In a view
        // 1080 wide the card at 750 gives 540 - 750 = -210. The inner min keeps the lower bound at
        // 0 for a strip narrower than the view, since clamp needs its bounds in order.
        const float view = Page()->scrollRect->viewport()->rect().width;
        const float x =
            std::clamp(view / 2 - AnchoredX(item), std::min(0.0f, view - strip->sizeDelta().x), 0.0f);
        strip->SetAnchoredPosition({x, strip->anchoredPosition().y});
        Frames(1);
    }
    // Pulls the item off the tray and drops its group on the board at `world`.
    static void TakeToBoard(int group, engine::Vec3 world) {
        // The group must have a card in the tray. It is scrolled into view first, because a press
        // outside the view would not reach it.
        ShowInTray(*ItemOf(group));
        PullUp(*ItemOf(group), 60);
        MoveTo(ScreenOf(world), 4);
        Release();
    }
    static void Tap(engine::Vec2 at) {
        Press(at);
        Release();
    }
    static void TapObject(const engine::Ref<engine::SceneObject>& object) { Tap(CentreOf(*object)); }
    // Taps the middle of the control on screen, so whatever lies on top there gets the tap, as it
    // would from a player.
    template <class T> static void TapControl(const engine::Ref<T>& control) {
        TapObject(control->sceneObject().ref());
    }
    static std::string HintShown() { return Page()->hintTxt->text(); }
};

} // namespace

// Checks the fill twice: at the start, when all 24 groups are parked, and again when one lies on
// the board and one is inactive.
TEST_F(GamePageTest, AFreshTrayHoldsEveryParkedGroupOnceInShuffledSlots) {
    StartPage();
    const std::vector<int> order = GroupsBySlot();
    ASSERT_EQ(order.size(), 24u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 24u) << "every group once";
    std::vector<int> childOrder(24);
    for (int i = 0; i < 24; ++i)
        childOrder[static_cast<std::size_t>(i)] = i;
    // The cards could come out in this order by chance, but with 24 of them that is one case in 24
    // factorial.
    EXPECT_NE(order, childOrder) << "the fill shuffles the groups";
    ExpectTidySlots();
    // Slots are 300 wide with the card in the middle, so slot 2 lies at 2 * 300 + 150 = 750.
    EXPECT_FLOAT_EQ(AnchoredX(*Items()[2]), 750);
    EXPECT_FLOAT_EQ(ContentWidth(), 24 * 300);
    EXPECT_EQ(UIGamePage::dragItems.size(), 24u);
    EXPECT_EQ(Page()->trayCount->text(), "24");

    // A later fill (the next region) takes only what is parked and active now.
    PlaceGroup(3, {0, 0, -5});
    Group(5).sceneObject().SetActive(false);
    // Takes the old cards away by hand, so the fill raised below starts with an empty tray.
    for (UIDragItem* item : Page()->TrayItems())
        engine::SceneObject::DestroyImmediate(&item->sceneObject());
    EventMgr::Instance().Dispatch<>(EVENT_ID::UPDATE_DRAG_ITEM);
    const std::vector<int> again = GroupsBySlot();
    // 24 less group 3, which is no longer parked, and group 5, which is inactive.
    EXPECT_EQ(again.size(), 22u);
    EXPECT_EQ(std::count(again.begin(), again.end(), 3) + std::count(again.begin(), again.end(), 5), 0);
    ExpectTidySlots();
}

// Removes the card in slot 2 while the one in slot 5 is held, through the same two events the page
// answers in play: one takes the card out, the other lays out the rest.
TEST_F(GamePageTest, ItemsLeavingTheLayoutCloseUpBehindThemExceptHeldOnes) {
    StartPage();
    const std::vector<UIDragItem*> items = Items();
    UIDragItem& held = *items[5];
    held.isMove = false; // in the player's hand
    auto& events = EventMgr::Instance();
    events.Dispatch<UIGamePage::ItemRef>(EVENT_ID::UPDATE_EXIT_SCROLLVIEW, items[2]->ref<UIDragItem>());
    events.Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
    // The strip gets its new width at once, while the cards take kLayoutSeconds to slide.
    EXPECT_FLOAT_EQ(ContentWidth(), 23 * 300);
    Seconds(UIGamePage::kLayoutSeconds);
    EXPECT_EQ(items[3]->index, 2);
    EXPECT_FLOAT_EQ(AnchoredX(*items[3]), 750) << "slid into the gap in 0.2 s";
    EXPECT_EQ(items[4]->index, 3);
    // The held card still counts as a place in the row although it is not moved. The cards are now
    // 0, 1, 3, 4, the held 5 and 6, so card 6 is sixth and gets slot 5, which both share until the
    // held one is let go.
    EXPECT_EQ(held.index, 5) << "the held item keeps its slot";
    EXPECT_FLOAT_EQ(AnchoredX(held), UIDragItem::SlotCentre(5).x);
    EXPECT_EQ(items[6]->index, 5) << "and the next one sorts in after it";
    EXPECT_EQ(items[1]->index, 1);
}

// The limit is exclusive: at 25 pixels the card still belongs to the scrolling tray, at 26 it is
// in the player's hand.
TEST_F(GamePageTest, PullingUpMoreThanTwentyFivePixelsDetachesAnItem) {
    StartPage();
    struct Case {
        float up;
        bool detached;
    };
    for (const Case c : {Case{25, false}, Case{26, true}}) {
        UIDragItem& item = *Items()[1];
        const engine::Ref<UIDragItem> ref = item.ref<UIDragItem>();
        PullUp(item, c.up);
        EXPECT_EQ(item.isDrag, c.detached) << c.up;
        EXPECT_EQ(item.isMove, !c.detached) << "a detached item is held out of the layout";
        // Anchored positions grow upwards, so a card that follows the pointer up gets a positive
        // y.
        const float lifted = engine::ui::RectTransform::Of(item.sceneObject()).anchoredPosition().y;
        if (c.detached)
            EXPECT_GT(lifted, 0) << "it follows the pointer";
        else
            EXPECT_FLOAT_EQ(lifted, 0) << "it only scrolls with the tray";
        Release();
        // Half a second is well beyond the 0.2 s of the slide, so the slots are at rest when they
        // are checked.
        Seconds(0.5f);
        EXPECT_TRUE(ref) << "released inside the tray, the item stays";
        ExpectTidySlots();
    }
}

// One press carries through from the tray to the board: the card ends at the tray's edge, the
// board state takes over the group under the same pointer, and the release drops it.
TEST_F(GamePageTest, AnItemPulledOffTheTrayBecomesTheDraggedGroupOnTheBoard) {
    StartPage();
    UIDragItem& item = *Items()[0];
    const int group = item.cellGroup2->index;
    const engine::Ref<engine::SceneObject> itemObject = item.sceneObject().ref();
    PullUp(item, 60);
    // Given in board units; ScreenOf turns it into the pixel the pointer moves to, so the group
    // has to end up at these numbers.
    const engine::Vec3 spot{50, 60, 0};
    MoveTo(ScreenOf(spot), 4);
    EXPECT_FALSE(itemObject) << "the item is gone";
    auto* playing = StateAs<GSOnPlaying>();
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->curGroup.get(), &Group(group));
    EXPECT_NEAR(Group(group).transform().localPosition().x, spot.x, 1);
    EXPECT_NEAR(Group(group).transform().localPosition().y, spot.y, 1);
    Release();
    EXPECT_FALSE(playing->curGroup);
    EXPECT_TRUE(SavedEntry(group)) << "the drop saved it";
    EXPECT_EQ(Items().size(), 23u);
    Seconds(UIGamePage::kLayoutSeconds);
    ExpectTidySlots();
    EXPECT_FLOAT_EQ(ContentWidth(), 23 * 300);
    // The card vanished in the middle of its drag, so the scroll view has to be told that the drag
    // is over; otherwise the tray would go on following the pointer.
    EXPECT_FALSE(Page()->scrollRect->isDragging()) << "the tray is not left held";
}

// The same hand-over driven by SDL touch events instead of the pointer helpers, to show that a
// finger's whole path from the tray to the board counts as one drag.
TEST_F(GamePageTest, AFingerPullsAnItemOffTheTrayAndDropsItsGroupOnTheBoard) {
    StartPage();
    UIDragItem& item = *Items()[0];
    const int group = item.cellGroup2->index;
    const engine::Ref<engine::SceneObject> itemObject = item.sceneObject().ref();
    const engine::Vec2 at = CentreOf(item.sceneObject());
    const engine::Vec2 spot = ScreenOf({50, 60, 0});
    // Finger number 2 is used from the press to the release. TouchFrame lets the game take in the
    // events sent before it.
    Finger(SDL_FINGERDOWN, 2, at);
    TouchFrame();
    FingerPath(2, at, at + engine::Vec2{20, 0}, 2);
    FingerPath(2, at + engine::Vec2{20, 0}, at + engine::Vec2{20, -60}, 2);
    FingerPath(2, at + engine::Vec2{20, -60}, spot, 4);
    EXPECT_FALSE(itemObject) << "the item is gone";
    auto* playing = StateAs<GSOnPlaying>();
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->curGroup.get(), &Group(group));
    EXPECT_NEAR(Group(group).transform().localPosition().x, 50, 1) << "under the finger";
    EXPECT_NEAR(Group(group).transform().localPosition().y, 60, 1);
    Finger(SDL_FINGERUP, 2, spot);
    TouchFrame();
    EXPECT_FALSE(playing->curGroup);
    EXPECT_TRUE(SavedEntry(group)) << "the drop saved it";
    EXPECT_EQ(Items().size(), 23u);
}

// A drop inside the tray is a reordering: no group may reach the board and no card may be made or
// lost.
TEST_F(GamePageTest, AnItemDroppedInsideTheTraySortsInWhereItWasDropped) {
    StartPage();
    const std::vector<int> before = GroupsBySlot();
    UIDragItem& item = *Items()[0];
    PullUp(item, 60);
    // On to the fourth slot's right half, still inside the tray.
    const float by = UIDragItem::SlotCentre(3).x + 10 - AnchoredX(item);
    // Slot 3 has its centre at 1050, so the card is aimed at 1060, which still lies in slot 3 (900
    // to 1200). The move goes on from where PullUp left the pressed pointer.
    MoveTo(engine::Input::pointerPosition() + engine::Vec2{by, 0}, 6);
    ASSERT_EQ(UIDragItem::SlotAt(AnchoredX(item)), 3);
    Release();
    Seconds(0.5f);
    // It takes the slot it was dropped on; the others keep their order and those behind
    // it move one slot on.
    std::vector<int> expected(before.begin() + 1, before.end());
    // With a tray of a, b, c, d, e and a dropped on slot 3, this gives b, c, d, a, e.
    expected.insert(expected.begin() + 3, before[0]);
    EXPECT_EQ(GroupsBySlot(), expected);
    ExpectTidySlots();
}

// The way back: a group lying on the board is dragged over the tray, becomes a new card during the
// drag and is sorted in when released.
TEST_F(GamePageTest, ABoardGroupDraggedOverTheTrayReturnsAsAnItem) {
    StartPage();
    const int group = Items()[0]->cellGroup2->index;
    TakeToBoard(group, {0, 0, 0});
    ASSERT_EQ(Items().size(), 23u);
    // The tray closes up first, so the card noted below is really the one in slot 2 when the group
    // comes back.
    Seconds(UIGamePage::kLayoutSeconds);
    const int pushed = Items()[2]->cellGroup2->index;

    // Pressed at the first cell, where there is a piece to catch.
    Press(ScreenOf(Group(group).FirstCell()->transform().position()));
    const engine::Vec2 third = CentreOf(Items()[2]->sceneObject());
    MoveTo(third + engine::Vec2{10, 0}, 6);
    // Checked before the release: the group is parked and its card made as soon as the pointer is
    // over the tray.
    EXPECT_EQ(Group(group).transform().localPosition(), JigsawCellGroup::kInTray);
    UIDragItem* returned = ItemOf(group);
    ASSERT_NE(returned, nullptr);
    // The new card has to know the page's scroll view, or it could not be scrolled or pulled out
    // again.
    EXPECT_EQ(returned->scrollRect.get(), Page()->scrollRect.get());
    Release();
    Seconds(UIGamePage::kLayoutSeconds);
    EXPECT_EQ(Items().size(), 24u);
    // Entering and being dropped both concern the list of cards, so the returned one must be in it
    // exactly once.
    EXPECT_EQ(std::count_if(UIGamePage::dragItems.begin(), UIGamePage::dragItems.end(),
                            [returned](const auto& r) { return r.get() == returned; }),
              1);
    EXPECT_EQ(returned->index, 2) << "it takes the slot it was dropped on";
    EXPECT_EQ(ItemOf(pushed)->index, 3) << "and the item there moves one slot on";
    ExpectTidySlots();
    EXPECT_FALSE(SavedEntry(group)) << "its board position is forgotten";
}

// Uses three hints in one game with different stored counts, letting each one land before it is
// checked.
TEST_F(GamePageTest, AHintPlacesARandomTrayPieceAndCountsDown) {
    StartPage();
    struct Case {
        int hints;
        std::string shown;
    };
    int placed = 0;
    // The count goes down by one each time, but the badge stops at 99: 3 shows 2, 100 shows 99,
    // and 150 leaves 149 and still shows 99.
    for (const Case& c : {Case{3, "2"}, Case{100, "99"}, Case{150, "99"}}) {
        SCOPED_TRACE(c.hints);
        Local::hint_count(c.hints);
        // Cleared per case, so each hint has to account for exactly one click and one snap.
        engine::AudioDevice::ClearPlayed();
        TapControl(Page()->hintBtn);
        Seconds(UIGamePage::kHintFlightSeconds);
        ++placed;
        EXPECT_EQ(Local::hint_count(), c.hints - 1);
        EXPECT_EQ(HintShown(), c.shown);
        EXPECT_EQ(Items().size(), 24u - placed);
        Seconds(UIGamePage::kLayoutSeconds);
        ExpectTidySlots();
        // Counts every frozen group, including those of earlier cases, so a hint that freed or
        // moved an older piece would show too.
        int frozen = 0;
        for (const auto& [index, ref] : Board().cellGroups)
            if (ref->freeze) {
                ++frozen;
                const engine::Vec3 right = ref->FirstCell()->rightPos;
                EXPECT_EQ(ref->transform().position(), (engine::Vec3{right.x, right.y, -1}));
                EXPECT_TRUE(SavedEntry(index));
                EXPECT_EQ(ItemOf(index), nullptr);
            }
        EXPECT_EQ(frozen, placed);
        EXPECT_EQ(CountPlayed("Audios/onclick_button"), 1);
        EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 1);
    }
    Seconds(UIGamePage::kHintRefreshSeconds);
    EXPECT_EQ(HintShown(), "149") << "the refresh shows the real count";
}

// A hint flies its piece from its tray card to its place, lifted over everything, and
// lands exactly there with the snap's sound and pulse. It is placed and saved from the
// start, and no second hint starts while it flies.
TEST_F(GamePageTest, AHintFliesItsPieceFromItsCardToItsPlace) {
    StartPage();
    // Each card's centre, cards out of view at the tray's edge.
    const engine::Rect strip = Page()->scrollRect->viewport()->screenRect();
    // Noted before the tap, because the hint picks its card at random and takes it out of the
    // tray.
    std::map<int, engine::Vec2> cards;
    for (UIDragItem* item : Page()->TrayItems()) {
        const engine::Vec2 centre = CentreOf(item->sceneObject());
        // A card scrolled out of view has its x pulled to the nearer side of the strip, which is
        // where its flight is expected to start.
        cards[item->cellGroup2->index] = {std::clamp(centre.x, strip.x, strip.x + strip.width), centre.y};
    }
    TapControl(Page()->hintBtn);
    // Nothing else is frozen on a fresh board, so the one frozen group is the one the hint chose.
    // -1 stands for none and fails the assertion below.
    int hinted = -1;
    for (const auto& [index, group] : Board().cellGroups)
        if (group->freeze)
            hinted = index;
    ASSERT_GE(hinted, 0);
    JigsawCellGroup& group = Group(hinted);
    const engine::Vec3 target = group.FirstCell()->rightPos;
    EXPECT_TRUE(SavedEntry(hinted)) << "saved at once";
    EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 0) << "not landed yet";
    EXPECT_FLOAT_EQ(group.lift(), 1.0f);
    // Smaller z is nearer to the viewer, so a flying piece passes in front of the other pieces.
    EXPECT_LT(group.transform().position().z, -100.0f) << "over everything";
    const engine::Vec2 start = ScreenOf(group.transform().position());
    EXPECT_NEAR(start.x, cards.at(hinted).x, 1.0f) << "from its card";
    EXPECT_NEAR(start.y, cards.at(hinted).y, 1.0f);
    Local::hint_count(2);
    TapControl(Page()->hintBtn);
    // The tap during the flight must neither place a piece nor cost a hint.
    EXPECT_EQ(Local::hint_count(), 2) << "no hint during the flight";

    // Half-way it lies between its card and its place.
    Seconds(UIGamePage::kHintFlightSeconds / 2);
    const engine::Vec3 midway = group.transform().position();
    // Half-way it only has to be clearly short of its place; the curve of the flight is left open.
    EXPECT_GT((midway - target).Length(), 10.0f);
    Seconds(UIGamePage::kHintFlightSeconds / 2);
    // Compared without tolerance: the last step has to set the place itself and not merely come
    // near it.
    EXPECT_EQ(group.transform().position(),
              (engine::Vec3{target.x, target.y, JigsawCellGroup::kPlacedDepth}));
    EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 1);
    // The colour changes at the moment of landing and is part of the pulse; the lift is back at 0
    // after kSettleSeconds.
    EXPECT_EQ(group.FirstCell()->meshRenderer->material()->color(), JigsawCell::kMaskColor);
    Seconds(JigsawCellGroup::kSettleSeconds);
    EXPECT_FLOAT_EQ(group.lift(), 0.0f);
    TapControl(Page()->hintBtn);
    EXPECT_EQ(Local::hint_count(), 1) << "the next hint goes once it has landed";
}

// A card pulled up out of its row takes its piece's board size on the way to the tray's
// edge, is drawn whole over that edge, and hands over its piece there without a jump in
// size or place; a card let go inside the tray comes back whole.
TEST_F(GamePageTest, APulledCardTakesItsBoardSizeOnTheWayOutAndHandsOverWithoutAJump) {
    StartGame(RedPieces(12, 8)); // board tiles far smaller than the cards
    UIDragItem& item = *Items()[1];
    JigsawCellGroup& group = *item.cellGroup2;
    const engine::Rect tray = engine::ui::RectTransform::Of(Page()->scrollRect->sceneObject()).screenRect();
    // Measures the card's picture as it appears on screen. It reads the live layout, so each call
    // gives the size of the current frame.
    const auto shownSide = [&item] {
        const engine::Rect shown = engine::ui::RectTransform::Of(item.image->sceneObject()).screenRect();
        return std::max(shown.width, shown.height);
    };
    const engine::Vec2 cell{static_cast<float>(group.FirstCell()->Info.cellSize.x),
                            static_cast<float>(group.FirstCell()->Info.cellSize.y)};
    // A tile is two cells wide, the piece with room for its tabs. The distance between two
    // projected points turns that length into pixels at the board's current zoom.
    const float boardTile = ScreenOf({2 * std::max(cell.x, cell.y), 0, 0}).x - ScreenOf({}).x;
    const float card = shownSide();
    // The later checks compare shares of this difference, which would say nothing if the two sizes
    // were nearly equal.
    ASSERT_GT(std::abs(card / boardTile - 1), 0.2f) << "card and board sizes differ enough to tell";
    // Taken off its centre: the card comes under the pointer on the way out.
    const engine::Vec2 at = CentreOf(item.sceneObject()) + engine::Vec2{50, 40};
    engine::Renderer::RenderFrame();
    // Kept to show later that the pixel above the tray did not have the piece's red before the
    // pull.
    const engine::Image before = engine::Renderer::ReadScreen();

    Press(at);
    MoveTo(at + engine::Vec2{20, 0}, 2);
    MoveTo(at + engine::Vec2{20, -30}, 1);
    // 30 pixels up is past the limit of 25, so the card is off its row while still close to its
    // own size.
    ASSERT_TRUE(item.isDrag);
    EXPECT_NEAR(shownSide(), card, 0.1f * std::abs(card - boardTile)) << "at the pull, the card's size";
    // Aims half-way between the height of the pull and the tray's top edge, where the size must be
    // clearly away from both ends.
    MoveTo({at.x + 20, (at.y - 30 + tray.y) / 2}, 1);
    const float halfway = shownSide();
    EXPECT_GT(std::abs(halfway - card), 0.2f * std::abs(card - boardTile)) << "on its way";
    EXPECT_GT(std::abs(halfway - boardTile), 0.2f * std::abs(card - boardTile));
    MoveTo({at.x + 20, tray.y + 2}, 1);
    // Two pixels below the edge the pointer is still inside, so the card itself is measured and
    // not the board's group.
    ASSERT_FALSE(UIDragItem::isExit) << "still over the tray";
    EXPECT_NEAR(shownSide(), boardTile, 0.05f * boardTile) << "at the edge, its board size";
    const engine::Vec2 lastCard = CentreOf(item.image->sceneObject());
    EXPECT_NEAR(lastCard.x, at.x + 20, 0.1f * boardTile) << "under the pointer";
    EXPECT_NEAR(lastCard.y, tray.y + 2, 0.1f * boardTile);

    // Over the edge it is drawn whole, where the board showed before.
    engine::Renderer::RenderFrame();
    // Twenty pixels above the tray's edge, where a card cut off by the scroll view would leave the
    // board showing.
    const int x = static_cast<int>(lastCard.x), y = static_cast<int>(tray.y - 20);
    const engine::Color32 over = engine::Renderer::ReadScreen().GetPixel(x, y);
    EXPECT_GT(over.r, 140) << "the piece's red over the tray's edge";
    EXPECT_LT(over.g + over.b, 140);
    EXPECT_LT(before.GetPixel(x, y).r, 140) << "where the board showed";

    MoveTo({at.x + 20, tray.y - 10}, 1);
    ASSERT_EQ(StateAs<GSFullScreen>()->curGroup.get(), &group) << "handed to the board";
    // The group takes over at about its normal board scale, which is the size the card had just
    // reached.
    EXPECT_NEAR(group.shownScale(), 1, 0.1f) << "no jump in size";
    const engine::Vec2 placed = ScreenOf(group.transform().position());
    EXPECT_NEAR(placed.x, lastCard.x, 0.15f * boardTile) << "no jump in place";
    // The extra 12 pixels are the pointer's own way between the two measurements, from 2 below the
    // edge to 10 above it.
    EXPECT_NEAR(placed.y, lastCard.y, 0.15f * boardTile + 12);
    Seconds(JigsawCellGroup::kArriveSeconds);
    EXPECT_FLOAT_EQ(group.shownScale(), JigsawCellGroup::kLiftScale) << "its board size, held";
    Release();

    // Let go inside the tray, a card is itself again.
    UIDragItem& back = *Items()[2];
    // Pulling changes the look of the card's face, so its colour is noted first and compared after
    // the drop.
    const engine::Color face = back.sceneObject().GetComponent<engine::ui::Image>()->color();
    const engine::Vec2 from = CentreOf(back.sceneObject());
    Press(from);
    MoveTo(from + engine::Vec2{20, 0}, 2);
    MoveTo({from.x + 20, (from.y + tray.y) / 2}, 2);
    ASSERT_TRUE(back.isDrag);
    // Makes sure the card had really begun to change size; otherwise the check after the release
    // would prove nothing.
    ASSERT_NE(back.transform().localScale().x, 1.0f);
    Release();
    EXPECT_EQ(back.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(back.sceneObject().GetComponent<engine::ui::Image>()->color(), face);
}

// What is lifted is drawn over the tray, where the tray would hide a piece of the board:
// a hint's piece as it starts flying from its card, and a piece just handed over from the
// tray while it still reaches down over the tray's edge. The pieces are opaque red, so a
// pixel inside the tray's rect at the piece's place (from `state`) tells piece from tray.
TEST_F(GamePageTest, ALiftedPieceIsDrawnOverTheTray) {
    struct Case {
        const char* name;
        bool hint;
        float below; // pixels under the piece's `state` point that are looked at
    };
    // The hint's piece starts inside the tray, so its own point is looked at. The handed-over
    // piece is held 30 pixels above the edge, so 70 below its point is about 40 pixels inside the
    // tray.
    for (const Case c : {Case{"hint flight", true, 0}, Case{"handed over", false, 70}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a game of its own: SetUp and TearDown are called here around it, besides
        // the calls gtest makes for the test.
        SetUp();
        StartGame(RedPieces(6, 4));
        ASSERT_NE(Page(), nullptr);
        const engine::Rect tray =
            engine::ui::RectTransform::Of(Page()->scrollRect->sceneObject()).screenRect();
        int lifted = -1;
        if (c.hint) {
            TapControl(Page()->hintBtn);
            for (const auto& [index, group] : Board().cellGroups)
                if (group->freeze)
                    lifted = index;
        } else {
            UIDragItem& item = *Items()[1];
            lifted = item.cellGroup2->index;
            const engine::Vec2 at = CentreOf(item.sceneObject());
            Press(at);
            MoveTo(at + engine::Vec2{20, 0}, 2);
            MoveTo({at.x + 20, tray.y - 30}, 3);
            ASSERT_EQ(StateAs<GSFullScreen>()->curGroup.get(), &Group(lifted)) << "handed to the board";
        }
        ASSERT_GE(lifted, 0);
        // A little inwards: a card out of view starts its flight at the screen's edge.
        engine::Vec2 point;
        // Asks for the piece's place in pixels through the state that BoardAutomation gives out,
        // not from the group's transform.
        for (const auto& entry : BoardAutomation::Groups(Board()))
            if (entry["index"] == lifted)
                point = {entry["screen"][0].get<float>(), entry["screen"][1].get<float>() + c.below};
        // 540 is the middle of the screen, so the point moves 30 pixels towards the middle from
        // either side.
        point.x += point.x > 540 ? -30.0f : 30.0f;
        ASSERT_TRUE(tray.Contains(point)) << point.x << ", " << point.y;
        engine::Renderer::RenderFrame();
        const engine::Color32 shown =
            engine::Renderer::ReadScreen().GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
        // The pieces have red 210 and green and blue 30 each, so 140 leaves room for shading
        // without taking the tray for a piece.
        EXPECT_GT(shown.r, 140) << "the piece's red, not the tray";
        EXPECT_LT(shown.g + shown.b, 140) << point.x << ", " << point.y;
        // The handed-over piece is still held, so the press is ended before the game is taken
        // down.
        if (!c.hint)
            Release();
        GamePageTest::TearDown();
    }
}

TEST_F(GamePageTest, WithoutHintsOnlyALoadedAdvertisementHelps) {
    StartPage();
    Local::hint_count(1);
    // HintBtn is called directly, so what it does with no hints left is tested even while the
    // button cannot be tapped.
    Page()->HintBtn();
    EXPECT_FALSE(Page()->hintImage->activeSelf()) << "the badge goes with the last hint";
    Page()->UpdateHint();
    EXPECT_FALSE(Page()->hintBtn->interactable());
    EXPECT_EQ(HintShown(), "0");
    Page()->HintBtn();
    // One card went with the single hint; the second call may take none.
    EXPECT_EQ(Items().size(), 23u) << "no hint without hints";

    int shown = 0;
    std::function<void()> reward;
    UIGamePage::rewardedAd.isLoaded = [] { return true; };
    // Keeps the reward callback instead of calling it, so the time between showing the
    // advertisement and earning the hints can be checked.
    UIGamePage::rewardedAd.show = [&](std::function<void()> onReward) {
        ++shown;
        reward = std::move(onReward);
    };
    Page()->UpdateHint();
    EXPECT_TRUE(Page()->hintBtn->interactable());
    EXPECT_TRUE(Page()->hintAds->activeSelf());
    Page()->HintBtn();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(Local::hint_count(), 0) << "nothing until the reward";
    reward();
    // The count was 0, so it now equals the reward itself.
    EXPECT_EQ(Local::hint_count(), UIGamePage::kRewardHints);
    EXPECT_EQ(Items().size(), 23u) << "the advertisement places no piece";
    Page()->UpdateHint();
    EXPECT_FALSE(Page()->hintAds->activeSelf());
    EXPECT_EQ(HintShown(), "3");

    // An empty tray or a hint under way consumes nothing.
    UIGamePage::ishint = true;
    // The flag is set by hand to stand for a hint in flight. It is static, so it is put back
    // before the next check.
    Page()->HintBtn();
    EXPECT_EQ(Local::hint_count(), 3);
    UIGamePage::ishint = false;
    // Removes every card, so that the next call finds no piece to place and has to leave the count
    // alone.
    for (UIDragItem* item : Page()->TrayItems())
        engine::SceneObject::DestroyImmediate(&item->sceneObject());
    Page()->HintBtn();
    EXPECT_EQ(Local::hint_count(), 3);
}

// The button shows the stored count only when it is refreshed, so a count changed from outside
// appears with a delay of up to one period.
TEST_F(GamePageTest, TheHintButtonIsRefreshedEveryTenSeconds) {
    StartPage();
    EXPECT_EQ(HintShown(), "3");
    Local::hint_count(7);
    // Stops half a second short of the period, where the old number must still stand; the other
    // half brings the refresh.
    Seconds(UIGamePage::kHintRefreshSeconds - 0.5f);
    EXPECT_EQ(HintShown(), "3");
    Seconds(0.5f);
    EXPECT_EQ(HintShown(), "7");
    // No advertisement is set up in this test, so a count of 0 leaves the button with nothing to
    // offer: it is disabled and its badge hidden.
    Local::hint_count(0);
    Seconds(UIGamePage::kHintRefreshSeconds);
    EXPECT_EQ(HintShown(), "0");
    EXPECT_FALSE(Page()->hintBtn->interactable());
    EXPECT_FALSE(Page()->hintImage->activeSelf());
}

// The number counts single pieces not yet in their place, wherever they are. It is neither the
// number of cards nor the number of groups.
TEST_F(GamePageTest, ThePiecesLeftAreThePiecesNotYetPlaced) {
    StartPage();
    const auto left = [] { return Page()->trayCount->text(); };
    EXPECT_EQ(left(), "24");
    EXPECT_FALSE(Page()->regionText->sceneObject().activeInHierarchy()) << "no regions in full-screen play";
    // 14 and 15 are neighbours in the third row (2 * 6 + 2 and 2 * 6 + 3). Dropped 100 units
    // apart, one cell, they join into one group kept under 14.
    TakeToBoard(14, {0, -100, 0});
    TakeToBoard(15, {100, -100, 0});
    EXPECT_EQ(left(), "24") << "linked on the board, both still to place";
    ASSERT_EQ(Group(14).cells.size(), 2u);
    // Names the card itself, because the button would choose one at random and might take a piece
    // needed below.
    Page()->PlaceHint(*ItemOf(0));
    Seconds(UIGamePage::kHintFlightSeconds);
    EXPECT_EQ(left(), "23");
    TapControl(Page()->hide);
    ASSERT_TRUE(Page()->hide->isOn());
    EXPECT_EQ(left(), "23") << "the filter hides pieces, it does not place them";
    TapControl(Page()->hide);
    Press(ScreenOf({0, -100, 0}));
    // Carries the joined pair by its first cell to that cell's place. Both pieces snap in
    // together, so the number drops by two, from 23 to 21.
    MoveTo(ScreenOf(Group(14).FirstCell()->rightPos));
    Release();
    ASSERT_TRUE(Group(14).freeze);
    EXPECT_EQ(left(), "21");
}

TEST_F(GamePageTest, TheEdgeFilterHidesInteriorPiecesOnTheBoardAndInTheTray) {
    StartPage();
    // Interior: columns 1..4 and rows 1..2, eight groups. One is already on the board.
    const auto interior = [](int index) {
        // Groups are numbered row by row: 7 is column 1, row 1 and interior, while 6 is column 0
        // and an edge piece.
        const int x = index % 6, y = index / 6;
        return x > 0 && x < 5 && y > 0 && y < 3;
    };
    TakeToBoard(7, {0, 0, 0});
    TapControl(Page()->hide);
    ASSERT_TRUE(Page()->hide->isOn());
    for (const auto& [index, ref] : Board().cellGroups)
        EXPECT_EQ(ref->sceneObject().activeSelf(), !interior(index)) << index;
    // All eight interior groups are hidden, but group 7 has no card, so only seven cards are set
    // aside. The other 24 - 8 = 16 stay in the tray's list.
    EXPECT_EQ(Page()->pairs2.size(), 8u);
    EXPECT_EQ(UIGamePage::edgeItems.size(), 7u);
    EXPECT_EQ(UIGamePage::dragItems.size(), 16u);
    // TrayItems also answers the cards the filter has hidden, so both kinds can be checked here.
    for (UIDragItem* item : Page()->TrayItems())
        EXPECT_EQ(item->sceneObject().activeSelf(), !interior(item->cellGroup2->index));
    Seconds(0.5f);
    for (const auto& item : UIGamePage::dragItems)
        EXPECT_LT(item->index, 16) << "the edge pieces closed up";
    EXPECT_FLOAT_EQ(ContentWidth(), 16 * 300);

    TapControl(Page()->hide);
    EXPECT_FALSE(Page()->hide->isOn());
    for (const auto& [index, ref] : Board().cellGroups)
        EXPECT_TRUE(ref->sceneObject().activeSelf()) << index;
    EXPECT_TRUE(Page()->pairs2.empty());
    EXPECT_TRUE(UIGamePage::edgeItems.empty());
    // The 16 edge cards and the 7 that come back; group 7 stays on the board.
    EXPECT_EQ(UIGamePage::dragItems.size(), 23u);
    Seconds(0.5f);
    ExpectTidySlots();
}

// Empties the tray of edge pieces one by one. With the last one gone only the hidden interior
// piece is left, so the filter has to end or the tray would look empty.
TEST_F(GamePageTest, TheFilterEndsItselfWhenTheLastEdgePieceLeavesTheTray) {
    StartPage(3, 3); // one interior piece, index 4
    TapControl(Page()->hide);
    ASSERT_EQ(UIGamePage::dragItems.size(), 8u);
    // Seven places for the eight edge pieces, so that one is left in the tray for the final step.
    const engine::Vec3 spots[] = {{-80, 80, 0}, {0, 80, 0},    {80, 80, 0}, {-80, 0, 0},
                                  {80, 0, 0},   {-80, -80, 0}, {0, -80, 0}};
    for (const engine::Vec3& spot : spots) {
        // Away from its own place: nothing snaps, the filter stays.
        TakeToBoard(UIGamePage::dragItems.front()->cellGroup2->index, spot + engine::Vec3{15, 15, 0});
        EXPECT_TRUE(Page()->hide->isOn());
    }
    ASSERT_EQ(UIGamePage::dragItems.size(), 1u);
    // The last piece goes to its own place and freezes, which shows that the filter also ends when
    // that very drop snaps.
    const int last = UIGamePage::dragItems.front()->cellGroup2->index;
    TakeToBoard(last, Group(last).FirstCell()->rightPos);
    ASSERT_TRUE(Group(last).freeze);
    EXPECT_FALSE(Page()->hide->isOn()) << "switched itself off";
    // The switch's label is its second child. Its colour is checked because the filter turned
    // itself off without a tap.
    const auto* label =
        Page()->hide->sceneObject().transform().GetChild(1).sceneObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color(), Theme::kTextPrimary) << "and looks off";
    EXPECT_TRUE(Group(4).sceneObject().activeSelf());
    ASSERT_NE(ItemOf(4), nullptr);
    EXPECT_TRUE(ItemOf(4)->sceneObject().activeSelf());
    // The interior piece's card is back in the list and is the only one there.
    EXPECT_EQ(UIGamePage::dragItems.size(), 1u);
}

// A hint may place a piece that the filter hides. It is then in its place but must stay unseen
// until the filter ends.
TEST_F(GamePageTest, HintsUnderTheFilterKeepHiddenPiecesHiddenAndCanEndIt) {
    StartPage(4, 3); // interior pieces 5 and 6
    TapControl(Page()->hide);
    // The hidden card is still among the tray's items, so it can be found and handed to PlaceHint.
    Page()->PlaceHint(*ItemOf(5));
    Seconds(UIGamePage::kHintFlightSeconds);
    EXPECT_TRUE(Group(5).freeze);
    EXPECT_FALSE(Group(5).sceneObject().activeSelf()) << "placed, but hidden while the filter is on";
    EXPECT_TRUE(Page()->hide->isOn());
    // These are the ten edge pieces of the 4 x 3 grid. The switch is checked before each one, so
    // the filter has to last until the final piece and end with it.
    for (int edge : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}) {
        EXPECT_TRUE(Page()->hide->isOn()) << edge;
        Page()->PlaceHint(*ItemOf(edge));
        Seconds(UIGamePage::kHintFlightSeconds);
    }
    EXPECT_FALSE(Page()->hide->isOn()) << "the hint took the last edge piece";
    EXPECT_TRUE(Group(5).sceneObject().activeSelf());
    // Piece 6 was never placed, so both its group and its card have to come back.
    EXPECT_TRUE(Group(6).sceneObject().activeSelf());
    ASSERT_NE(ItemOf(6), nullptr);
    EXPECT_TRUE(ItemOf(6)->sceneObject().activeSelf());
}

TEST_F(GamePageTest, PictureAndSettingsControls) {
    StartPage();
    auto* playing = StateAs<GSOnPlaying>();
    TapControl(Page()->see);
    EXPECT_TRUE(playing->pictOver->activeSelf()) << "the board shows the reference picture";
    EXPECT_TRUE(Page()->pictureCard->activeSelf());
    // The card shows the same texture object the board uses, not a copy.
    EXPECT_EQ(Page()->pictureImage->texture(), Board().texture);
    TapControl(Page()->see);
    EXPECT_FALSE(playing->pictOver->activeSelf());

    // Only the stored flag is set; AudioMgr itself is not muted here, so the sounds counted below
    // are still played.
    Local::audio(true); // muted
    engine::AudioDevice::ClearPlayed();
    auto& bar = engine::ui::RectTransform::Of(*Page()->settingContainer);
    TapControl(Page()->set);
    EXPECT_TRUE(Page()->SettingPanel->activeSelf());
    EXPECT_FALSE(Page()->audio->isOn()) << "the switch shows sound off";
    // The bar slides in, so its place is checked only after the full time; the panel itself is
    // active from the first tap.
    Seconds(UIGamePage::kSettingSeconds);
    EXPECT_FLOAT_EQ(bar.anchoredPosition().y, UIGamePage::kSettingTravel);
    EXPECT_EQ(CountPlayed("Audios/dialog_pop"), 1);
    TapControl(Page()->audio);
    EXPECT_FALSE(Local::audio()) << "sound back on";
    // The open bar lies over the close button: a tap there leaves the game as it is.
    const engine::Transform* close = Page()->transform().Find("Close");
    ASSERT_NE(close, nullptr);
    // Taps the place of the close button while the bar covers it. If the tap went through, the
    // game page would be gone.
    Tap(CentreOf(close->sceneObject()));
    EXPECT_TRUE(UIManagement::Instance().IsExistence(DIALOG_TYPE::GAME));
    EXPECT_EQ(GameProcedure::Instance().current().type(), GP_TYPE::GAME);
    EXPECT_TRUE(Page()->set->isOn());
    Tap({540, 1200}); // the dimming outside the bar
    EXPECT_FALSE(Page()->set->isOn());
    EXPECT_FALSE(Page()->SettingPanel->activeSelf());
    Seconds(UIGamePage::kSettingSeconds);
    EXPECT_FLOAT_EQ(bar.anchoredPosition().y, 0);
    EXPECT_EQ(CountPlayed("Audios/dialog_close"), 1);
    // Only the sound switch clicks. Opening and closing the bar have the pop and close sounds
    // instead.
    EXPECT_EQ(CountPlayed("Audios/onclick_button"), 1) << "the sound switch";
}

// A phone shape and the rows its display cut-out and gesture bar take.
struct PhoneScreen {
    int width, height;
    engine::SafeArea area;
};
// Runs its tests once for each phone shape. The screen size and the safe area are shared with
// every other test, so both go back to the usual 1080 x 2340 with no margins afterwards.
class SafeAreaPageTest : public GamePageTest, public testing::WithParamInterface<PhoneScreen> {
protected:
    void TearDown() override {
        engine::Application::SetSafeArea({});
        device->Resize(1080, 2340);
        GamePageTest::TearDown();
    }
};

// Every control and text on screen lies in the rows the phone leaves clear of its
// display cut-out and gesture bar, on phone shapes from 9:16 to 9:21, while the tray's
// colour still reaches the bottom edge of the screen.
TEST_P(SafeAreaPageTest, NothingToTapOrReadLiesUnderTheNotchOrTheGestureBar) {
    const PhoneScreen c = GetParam();
    // Size and safe area are set before the page is built, so its first layout already has to
    // respect them.
    device->Resize(c.width, c.height);
    engine::Application::SetSafeArea(c.area);
    engine::Engine::AddHook(engine::FramePhase::Render, [] { engine::Renderer::RenderFrame(); });
    StartPage();
    const auto height = static_cast<float>(c.height);
    const float top = static_cast<float>(c.area.top);
    // Screen y grows downwards: with a height of 1920 and 48 rows for the gesture bar, controls
    // have to end at row 1872.
    const float bottom = height - static_cast<float>(c.area.bottom);

    // Checks what is on screen now; answers how many controls and texts it checked.
    const auto check = [&](const char* when) {
        int seen = 0;
        // A std::function, because the visitor calls itself for the children. An inactive object
        // ends the walk for everything below it.
        std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& object) {
            if (!object.activeInHierarchy())
                return;
            const auto* text = object.GetComponent<engine::ui::Text>();
            if (object.GetComponent<engine::ui::Button>() || object.GetComponent<engine::ui::Toggle>() ||
                (text && !text->text().empty())) {
                const engine::Rect r = engine::ui::RectTransform::Of(object).screenRect();
                // Only the rows decide. Cards scrolled out sideways are checked too, since they
                // would come into view at the same height.
                if (r.y + r.height > 0 && r.y < height) { // on screen
                    ++seen;
                    // Half a pixel is allowed for rounding in the layout.
                    EXPECT_GE(r.y, top - 0.5f) << when << ": " << object.name();
                    EXPECT_LE(r.y + r.height, bottom + 0.5f) << when << ": " << object.name();
                }
            }
            for (std::size_t i = 0; i < object.transform().childCount(); ++i)
                visit(object.transform().GetChild(i).sceneObject());
        };
        visit(Page()->sceneObject());
        return seen;
    };
    // The number of things seen is checked as well, because a walk that found nothing would pass
    // without having tested anything.
    EXPECT_GT(check("playing"), 8) << "the corner buttons, tray controls and items";
    // The middle row of the gesture bar: 1920 - 1 - 48 / 2 = 1895 on the smallest screen.
    const engine::Color32 edge =
        engine::Renderer::ReadScreen().GetPixel(c.width / 2, c.height - 1 - c.area.bottom / 2);
    const engine::Color tray = Theme::kBackground;
    // Theme colours run from 0 to 1 and pixels from 0 to 255, hence the scaling.
    EXPECT_NEAR(edge.r, tray.r * 255, 2) << "the gesture bar shows the tray's colour";
    EXPECT_NEAR(edge.g, tray.g * 255, 2);
    EXPECT_NEAR(edge.b, tray.b * 255, 2);

    TapControl(Page()->set);
    Seconds(UIGamePage::kSettingSeconds);
    EXPECT_GT(check("settings open"), 10) << "with the settings bar";
    // A tap in the middle of the screen falls on the dimming and closes the bar.
    Tap({static_cast<float>(c.width) / 2, height / 2});
    Seconds(UIGamePage::kSettingSeconds);
    EXPECT_FALSE(Page()->SettingPanel->activeSelf());
    check("settings closed");
}

// The board starts framed between the page's top buttons and its tray as they stand
// inside the safe rows, and the pan and drag limits keep to that strip, for a picture as
// wide as the screen and for one fitted by its height.
TEST_P(SafeAreaPageTest, TheBoardIsFramedBetweenTheTopButtonsAndTheTray) {
    const PhoneScreen c = GetParam();
    struct Grid {
        int nx, ny;
    };
    // The wide picture is limited by the screen's width, the tall one by the free height, so both
    // ways of framing are covered.
    for (const Grid picture : {Grid{6, 4}, Grid{4, 6}}) {
        SCOPED_TRACE(::testing::Message() << picture.nx << " x " << picture.ny);
        SetUp();
        // Set after SetUp and before the page starts, so that each picture's board is framed for
        // this phone.
        device->Resize(c.width, c.height);
        engine::Application::SetSafeArea(c.area);
        StartPage(picture.nx, picture.ny);
        // The lower end of the settings button, its y plus its height, taken as the bottom of the
        // top row.
        const float topButtons =
            engine::ui::RectTransform::Of(Page()->set->sceneObject()).screenRect().y +
            engine::ui::RectTransform::Of(Page()->set->sceneObject()).screenRect().height;
        const float trayTop = engine::ui::RectTransform::Of(Page()->scrollRect->sceneObject()).screenRect().y;
        ASSERT_LT(topButtons, trayTop);
        // The board is centred on 0 with cells of 100, so four rows reach from 200 to -200.
        const float halfHeight = 50.0f * static_cast<float>(picture.ny);
        EXPECT_GE(ScreenOf({0, halfHeight, 0}).y, topButtons) << "the board's top edge";
        EXPECT_LE(ScreenOf({0, -halfHeight, 0}).y, trayTop) << "the board's bottom edge";
        const auto& state = *StateAs<GSFullScreen>();
        // The state's limits are in board units and are turned into pixels to compare them with
        // the controls. They are what keeps panning and dragging within the free strip.
        EXPECT_GE(ScreenOf({0, state.top, 0}).y, topButtons - 0.5f) << "the upper limit";
        EXPECT_LE(ScreenOf({0, state.bottom, 0}).y, trayTop + 0.5f) << "the lower limit";
        // Named with its class, so only the game is taken down between the pictures; the screen
        // size and safe area are put back once, when gtest ends the test.
        GamePageTest::TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, SafeAreaPageTest,
                         testing::Values(PhoneScreen{1080, 1920, {80, 48}},
                                         PhoneScreen{1080, 2340, {140, 90}},
                                         PhoneScreen{1440, 3200, {150, 96}}));

// Plays a six-piece puzzle to its end by hints alone, then leaves for home from the completion
// page.
TEST_F(GamePageTest, TheLastHintCompletesThePuzzleWithTheWinSoundAndFullProgress) {
    StartPage(3, 2);
    // Exactly as many hints as pieces, so the last hint also places the last piece.
    Local::hint_count(6);
    engine::AudioDevice::ClearPlayed();
    for (int i = 0; i < 6; ++i) {
        Page()->HintBtn();
        // The next hint is refused while a piece is in flight, so each one has to land first.
        Seconds(UIGamePage::kHintFlightSeconds);
    }
    Frames(3);
    ASSERT_NE(StateAs<GSComplete>(), nullptr);
    // The completion page comes after the closing animation; the extra tenth of a second covers
    // the last frame.
    Seconds(GSComplete::kFinishSeconds + 0.1f);
    EXPECT_TRUE(UIManagement::Instance().IsActive(DIALOG_TYPE::COMPLETE));
    EXPECT_EQ(CountPlayed("Audios/game_win_0"), 1);
    ASSERT_TRUE(PlayerSingle::GetPlayed(kPicture));
    EXPECT_FLOAT_EQ(PlayerSingle::GetPlayed(kPicture)->progress, 100);
    EXPECT_EQ(Saved().progress.size(), 6u) << "every piece's position is saved";
    auto* complete = UIManagement::Instance().GetScript<UICompletePage>(DIALOG_TYPE::COMPLETE);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->image->texture(), Board().texture);

    // Its button leaves for home through the game procedure's back action.
    engine::SceneManager::Register(static_cast<int>(SCENE_ID::HOME), "Home", [] {});
    // The game page goes at once, while the change to the home procedure needs the frames run
    // below.
    complete->OnClose();
    EXPECT_FALSE(UIManagement::Instance().IsExistence(DIALOG_TYPE::GAME));
    // Leaving must not write a lower progress over the completed one.
    EXPECT_FLOAT_EQ(PlayerSingle::GetPlayed(kPicture)->progress, 100);
    Frames(5);
    EXPECT_EQ(GameProcedure::Instance().current().type(), GP_TYPE::HOME);
}

// The bus keeps the first handler of a shape and ignores later ones. Handlers left behind by an
// old page would therefore keep the next page from ever hearing its own events.
TEST_F(GamePageTest, ThePageAnswersTheTrayEventsOnlyWhileShownAndANextGameGetsItsOwn) {
    StartPage();
    auto& events = EventMgr::Instance();
    const EVENT_ID pageEvents[] = {EVENT_ID::UPDATE_DRAG_ITEM,        EVENT_ID::CREATE_UI_CELL,
                                   EVENT_ID::UPDATE_ENTER_SCROLLVIEW, EVENT_ID::UPDATE_EXIT_SCROLLVIEW,
                                   EVENT_ID::UPDATE_SCROLLVIEW,       EVENT_ID::SHOW_EDGES};
    for (EVENT_ID id : pageEvents)
        EXPECT_TRUE(events.HasHandlers(id)) << static_cast<int>(id);
    Page()->Hide();
    for (EVENT_ID id : pageEvents)
        EXPECT_FALSE(events.HasHandlers(id)) << static_cast<int>(id);
    // Asks for a card for a real group, so the empty answer can only mean that nobody is
    // registered.
    const auto answers = events.Request<UIGamePage::ItemRef, UIGamePage::GroupRef>(EVENT_ID::CREATE_UI_CELL,
                                                                                   Board().cellGroups.at(0));
    EXPECT_TRUE(answers.empty());

    // A game left without closing its page (its layer is unloaded with the procedure)
    // must not keep the next game's tray empty.
    Page()->Show(nullptr);
    // Leaves with the page still showing, then takes the procedure and the whole scene away under
    // it. The handlers registered by the Show above must go as well.
    GPGame::Back();
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::NONE);
    engine::SceneManager::activeScene().DestroyAll();
    Frames(1);
    GameScene::Build();
    StartPage(7, 5); // another grid: a fresh game, not the first one resumed
    // 7 * 5 cards, which needs the new page to have answered the fill event itself.
    EXPECT_EQ(Items().size(), 35u);
}
