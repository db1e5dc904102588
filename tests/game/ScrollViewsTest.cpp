// The two self-driven scroll behaviours of the library: the banner carousel's ring of
// slots and the two-level list scroll with its rubber band, driven through their drag
// handlers the way the event system calls them.

#include "Procedures/Game.h"
#include "UI/UISimpleEmbedScrollView.h"
#include "UI/UISimpleLoopScrollView.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::ui::PointerEvent;
using engine::ui::RectTransform;

// Key shared by the template registration and the loop's itemTemplate; both must use the same
// string for the loop to find its items.
constexpr const char* kItem = "Test/LoopItem";

engine::Ref<engine::SceneObject> PlainItem(engine::Transform* parent) {
    auto item = engine::SceneObject::Create("Item", parent);
    RectTransform::Of(*item).SetSizeDelta({800, 300});
    return item;
}

// Numbers the banners b0, b1 and so on in list order, so a test can tell from a name where the
// banner started.
TopBanners Banners(int n) {
    TopBanners banners;
    for (int i = 0; i < n; ++i) {
        JigsawBanner banner;
        banner.relation_id = "b" + std::to_string(i);
        banners.banner.push_back(banner);
    }
    return banners;
}

// Records which banner each item was given.
class RecordingLoop : public UISimpleLoopScrollView {
public:
    using UISimpleLoopScrollView::MoveNext;
    using UISimpleLoopScrollView::MovePervious;

protected:
    // Uses the banner's identifier as the object name, which is how Children and XOf recognise an
    // item after the loop has moved or reordered it.
    void FillItem(engine::SceneObject& item, const JigsawBanner& banner) override {
        item.SetName(banner.relation_id);
    }
};

// Replaces the content update with a counter, so a test can tell how often the list asked for more
// without anything being loaded.
class CountingEmbed : public UISimpleEmbedScrollView {
public:
    int updates = 0;

protected:
    void UpDateContent() override { ++updates; }
};

class ScrollViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Reset();
        // Registered after the reset, the order repeated by tests that reset again between their
        // cases.
        engine::Resources::RegisterTemplate(kItem, PlainItem);
    }
    void TearDown() override { Game::Reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::RunFrame(1.0f / 30.0f);
    }

    // The template name has to be set before CreateTitleItem, which builds the items from it. The
    // reference stays usable after the local handle is gone, until the object is destroyed or the
    // game is reset.
    RecordingLoop& MakeLoop(int banners) {
        auto object = engine::SceneObject::Create("Loop");
        RectTransform::Of(*object).SetSizeDelta({1080, 400});
        auto& loop = object->AddComponent<RecordingLoop>();
        loop.itemTemplate = kItem;
        loop.CreateTitleItem(Banners(banners));
        return loop;
    }

    // (banner, slot x, scale) of every child, in sibling (drawing) order.
    struct Placed {
        std::string banner;
        float x;
        float scale;
        bool operator==(const Placed&) const = default;
    };
    // Reads the children afresh on each call, since a shift changes both positions and sibling
    // order. The last entry is the one drawn on top.
    static std::vector<Placed> Children(const engine::Component& view) {
        std::vector<Placed> out;
        auto& transform = view.sceneObject().transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            auto& child = transform.GetChild(i).sceneObject();
            out.push_back({child.name(), RectTransform::Of(child).anchoredPosition().x,
                           child.transform().localScale().x});
        }
        return out;
    }
    static float XOf(const engine::Component& view, const std::string& banner) {
        for (const auto& placed : Children(view))
            if (placed.banner == banner)
                return placed.x;
        // A position no slot can have, so a missing banner fails the comparison instead of passing
        // for one at 0.
        return -1e9f;
    }

    // A drag step as the event system delivers it: the pointer now and its movement.
    static PointerEvent At(float x, float y, float dx = 0, float dy = 0) {
        PointerEvent event;
        event.position = {x, y};
        event.delta = {dx, dy};
        return event;
    }
};

} // namespace

// Slots are 900 apart and the centre one is at 0. The centre banner has index (n - 1) / 2 rounded
// down, so an even count has its extra slot on the right: 4 banners put b1 in the centre, with one
// slot to the left and two to the right.
TEST_F(ScrollViewsTest, SlotsScalesAndTheCentreBannerForOneToFiveBanners) {
    const struct {
        int banners;
        std::vector<float> slots;  // ascending
        // The scale drops by 1 / (2n) for each slot away from the centre. With 5 banners that is
        // 0.1, giving 0.9 and 0.8; with 4 it is 0.125, giving 0.875 and 0.75.
        std::vector<float> scales; // of the slots above
        std::string centre;
    } cases[] = {
        {1, {0}, {1}, "b0"},
        {2, {0, 900}, {1, 0.75f}, "b0"},
        {4, {-900, 0, 900, 1800}, {0.875f, 1, 0.875f, 0.75f}, "b1"},
        {5, {-1800, -900, 0, 900, 1800}, {0.8f, 0.9f, 1, 0.9f, 0.8f}, "b2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banners);
        // Each case starts from an empty scene, so the template is registered again before the
        // next loop is built.
        Game::Reset();
        engine::Resources::RegisterTemplate(kItem, PlainItem);
        auto& loop = MakeLoop(c.banners);
        const auto children = Children(loop);
        ASSERT_EQ(children.size(), c.slots.size());
        // Banner j sits in the j-th slot from the left, at that slot's scale.
        for (std::size_t j = 0; j < c.slots.size(); ++j) {
            const std::string banner = "b" + std::to_string(j);
            EXPECT_FLOAT_EQ(XOf(loop, banner), c.slots[j]) << banner;
            // Children come in drawing order, not from left to right, so the item is looked up by
            // name before its scale is compared.
            for (const auto& placed : children) {
                if (placed.banner == banner) {
                    EXPECT_NEAR(placed.scale, c.scales[j], 1e-6) << banner;
                }
            }
        }
        EXPECT_EQ(children.back().banner, c.centre) << "the centre banner is drawn on top";
        EXPECT_FLOAT_EQ(children.back().x, 0);
    }
}

// The switching distance is 500 pixels. Below it the items follow the finger and return on
// release; from 500 on the ring shifts by one slot, even while the finger is still down.
TEST_F(ScrollViewsTest, ShortDragsGlideBackAndEachFullSwitchingDistanceShiftsOneSlot) {
    auto& loop = MakeLoop(5);
    auto start = At(1000, 0);
    loop.OnDragBegin(start);
    auto step = At(501, 0, -499);
    loop.OnDragMove(step);
    EXPECT_FLOAT_EQ(XOf(loop, "b2"), -499) << "499 pixels only drag the items along";
    auto end = At(501, 0);
    loop.OnDragEnd(end);
    Frames(1);
    EXPECT_FLOAT_EQ(XOf(loop, "b2"), -489) << "gliding back at 10 units a frame";
    // The remaining 489 units take 49 frames at 10 a frame; the surplus frames show that the items
    // stop at their slot and do not run past it.
    Frames(60);
    EXPECT_FLOAT_EQ(XOf(loop, "b2"), 0);

    auto begin = At(1000, 0);
    loop.OnDragBegin(begin);
    auto far = At(500, 0, -500);
    loop.OnDragMove(far);
    Frames(1);
    // The move starts from the slot at 900, not from 900 less the dragged 500: the step that
    // completes the distance starts a shift and does not also drag the items.
    EXPECT_FLOAT_EQ(XOf(loop, "b3"), 900 - 30) << "500 pixels shift: the move runs at 30 a frame";
    EXPECT_EQ(Children(loop).back().banner, "b3") << "the item arriving in the centre is on top";
    // Another 500 pixels while the first shift is still running. The second shift must retarget
    // the items from where they are, without waiting for the first to finish.
    auto further = At(0, 0, -500);
    loop.OnDragMove(further);
    loop.OnDragEnd(further);
    Frames(1);
    // b3 is now bound for -900 and b4 for the centre; released mid-shift, both motions
    // run in the same frame (30 + 10).
    EXPECT_FLOAT_EQ(XOf(loop, "b4"), 1800 - 30 - 30 - 10);
    // From 1730 units at 30 or more a frame b4 needs at most 58 frames. Two shifts to the left
    // take b0 from -1800 round to 1800 and on to 900, and b1 from -900 to -1800 and round to 1800.
    Frames(120);
    EXPECT_FLOAT_EQ(XOf(loop, "b4"), 0);
    EXPECT_FLOAT_EQ(XOf(loop, "b0"), 900) << "the leftmost banner wrapped round to the right";
    EXPECT_FLOAT_EQ(XOf(loop, "b1"), 1800);
}

// The smallest rings. With one banner the next slot is its own, so it must not drift away. With
// two, both directions end alike, since the other banner is the neighbour on either side.
TEST_F(ScrollViewsTest, OneBannerStaysAndTwoBannersSwap) {
    auto& single = MakeLoop(1);
    single.MovePervious();
    Frames(5);
    EXPECT_FLOAT_EQ(XOf(single, "b0"), 0) << "its own neighbour: retargeted to its own slot";

    Game::Reset();
    engine::Resources::RegisterTemplate(kItem, PlainItem);
    for (const bool next : {false, true}) {
        SCOPED_TRACE(next ? "next" : "pervious");
        auto& pair = MakeLoop(2);
        next ? pair.MoveNext() : pair.MovePervious();
        Frames(120);
        EXPECT_FLOAT_EQ(XOf(pair, "b0"), 900);
        EXPECT_FLOAT_EQ(XOf(pair, "b1"), 0);
        // Removes the first pair at once, so that the second direction starts with a new loop in
        // its initial order.
        engine::SceneObject::DestroyImmediate(&pair.sceneObject());
    }
}

// The drag covers twice the switching distance, so the shifting code is reached with no items to
// shift and has to cope with an empty ring.
TEST_F(ScrollViewsTest, EmptyBannerListBuildsNothingAndDragsMoveNothing) {
    auto& loop = MakeLoop(0);
    EXPECT_TRUE(loop.items().empty());
    auto begin = At(1000, 0);
    loop.OnDragBegin(begin);
    auto step = At(0, 0, -1000);
    loop.OnDragMove(step);
    loop.OnDragEnd(step);
    EXPECT_EQ(loop.sceneObject().transform().childCount(), 0u);
}

namespace {

// Plain pointers into the scene, valid until the next Game::Reset. Outer holds the header's scroll
// offset and inner that of the list.
struct Embed {
    CountingEmbed* view;
    RectTransform* outer;
    RectTransform* inner;
};

// Nests the list inside the outer content, so moving the header carries the list along. The list
// height is the one size set here and decides whether the list has anything to scroll.
Embed MakeEmbed(float listHeight) {
    auto object = engine::SceneObject::Create("Embed");
    auto& view = object->AddComponent<CountingEmbed>();
    auto outer = engine::SceneObject::Create("Outer", &object->transform());
    auto inner = engine::SceneObject::Create("Inner", &outer->transform());
    auto& innerRect = RectTransform::Of(*inner);
    innerRect.SetSizeDelta({1080, listHeight});
    view.outContent = RectTransform::Of(*outer).ref<RectTransform>();
    view.inContent = innerRect.ref<RectTransform>();
    return {&view, &RectTransform::Of(*outer), &innerRect};
}

// A drag of `dy` pixels (y up) in `steps` equal steps, released at the end.
void Drag(UISimpleEmbedScrollView& view, float dy, int steps) {
    float y = 1000;
    auto begin = PointerEvent{};
    begin.position = {500, y};
    view.OnDragBegin(begin);
    for (int i = 0; i < steps; ++i) {
        PointerEvent step;
        // The position advances before the event is filled in, so position and delta describe the
        // same movement.
        y += dy / static_cast<float>(steps);
        step.position = {500, y};
        step.delta = {0, dy / static_cast<float>(steps)};
        view.OnDragMove(step);
    }
    // The release carries no delta: the whole distance has already been delivered by the steps.
    PointerEvent end;
    end.position = {500, y};
    view.OnDragEnd(end);
}

} // namespace

// Four steps of -50 are damped to -15 each, giving -60. The list returns at 50 units a frame, so
// the second frame has 10 left to cover and must stop at 0 instead of overshooting to 40.
TEST_F(ScrollViewsTest, PullingDownWithTheHeaderShownStretchesAndSpringsBackWithoutLoading) {
    const Embed e = MakeEmbed(4000);
    Drag(*e.view, -200, 4);
    EXPECT_FLOAT_EQ(e.inner->anchoredPosition().y, -60) << "0.3 of the finger's movement";
    EXPECT_FLOAT_EQ(e.outer->anchoredPosition().y, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(e.inner->anchoredPosition().y, -10) << "50 units a frame";
    Frames(1);
    EXPECT_FLOAT_EQ(e.inner->anchoredPosition().y, 0);
    Frames(5);
    EXPECT_EQ(e.view->updates, 0) << "the top rebound loads nothing";
}

TEST_F(ScrollViewsTest, ScrollingUpTakesTheHeaderFirstThenTheListToItsEndAndLoadsOnce) {
    const struct {
        float listHeight;
        float endAfterDrag; // inner y after the long drag
        int updates;
    } cases[] = {
        {1500, 0, 0}, // shorter than the view: it stays
        // E = 3000 - 2010 + 230 = 1220. Three steps take the header (the third is clamped),
        // thirteen full steps carry the list from 0 past E to 1300, and the other nineteen
        // stretch it by 0.3 of each.
        {3000, 1300 + 19 * 30, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listHeight);
        Game::Reset();
        const Embed e = MakeEmbed(c.listHeight);
        // Stops short of the header's 510, so the list must not have moved yet. The long drag then
        // continues from 300.
        Drag(*e.view, 300, 3);
        EXPECT_FLOAT_EQ(e.outer->anchoredPosition().y, 300) << "the header scrolls away first";
        EXPECT_FLOAT_EQ(e.inner->anchoredPosition().y, 0);
        // One long drag in steps of 100: 210 more for the header, then the list.
        Drag(*e.view, 3500, 35);
        EXPECT_FLOAT_EQ(e.outer->anchoredPosition().y, 510) << "clamped at TopHeight";
        // The stretched part is a sum of many products with 0.3, so a small rounding error is
        // allowed.
        EXPECT_NEAR(e.inner->anchoredPosition().y, c.endAfterDrag, 1e-2);
        Frames(200);
        // The long list returns from 1870 to its end at 1220, and the short one rests at 0.
        // Nineteen steps beyond the end still count as a single load.
        EXPECT_FLOAT_EQ(e.inner->anchoredPosition().y, c.listHeight < 2010 ? 0 : e.view->EndPosition());
        EXPECT_EQ(e.view->updates, c.updates);
    }
}

// The delta has a horizontal part alone. It must neither move the list sideways nor be taken for a
// pull in one of the two vertical directions.
TEST_F(ScrollViewsTest, ADragStepWithoutVerticalMovementChangesNothing) {
    const Embed e = MakeEmbed(4000);
    PointerEvent begin;
    begin.position = {500, 1000};
    e.view->OnDragBegin(begin);
    PointerEvent sideways;
    sideways.position = {800, 1000};
    sideways.delta = {300, 0};
    e.view->OnDragMove(sideways);
    EXPECT_FLOAT_EQ(e.outer->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(e.inner->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(e.inner->anchoredPosition().x, 0);
}

// The events go to the carousel alone, as it lies under the finger, so any page movement must come
// from the carousel passing the drag on. The larger of the two distances decides: -300 against 280
// still belongs to the banners.
TEST_F(ScrollViewsTest, ADragOnTheBannersScrollsThePageWhenMostlyVerticalAndTheBannersWhenMostlySideways) {
    // Sideways distances stay under the 500 that would shift the ring, and vertical ones under the
    // header's 510, so the expected offsets equal the drag itself.
    const struct {
        float dx, dy; // the whole drag, in four equal steps
        bool banners; // the carousel takes it
    } cases[] = {{-400, 60, true}, {-300, 280, true}, {80, 300, false}, {-120, 400, false}, {0, 400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Game::Reset();
        engine::Resources::RegisterTemplate(kItem, PlainItem);
        const Embed e = MakeEmbed(4000);
        auto& loop = MakeLoop(5);
        // Places the carousel inside the page's outer content, which gives it a scroll view among
        // its parents to pass vertical drags to.
        loop.sceneObject().transform().SetParent(&e.outer->sceneObject().transform());
        PointerEvent event;
        event.pressPosition = {600, 1500};
        // The drag begins a quarter of the way along, so the direction can already be read against
        // the press position. The begin event itself moves nothing: the four steps that follow add
        // up to the whole distance.
        event.position = {600 + c.dx / 4, 1500 + c.dy / 4};
        event.delta = {c.dx / 4, c.dy / 4};
        // As the event system does: the drag belongs to the handler under the finger.
        loop.OnDragBegin(event);
        for (int i = 0; i < 4; ++i) {
            event.position = event.position + event.delta;
            loop.OnDragMove(event);
        }
        loop.OnDragEnd(event);
        if (c.banners) {
            EXPECT_FLOAT_EQ(XOf(loop, "b2"), c.dx) << "the banners follow the finger";
            EXPECT_FLOAT_EQ(e.outer->anchoredPosition().y, 0) << "the page stays";
        } else {
            EXPECT_FLOAT_EQ(XOf(loop, "b2"), 0) << "the banners stay";
            EXPECT_FLOAT_EQ(e.outer->anchoredPosition().y, c.dy) << "the header scrolls away";
        }
    }
}
