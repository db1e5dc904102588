/*
 * Tests the user interface on a headless device: layout, pointer events, widgets, scrolling, text
 * and drawing. Pointer input takes one path: Down, MoveTo and Up feed Input and run a frame, the
 * event system finds the target under the pointer, and recorder components write what they receive
 * into the fixture's log, which the test compares with the expected order. The drawing tests give
 * the canvas a camera, run frames and read pixels back from the renderer. Fresh rebuilds the
 * scene, and a test that builds a new scene for each case calls it each time.
 */
#include "HeadlessDevice.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlockGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine::ui;
using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::Component;
using engine::Engine;
using engine::FramePhase;
using engine::GraphicsDevice;
using engine::Input;
using engine::Rect;
using engine::Renderer;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// The length of every frame run here, so 60 frames are two seconds.
constexpr float kFrame = 1.0f / 30.0f;
// The default screen of these tests: half the reference size, so one screen pixel is two
// canvas units and canvas (x, y) is screen pixel (x / 2, (2340 - y) / 2).
constexpr int kWidth = 540;
// Canvas y grows upward and screen y downward: canvas (0, 2340) is screen (0, 0), and canvas
// (1080, 0) is screen (540, 1170).
constexpr int kHeight = 1170;

using Log = std::vector<std::string>;

// Press, click and hover, logged as "name:event".
struct TapRecorder : Component, PressHandler, ClickHandler, HoverHandler {
    // The log is not owned and must outlive the component.
    TapRecorder(std::string who, Log* into) : name(std::move(who)), log(into) {}
    void OnPress(PointerEvent&) override { log->push_back(name + ":press"); }
    void OnRelease(PointerEvent&) override { log->push_back(name + ":release"); }
    void OnClick(PointerEvent&) override { log->push_back(name + ":click"); }
    void OnHoverEnter(PointerEvent&) override { log->push_back(name + ":enter"); }
    void OnHoverExit(PointerEvent&) override { log->push_back(name + ":exit"); }
    std::string name;
    Log* log;
};

// Kept apart from TapRecorder, so that a target can be given taps, drags or both.
struct DragRecorder : Component, DragHandler {
    DragRecorder(std::string who, Log* into) : name(std::move(who)), log(into) {}
    void OnDragBegin(PointerEvent&) override { log->push_back(name + ":begin"); }
    void OnDragMove(PointerEvent&) override { log->push_back(name + ":move"); }
    void OnDragEnd(PointerEvent&) override { log->push_back(name + ":end"); }
    std::string name;
    Log* log;
};

// A list item that handles drags itself and passes them on to the scroll view above it,
// as a tray item does.
struct PassingItem : Component, DragHandler {
    // The drag goes to the item, so the view above learns of it only because the event is passed
    // on.
    void OnDragBegin(PointerEvent& e) override {
        Pass([&](ScrollView& v) { v.OnDragBegin(e); });
    }
    void OnDragMove(PointerEvent& e) override {
        Pass([&](ScrollView& v) { v.OnDragMove(e); });
    }
    void OnDragEnd(PointerEvent& e) override {
        Pass([&](ScrollView& v) { v.OnDragEnd(e); });
    }
    template <class F> void Pass(F f) {
        // Counted before the lookup: it tells how many drag events reached the item, whether or
        // not a view took them.
        ++passed;
        if (ScrollView* view = ScrollView::Above(sceneObject()))
            f(*view);
    }
    int passed = 0;
};

class UiTest : public HeadlessDeviceTest<kWidth, kHeight> {
protected:
    // If the assertion fails, the set-up ends here and the test body is not run.
    void SetUp() override {
        ASSERT_NE(GraphicsDevice::Current(), nullptr);
        // Some tests resize the device, so each one starts by putting the size back.
        device->Resize(kWidth, kHeight);
        Fresh();
    }
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
    }

    // An empty scene with input and an event system.
    void Fresh() {
        Engine::Reset();
        Input::Reset();
        // The tests run frames directly, so the input and render phases are hooked up here by
        // hand.
        Engine::AddHook(FramePhase::Input, [] { Input::BeginFrame(); });
        Engine::AddHook(FramePhase::Render, [] { Renderer::RenderFrame(); });
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        // Cleared at the end, so that a case sees only its own events.
        log.clear();
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            Engine::RunFrame(kFrame);
    }
    // Turns canvas units into pixels of the default screen: (270, 500) becomes (135, 920). The
    // numbers are fixed, so it does not fit after a resize.
    static Vec2 ScreenOf(float x, float y) { return {x / 2, (2340 - y) / 2}; }
    // Each pointer helper runs one frame, so the event system meets the steps one at a time and a
    // press and its release do not fall into the same frame.
    static void Down(Vec2 p) {
        Input::PointerDown(0, p);
        Frames();
    }
    static void MoveTo(Vec2 p) {
        Input::PointerMove(0, p);
        Frames();
    }
    // The pointer is gone after this, which is why a target still hovered logs its exit here,
    // after the release and the click.
    static void Up() {
        Input::PointerUp(0);
        Frames();
    }
    static void Tap(Vec2 p) {
        Down(p);
        Up();
    }

    // A canvas with a parent is a nested one: it sorts by its own order instead of its parent's,
    // and it fills the parent.
    static Canvas& MakeCanvas(int sortOrder = 0, Transform* parent = nullptr) {
        auto object = SceneObject::Create("Canvas", parent);
        auto& canvas = object->AddComponent<Canvas>();
        canvas.SetSortOrder(sortOrder);
        if (parent) {
            canvas.SetOverrideSorting(true);
            RectTransform::Of(*object).StretchToParent();
        }
        return canvas;
    }
    // A rectangle placed by its lower-left corner in its parent (anchors and pivot at
    // the lower-left corner).
    static RectTransform& MakeRect(Component& parent, Rect r, std::string name = "Rect") {
        auto object = SceneObject::Create(std::move(name), &parent.transform());
        auto& rect = RectTransform::Of(*object);
        // With both anchors on one point the size delta is the size itself, and with the pivot on
        // the lower-left corner the anchored position is that corner.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({r.width, r.height});
        rect.SetAnchoredPosition({r.x, r.y});
        return rect;
    }
    static Image& MakeImage(Component& parent, Rect r, Color color = {1, 1, 1, 1},
                            std::string name = "Image") {
        auto& image = MakeRect(parent, r, std::move(name)).sceneObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    // An image that records taps under `name`.
    Image& Target(Component& parent, Rect r, const std::string& name) {
        // Not static like the other makers, as the recorder writes into this fixture's log.
        auto& image = MakeImage(parent, r, {1, 1, 1, 1}, name);
        image.sceneObject().AddComponent<TapRecorder>(name, &log);
        return image;
    }

    Log log;
};

// The match chooses which side is fitted to the 1080 x 2340 reference: 1 the height, 0 the width.
// For 720 x 1170 at match 1 the scale is 1170 / 2340 = 0.5 and the canvas is 720 / 0.5 = 1440
// wide. For 540 x 1560 at match 0 the scale is 540 / 1080 = 0.5 and the canvas is 1560 / 0.5 =
// 3120 high.
struct ScreenCase {
    int width, height;
    float match;
    float canvasWidth, canvasHeight; // expected canvas size in units
};

} // namespace

TEST_F(UiTest, LayoutFollowsAnchorsPivotAndScreenSize) {
    Canvas& canvas = MakeCanvas();
    // Built once: the same elements must follow every screen size.
    auto& badge = RectTransform::Of(*SceneObject::Create("Badge", &canvas.transform()));
    // Hangs from the upper-right corner, 10 units in and 20 down. With a size of 100 x 50 its
    // lower-left corner is (W - 110, H - 70).
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({100, 50});
    badge.SetAnchoredPosition({-10, -20});
    auto& bar = RectTransform::Of(*SceneObject::Create("Bar", &canvas.transform()));
    // Anchored to both sides, so its width is the parent's plus the size delta: W - 40, which
    // leaves 20 units on each side.
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({-40, 300});
    bar.SetAnchoredPosition({0, 10});
    auto& dot = RectTransform::Of(*SceneObject::Create("Dot", &bar.transform()));
    // The anchors stay at their default, the parent's centre. The bar's centre is W / 2 across and
    // 10 + 150 = 160 up, and the dot has its lower-left corner there.
    dot.SetPivot({0, 0});
    dot.SetSizeDelta({50, 50});
    auto& scaled = RectTransform::Of(*SceneObject::Create("Scaled", &bar.transform()));
    scaled.SetAnchors({0, 1}, {0, 1});
    scaled.SetPivot({0, 1});
    scaled.SetSizeDelta({20, 20});
    scaled.SetAnchoredPosition({10, -10});
    // The scale works from the pivot, here the upper-left corner at (30, 300). 20 units become 40,
    // growing right and down, so the lower edge is at 260.
    scaled.transform().SetLocalScale({2, 2, 1});

    for (const ScreenCase c : {ScreenCase{1080, 2340, 1, 1080, 2340}, ScreenCase{720, 1170, 1, 1440, 2340},
                               ScreenCase{540, 1560, 0, 1080, 3120}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        device->Resize(c.width, c.height);
        canvas.SetMatchWidthOrHeight(c.match);
        // Both directions are scaled alike, so the height alone gives the factor.
        const float s = static_cast<float>(c.height) / c.canvasHeight;
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), s);
        EXPECT_FLOAT_EQ(canvas.size().x, c.canvasWidth);
        EXPECT_FLOAT_EQ(canvas.size().y, c.canvasHeight);
        const float W = c.canvasWidth, H = c.canvasHeight;
        const struct {
            const RectTransform& rect;
            Rect expected;
        } elements[] = {{badge, {W - 110, H - 70, 100, 50}},
                        {bar, {20, 10, W - 40, 300}},
                        {dot, {W / 2, 160, 50, 50}},
                        {scaled, {30, 260, 40, 40}}};
        for (const auto& [rect, e] : elements) {
            SCOPED_TRACE(rect.sceneObject().name());
            const Rect r = rect.canvasRect();
            EXPECT_NEAR(r.x, e.x, 1e-3);
            EXPECT_NEAR(r.y, e.y, 1e-3);
            EXPECT_NEAR(r.width, e.width, 1e-3);
            EXPECT_NEAR(r.height, e.height, 1e-3);
            const Rect p = rect.screenRect();
            EXPECT_NEAR(p.x, e.x * s, 1e-2);
            // Screen y counts down from the top, so the rectangle's upper edge, e.y + e.height, is
            // what gives its screen y.
            EXPECT_NEAR(p.y, (H - e.y - e.height) * s, 1e-2);
            EXPECT_NEAR(p.width, e.width * s, 1e-2);
            EXPECT_NEAR(p.height, e.height * s, 1e-2);
        }
    }
    // Following the screen size must not rewrite the position that was set.
    EXPECT_EQ(badge.anchoredPosition(), (Vec2{-10, -20}));
}

TEST_F(UiTest, DirectTransformWritesAndOffsetsAgreeWithTheLayout) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas, {100, 200, 300, 400});
    // A tween or the game moving the Transform moves the rectangle.
    rect.transform().SetLocalPosition(rect.transform().localPosition() + Vec3{5, 7, 0});
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{105, 207}));
    EXPECT_EQ(rect.canvasRect(), (Rect{105, 207, 300, 400}));
    // Moving one corner keeps the other.
    rect.SetOffsetMin({0, 0});
    // The upper-right corner stays where it was, at (105 + 300, 207 + 400) = (405, 607).
    EXPECT_EQ(rect.canvasRect(), (Rect{0, 0, 405, 607}));
    rect.SetOffsetMax({500, 600});
    EXPECT_EQ(rect.canvasRect(), (Rect{0, 0, 500, 600}));
    // Stretching fits the rectangle to the parent but leaves the pivot alone, and the local point
    // below is measured from the pivot.
    rect.StretchToParent();
    EXPECT_EQ(rect.canvasRect(), (Rect{0, 0, 1080, 2340}));
    Vec2 local;
    // The centre of the 540 x 1170 screen, so the point is canvas (540, 1170).
    ASSERT_TRUE(rect.ScreenPointToLocal({270, 585}, local));
    EXPECT_NEAR(local.x, 540, 1e-2); // from the pivot, still the lower-left corner
    EXPECT_NEAR(local.y, 1170, 1e-2);
    EXPECT_TRUE(rect.ContainsScreenPoint({1, 1}));
    // Just past the screen's width of 540 pixels, and so outside the stretched rectangle.
    EXPECT_FALSE(rect.ContainsScreenPoint({541, 1}));
}

TEST_F(UiTest, PointerGoesToTheTopmostTarget) {
    const Rect full{0, 0, 1080, 2340};
    const struct {
        const char* scene;
        // Runs after Fresh, so what it builds goes into the emptied scene.
        std::function<void()> build;
        const char* expected;
    } cases[] = {
        {"later sibling on top",
         [&] {
             Canvas& c = MakeCanvas();
             Target(c, full, "first");
             Target(c, full, "second");
         },
         "second"},
        {"higher sort order wins over creation order",
         [&] {
             Canvas& high = MakeCanvas(5);
             Target(high, full, "high");
             Canvas& low = MakeCanvas(0);
             Target(low, full, "low");
         },
         "high"},
        {"nested canvas with its own sort order over a later sibling",
         [&] {
             Canvas& root = MakeCanvas();
             // The layer is the earlier sibling and would lie underneath by order of creation; its
             // sort order of 10 lifts it above.
             Canvas& layer = MakeCanvas(10, &root.transform());
             Target(layer, full, "over");
             Target(root, full, "under");
         },
         "over"},
        {"child without handlers passes to its parent",
         [&] {
             Canvas& c = MakeCanvas();
             Image& parent = Target(c, full, "parent");
             MakeImage(parent, full, {1, 1, 1, 1}, "child");
         },
         "parent"},
        {"a graphic that takes no hits is passed through",
         [&] {
             Canvas& c = MakeCanvas();
             Target(c, full, "back");
             MakeImage(c, full, {1, 1, 1, 1}, "glass").SetHitTarget(false);
         },
         "back"},
        {"an invisible graphic still takes the hit",
         [&] {
             Canvas& c = MakeCanvas();
             Target(c, full, "back");
             // Alpha 0: hits go by the rectangle, not by what can be seen.
             Target(c, full, "clear").SetColor({1, 1, 1, 0});
         },
         "clear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Fresh();
        c.build();
        Tap({270, 585});
        const std::string who = c.expected;
        // The whole log is compared, so an event that also reached another target would fail the
        // case.
        EXPECT_EQ(log,
                  (Log{who + ":enter", who + ":press", who + ":release", who + ":click", who + ":exit"}));
    }
}

TEST_F(UiTest, GesturesOnTwoTargets) {
    // Left half "a" (taps and drags), right half "b" (taps); centres at screen (135, 585)
    // and (405, 585).
    struct Step {
        enum Kind { Down, Move, Up } kind;
        // Not read for Up: the pointer is released where it last was.
        Vec2 at{};
    };
    const struct {
        const char* gesture;
        // In screen pixels. At the default threshold the 9-pixel move below stays a click and the
        // 10-pixel move starts a drag.
        float threshold;
        std::vector<Step> steps;
        // The order counts. Hover changes come before the drag events of the same move, the move
        // that starts a drag also sends the first drag move, and on lifting the pointer the
        // release comes before the drag's end. Once a drag has begun there is no click.
        Log expected;
    } cases[] = {
        {"tap",
         EventSystem::kDefaultDragThreshold,
         {{Step::Down, {135, 585}}, {Step::Up}},
         {"a:enter", "a:press", "a:release", "a:click", "a:exit"}},
        {"a move below the threshold is still a click",
         EventSystem::kDefaultDragThreshold,
         {{Step::Down, {135, 585}}, {Step::Move, {144, 585}}, {Step::Up}},
         {"a:enter", "a:press", "a:release", "a:click", "a:exit"}},
        {"a move of the threshold is a drag and no click",
         EventSystem::kDefaultDragThreshold,
         {{Step::Down, {135, 585}}, {Step::Move, {135, 575}}, {Step::Move, {135, 560}}, {Step::Up}},
         {"a:enter", "a:press", "a:begin", "a:move", "a:move", "a:release", "a:end", "a:exit"}},
        {"a still pointer sends no drag moves",
         EventSystem::kDefaultDragThreshold,
         {{Step::Down, {135, 585}}, {Step::Move, {160, 585}}, {Step::Move, {160, 585}}, {Step::Up}},
         {"a:enter", "a:press", "a:begin", "a:move", "a:release", "a:end", "a:exit"}},
        {"released over another target: no click for either",
         1e6f,
         {{Step::Down, {135, 585}}, {Step::Move, {405, 585}}, {Step::Up}},
         {"a:enter", "a:press", "a:exit", "b:enter", "a:release", "b:exit"}},
        {"the drag stays with the pressed target",
         EventSystem::kDefaultDragThreshold,
         {{Step::Down, {135, 585}}, {Step::Move, {405, 585}}, {Step::Up}},
         {"a:enter", "a:press", "a:exit", "b:enter", "a:begin", "a:move", "a:release", "a:end", "b:exit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        Fresh();
        // Set after Fresh, which made a new event system. A threshold of 1e6 pixels is further
        // than the pointer goes, so in that case no drag begins and only the release over the
        // other target prevents the click.
        EventSystem::current()->SetDragThreshold(c.threshold);
        Canvas& canvas = MakeCanvas();
        // Has a tap and a drag recorder under one name, so its log shows how the two kinds of
        // event mix. The other target records taps only.
        Target(canvas, {0, 0, 540, 2340}, "a").sceneObject().AddComponent<DragRecorder>("a", &log);
        Target(canvas, {540, 0, 540, 2340}, "b");
        for (const Step& step : c.steps) {
            if (step.kind == Step::Down)
                Down(step.at);
            else if (step.kind == Step::Move)
                MoveTo(step.at);
            else
                Up();
        }
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(UiTest, DragOfAnEnclosingListReleasesThePressedButton) {
    Canvas& canvas = MakeCanvas();
    Image& list = MakeImage(canvas, {0, 0, 1080, 2340}, {1, 1, 1, 1}, "list");
    // The list takes drags but no taps and the button takes taps but no drags, so one press
    // concerns both.
    list.sceneObject().AddComponent<DragRecorder>("list", &log);
    Target(list, {0, 0, 1080, 2340}, "button");
    Down({270, 585});
    // 35 pixels, past the threshold. The drag finds its handler above the pressed button, and the
    // button is released in this frame, between the drag's begin and its first move, instead of
    // when the pointer goes up.
    MoveTo({270, 550});
    MoveTo({270, 500});
    Up();
    // The pointer is over the button the whole time, yet there is no click: the drag has taken the
    // press away from it.
    EXPECT_EQ(log, (Log{"button:enter", "button:press", "list:begin", "button:release", "list:move",
                        "list:move", "list:end", "button:exit"}));
}

TEST_F(UiTest, HoverEntersAndExitsAlongTheHierarchy) {
    Canvas& canvas = MakeCanvas();
    Image& panel = Target(canvas, {0, 0, 540, 2340}, "panel");
    Target(panel, {0, 1170, 540, 1170}, "child"); // the panel's upper half
    Target(canvas, {540, 0, 540, 2340}, "other");
    Down(ScreenOf(270, 500));    // panel only
    MoveTo(ScreenOf(270, 2000)); // onto the child: the panel is still hovered
    MoveTo(ScreenOf(800, 2000)); // onto the other
    Up();
    // Moving onto the child sends no exit to the panel, as the child is part of it. Leaving both
    // sends the exits from the inside out. The release still goes to the pressed panel, but
    // without a click, since the pointer is over the other target by then.
    EXPECT_EQ(log, (Log{"panel:enter", "panel:press", "child:enter", "child:exit", "panel:exit",
                        "other:enter", "panel:release", "other:exit"}));
}

TEST_F(UiTest, TapsGoThroughWhatDoesNotTakeThem) {
    const struct {
        const char* setting;
        // Gets the finished scene, the canvas on top and the object that covers the button, and
        // changes its settings before the tap.
        std::function<void(Canvas& overlay, SceneObject& cover)> apply;
        const char* expected;
    } cases[] = {
        {"overlay takes the tap", [](Canvas&, SceneObject&) {}, "cover"},
        {"overlay canvas with hit testing off", [](Canvas& o, SceneObject&) { o.SetHitTesting(false); },
         "button"},
        {"non-blocking group on the overlay",
         [](Canvas& o, SceneObject&) {
             o.sceneObject().AddComponent<InputBlockGroup>().SetBlocksPointer(false);
         },
         "button"},
        {"a blocking group that ignores the non-blocking one above",
         [](Canvas& o, SceneObject& cover) {
             // The group on the canvas would let the tap through for everything below it. The
             // cover's own group blocks by default and, ignoring its parents, decides alone.
             o.sceneObject().AddComponent<InputBlockGroup>().SetBlocksPointer(false);
             cover.AddComponent<InputBlockGroup>().SetIgnoreParentGroups(true);
         },
         "cover"},
        {"a disabled group changes nothing",
         [](Canvas& o, SceneObject&) {
             auto& group = o.sceneObject().AddComponent<InputBlockGroup>();
             // Would let the tap through, as in the case above, if the group were not disabled on
             // the next line.
             group.SetBlocksPointer(false);
             group.SetEnabled(false);
         },
         "cover"},
        {"overlay hidden", [](Canvas& o, SceneObject&) { o.sceneObject().SetActive(false); }, "button"},
        {"a non-interactable group still blocks",
         [](Canvas& o, SceneObject&) {
             // Interactable and blocking are separate settings: a group can switch its widgets off
             // and still keep the tap from what lies beneath.
             o.sceneObject().AddComponent<InputBlockGroup>().SetInteractable(false);
         },
         "cover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Fresh();
        Canvas& base = MakeCanvas(0);
        Target(base, {0, 0, 1080, 2340}, "button");
        Canvas& root = MakeCanvas(0);
        Canvas& overlay = MakeCanvas(10, &root.transform()); // a locked layer is a nested canvas
        Image& cover = Target(overlay, {0, 0, 1080, 2340}, "cover");
        c.apply(overlay, cover.sceneObject());
        Tap({270, 585});
        const std::string who = c.expected;
        EXPECT_EQ(log,
                  (Log{who + ":enter", who + ":press", who + ":release", who + ":click", who + ":exit"}));
    }
}

TEST_F(UiTest, PointerOverUiAndHitsClippedByMasks) {
    Canvas& canvas = MakeCanvas();
    Image& view = MakeImage(canvas, {0, 1000, 1080, 400}, {1, 1, 1, 1}, "view");
    view.sceneObject().AddComponent<RectMask>();
    // In canvas units the view spans y 1000 to 1400 and the item 1300 to 1700, so only 1300 to
    // 1400 of the item shows.
    Target(view, {0, 300, 1080, 400}, "item"); // three quarters of it outside the view
    Down(ScreenOf(540, 1350));                 // the item's visible part
    EXPECT_TRUE(EventSystem::IsPointerOverUi());
    Up();
    // Enter, press, release, click and exit. An assertion that stops the test, because the next
    // line reads index 1.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[1], "item:press");
    log.clear();
    Down(ScreenOf(540, 1500)); // on the item's part the mask cuts away, and on nothing else
    // The point lies inside the item's rectangle, so without the mask it would count as a hit.
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
    Up();
    EXPECT_TRUE(log.empty());
    Down(ScreenOf(540, 1100)); // the view itself
    EXPECT_TRUE(EventSystem::IsPointerOverUi());
    Up();
    // One more frame without a pointer, so the answer no longer rests on the press above.
    Frames();
    EXPECT_FALSE(EventSystem::IsPointerOverUi()); // no pointer
}

TEST_F(UiTest, DestroyingTheTargetDuringADragEndsItQuietly) {
    Canvas& canvas = MakeCanvas();
    Image& item = Target(canvas, {0, 0, 1080, 2340}, "item");
    item.sceneObject().AddComponent<DragRecorder>("item", &log);
    Down({270, 585});
    MoveTo({270, 500});
    // Destroyed in the middle of the drag. From here on the event system must not call the target
    // again: the log ends without a release, a drag end or an exit.
    SceneObject::DestroyImmediate(&item.sceneObject());
    MoveTo({270, 400});
    Up();
    EXPECT_EQ(log, (Log{"item:enter", "item:press", "item:begin", "item:move"}));
}

TEST_F(UiTest, ButtonClicksWhenInteractableAndTintsItsGraphic) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, {0, 0, 1080, 2340});
    auto& button = image.sceneObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    // Press and release are separate frames, so the pressed tint can be seen in between.
    Down({270, 585});
    EXPECT_EQ(image.tint(), button.pressedColor());
    Up();
    EXPECT_EQ(image.tint(), button.normalColor());
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Tap({270, 585});
    EXPECT_EQ(image.tint(), button.disabledColor());
    button.SetInteractable(true);
    // The group sits on the canvas, above the button. The button's own setting is on again, so the
    // group alone holds it back.
    auto& group = canvas.sceneObject().AddComponent<InputBlockGroup>();
    group.SetInteractable(false);
    Tap({270, 585});
    // Still the one click from the start: neither the tap on the disabled button nor the tap under
    // the group counted.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.tint(), button.disabledColor()); // the group's state shows by the next frame
    group.SetInteractable(true);
    Tap({270, 585});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    Canvas& canvas = MakeCanvas();
    auto& group = canvas.sceneObject().AddComponent<ToggleGroup>();
    Log changes;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Three strips side by side, each a third of the canvas's 1080 units wide.
        Image& image = MakeImage(canvas, {360.0f * static_cast<float>(i), 0, 360, 2340});
        auto& toggle = image.sceneObject().AddComponent<Toggle>();
        Image& mark = MakeImage(image, {0, 0, 10, 10});
        // The toggle shows its state by enabling and disabling this image, which the checks below
        // read.
        toggle.SetCheckmark(&mark);
        toggle.SetGroup(&group);
        // The index is captured by value, since the loop variable is gone by the time the toggle
        // reports.
        toggle.onValueChanged.Add(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
        toggles.push_back(&toggle);
    }
    // Taps the middle of a strip: for i = 1 that is 360 + 180 = 540 across.
    const auto tapToggle = [&](int i) { Tap(ScreenOf(360.0f * static_cast<float>(i) + 180, 1170)); };
    tapToggle(0);
    tapToggle(1);
    // The toggle that goes off reports before the one that goes on.
    EXPECT_EQ(changes, (Log{"0:on", "0:off", "1:on"}));
    EXPECT_FALSE(toggles[0]->checkmark()->enabled());
    EXPECT_TRUE(toggles[1]->checkmark()->enabled());
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);

    changes.clear();
    tapToggle(1); // the one that is on stays on
    // The tap is reported although the value did not change.
    EXPECT_EQ(changes, (Log{"1:on"}));
    EXPECT_TRUE(toggles[1]->isOn());

    changes.clear();
    // The silence covers the group's effect too: toggle 1 goes off without a report.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(toggles[1]->isOn());

    // Until now a tap on the toggle that is on left it on; with this setting the tap switches it
    // off and none is left.
    group.SetAllowSwitchOff(true);
    tapToggle(2);
    EXPECT_EQ(changes, (Log{"2:off"}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

namespace {

// A 1000 x 1000 unit viewport centred on the canvas (screen x 20..520, y 335..835), with
// a 3000-unit-high content hanging from its top.
struct ScrollScene {
    // The scene keeps the view and the content; this struct only points to them.
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vec2> reported;

    // 0 at the top, growing as the list scrolls, up to 3000 - 1000 = 2000 at its end.
    float y() const { return content->anchoredPosition().y; }
};

ScrollScene MakeScroll(Canvas& canvas, bool inertia) {
    ScrollScene scene;
    auto viewObject = SceneObject::Create("View", &canvas.transform());
    auto& viewRect = RectTransform::Of(*viewObject);
    viewRect.SetSizeDelta({1000, 1000});
    // Gives the pointer something to hit where the content has no graphic of its own.
    viewObject->AddComponent<Image>();
    viewObject->AddComponent<RectMask>();
    auto& view = viewObject->AddComponent<ScrollView>();
    view.SetHorizontal(false);
    view.SetInertia(inertia);
    auto& content = RectTransform::Of(*SceneObject::Create("Content", &viewRect.transform()));
    // Fixed to the view's upper edge and stretched across its width, with the pivot on that edge,
    // so the anchored y alone tells how far the list has scrolled.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 3000});
    view.SetContent(&content);
    scene.view = &view;
    scene.content = &content;
    return scene;
}

} // namespace

TEST_F(UiTest, ScrollViewDragMovesContentAndReportsNormalizedPosition) {
    Canvas& canvas = MakeCanvas();
    ScrollScene scene = MakeScroll(canvas, false);
    scene.view->onValueChanged.Add([&](Vec2 p) { scene.reported.push_back(p); });
    Frames();
    EXPECT_FLOAT_EQ(scene.view->verticalNormalizedPosition(), 1); // at the top
    Down({270, 700});
    MoveTo({270, 690}); // the drag begins here
    MoveTo({270, 600});
    MoveTo({270, 500});
    Up();
    Frames(5);
    // The first 10 pixels only start the drag and do not move the content, which is why 700 to 500
    // counts as 190 pixels.
    EXPECT_NEAR(scene.y(), 380, 0.01); // 190 pixels up, two units a pixel
    // 1 - 380 / 2000 = 0.81: the normalized position runs from 1 at the top to 0 at the end.
    EXPECT_NEAR(scene.view->verticalNormalizedPosition(), 0.81f, 1e-5);
    ASSERT_FALSE(scene.reported.empty());
    EXPECT_NEAR(scene.reported.back().y, 0.81f, 1e-5);

    scene.view->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scene.y(), 2000, 0.01);
    EXPECT_NEAR(scene.view->verticalNormalizedPosition(), 0, 1e-5);
    scene.view->SetNormalizedPosition({0, 0.25f});
    // (1 - 0.25) * 2000 = 1500.
    EXPECT_NEAR(scene.y(), 1500, 0.01);
    EXPECT_NEAR(scene.content->anchoredPosition().x, 0, 1e-3);
    // A position set from code is reported too, at the latest in the next frame.
    Frames();
    EXPECT_NEAR(scene.reported.back().y, 0.25f, 1e-5);
}

TEST_F(UiTest, ScrollViewStretchesPastAnEndAndSpringsBack) {
    Canvas& canvas = MakeCanvas();
    ScrollScene scene = MakeScroll(canvas, true);
    scene.view->onValueChanged.Add([&](Vec2 p) { scene.reported.push_back(p); });
    Down({270, 400});
    // Exactly the 10 pixels that start a drag, so the 100 pixels of the next move are the pull
    // itself.
    MoveTo({270, 410});
    MoveTo({270, 510}); // pulled down 100 pixels (200 units) past the top
    const float stretched = scene.y();
    // Two bounds instead of an exact number: the content follows the pull, but by less than the
    // 200 units the pointer covers.
    EXPECT_LT(stretched, -50);
    EXPECT_GT(stretched, -200); // with resistance
    EXPECT_GT(scene.view->verticalNormalizedPosition(), 1);
    Up();
    // Dropped here, so that the reports checked below come from the way back.
    scene.reported.clear();
    for (int i = 0; i < 60; ++i) {
        Frames();
        EXPECT_LE(scene.y(), 0); // back to the end, never beyond it
    }
    EXPECT_NEAR(scene.y(), 0, 0.01);
    // Exactly zero, not merely small: the spring has to come to rest within these two seconds.
    EXPECT_EQ(scene.view->velocity(), (Vec2{}));
    ASSERT_FALSE(scene.reported.empty());
    EXPECT_NEAR(scene.reported.back().y, 1, 1e-5);
    // Arrived means at rest: no more movement, no more reports.
    scene.reported.clear();
    const float rest = scene.y();
    Frames(10);
    EXPECT_EQ(scene.y(), rest);
    EXPECT_TRUE(scene.reported.empty());
}

TEST_F(UiTest, ScrollViewInertiaGlidesThenStopsAndAPressStopsIt) {
    Canvas& canvas = MakeCanvas();
    ScrollScene scene = MakeScroll(canvas, true);
    // 20 pixels a frame are 40 units, which at 30 frames a second makes about 1200 units a second
    // on release.
    const auto fling = [&] {
        Down({270, 800});
        for (int i = 1; i <= 6; ++i)
            MoveTo({270, 800 - 20.0f * static_cast<float>(i)});
        Up();
    };
    fling();
    const float released = scene.y();
    Frames();
    EXPECT_GT(scene.y(), released); // keeps going
    EXPECT_GT(scene.view->velocity().y, 0);
    // Five seconds, time for the glide to die out completely.
    Frames(150);
    EXPECT_EQ(scene.view->velocity(), (Vec2{}));
    const float stopped = scene.y();
    Frames(10);
    EXPECT_EQ(scene.y(), stopped);
    EXPECT_GT(stopped, released + 100);
    // 2000 is the end of the list, so the glide must not carry the content past it.
    EXPECT_LE(stopped, 2000); // within the content

    // Back to the top, so the second fling has the same room as the first.
    scene.view->SetNormalizedPosition({0, 1});
    fling();
    // After two frames the list is still gliding, so the press that follows has something to stop.
    Frames(2);
    Down({270, 700}); // a press holds the list still
    const float held = scene.y();
    EXPECT_EQ(scene.view->velocity(), (Vec2{}));
    Frames(5);
    EXPECT_EQ(scene.y(), held);
    Up();
}

TEST_F(UiTest, ChildDragHandlersPassDragsToTheScrollView) {
    Canvas& canvas = MakeCanvas();
    ScrollScene scene = MakeScroll(canvas, false);
    // MakeRect places things from the lower-left corner. The item is then anchored to the
    // content's upper-left corner instead, and its position is set last, for the new anchors and
    // pivot.
    auto& itemRect = MakeRect(*scene.content, {0, 0, 1000, 300}, "Item");
    itemRect.SetAnchors({0, 1}, {0, 1});
    itemRect.SetPivot({0, 1});
    itemRect.SetAnchoredPosition({0, 0}); // at the content's top, the view's top
    itemRect.sceneObject().AddComponent<Image>();
    auto& item = itemRect.sceneObject().AddComponent<PassingItem>();
    const auto drag = [&] {
        // Screen y 400 is canvas y 1540, inside the item, which spans 1370 to 1670 while the
        // content is at the top.
        Down({270, 400});
        MoveTo({270, 390});
        MoveTo({270, 340});
        Up();
    };
    drag();
    EXPECT_GT(item.passed, 0);
    // The drag begins at 390 and ends at 340: 50 pixels, 100 units.
    EXPECT_NEAR(scene.y(), 100, 0.01);

    scene.view->SetEnabled(false); // a disabled view ignores passed drags
    item.passed = 0;
    // Setting the position works on a disabled view as well. It undoes the first drag, so a zero
    // below means that the second one moved nothing.
    scene.view->SetNormalizedPosition({0, 1});
    drag();
    EXPECT_GT(item.passed, 0);
    EXPECT_NEAR(scene.y(), 0, 0.01);
}

TEST_F(UiTest, TextLinesBreakAtSpacesOrBetweenCharacters) {
    TextRaster::Style style;
    style.pixelSize = 20;
    // Measures with the style as it stands at the call, wrap width included, so a text measured
    // later must fit the width set before it.
    const auto widthOf = [&](const std::string& s) { return TextRaster::Render(s, style).width(); };
    // One pixel to spare: these two words just fit and the third goes to the next line. The space
    // at the break belongs to neither line.
    style.wrapWidth = widthOf("alpha beta") + 1;
    EXPECT_EQ(TextRaster::BreakLines("alpha beta gamma", style),
              (std::vector<std::string>{"alpha beta", "gamma"}));
    // A newline breaks whatever the width, and the empty line between two newlines is kept.
    EXPECT_EQ(TextRaster::BreakLines("one\n\ntwo", style), (std::vector<std::string>{"one", "", "two"}));
    style.wrapWidth = widthOf("拼图拼") + 1;
    // There are no spaces to break at, so the line breaks between two characters once three of
    // them have filled it.
    EXPECT_EQ(TextRaster::BreakLines("拼图拼图拼图", style), (std::vector<std::string>{"拼图拼", "图拼图"}));
    // Zero turns wrapping off.
    style.wrapWidth = 0;
    EXPECT_EQ(TextRaster::BreakLines("alpha beta gamma", style).size(), 1u);
    // Odd text renders without failing: characters the font lacks, stray bytes.
    for (const char* odd : {"每日拼图 Daily", "\xff\xfe broken \xe6\x8b"})
        EXPECT_FALSE(TextRaster::Render(odd, style).empty()) << odd;
    // No text gives an empty image, not a blank one with a size.
    EXPECT_TRUE(TextRaster::Render("", style).empty());
}

// The fonts are opened once a face and set to each text's size: every text is drawn at
// its own size, whatever size the face was last used at, and a size drawn again gives
// the very same pixels.
TEST_F(UiTest, EachTextIsDrawnAtItsOwnSizeAndASizeDrawnAgainGivesTheSamePixels) {
    const struct {
        const char* text;
        bool bold;
        TextFace face;
    } cases[] = {{"Hg", false, TextFace::Sans},
                 {"Hg", true, TextFace::Sans},
                 {"Hg", false, TextFace::Display},
                 {"Hg", true, TextFace::Display},
                 {"拼图", false, TextFace::Sans}}; // from the fallback face
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto render = [&c](int size) {
            TextRaster::Style style;
            style.pixelSize = size;
            style.bold = c.bold;
            style.face = c.face;
            return TextRaster::Render(c.text, style);
        };
        // Drawn in this order: the size of 40 in between leaves the face set to another size, and
        // the third drawing must not be affected by it.
        const engine::Image small = render(20), large = render(40), again = render(20);
        ASSERT_FALSE(small.empty());
        // Image sizes are whole pixels, so twice the font size gives only about twice the width
        // and height.
        EXPECT_NEAR(static_cast<float>(large.width()) / static_cast<float>(small.width()), 2.0f, 0.25f);
        EXPECT_NEAR(static_cast<float>(large.height()) / static_cast<float>(small.height()), 2.0f, 0.25f);
        // Has to hold before the pixels are compared: std::equal reads as many pixels from the
        // small image as the repeated one has.
        ASSERT_EQ(again.width(), small.width());
        ASSERT_EQ(again.height(), small.height());
        EXPECT_TRUE(std::equal(again.pixels().begin(), again.pixels().end(), small.pixels().begin()));
    }
}

TEST_F(UiTest, TextKeepsItsTextureUntilItsPixelsChange) {
    auto cameraObject = SceneObject::Create("UICamera");
    Camera& camera = cameraObject->AddComponent<Camera>();
    Canvas& canvas = MakeCanvas();
    canvas.SetCamera(&camera);
    Text& text = MakeRect(canvas, {0, 0, 1080, 400}).sceneObject().AddComponent<Text>();
    Frames();
    EXPECT_EQ(text.texture(), nullptr); // empty
    text.SetText("Library");
    Frames(3);
    ASSERT_NE(text.texture(), nullptr);
    // Three frames but one rasterization: a text that has not changed is not drawn anew.
    EXPECT_EQ(text.rasterizations(), 1);
    const int oneLine = text.texture()->height();
    // Setting the text it already has must not count as a change.
    text.SetText("Library");
    text.SetColor({1, 0, 0, 1}); // colour is a tint, not a re-render
    Frames();
    EXPECT_EQ(text.rasterizations(), 1);
    // The glyphs show in the tint (the texture keeps only their coverage).
    const engine::Image shown = Renderer::ReadScreen();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const Color32 p = shown.GetPixel(x, y);
            // Adds 1 for each clearly red pixel. Glyph edges that blend with the background are
            // left out, so the limit below is a modest one.
            red += p.r > 200 && p.g < 40 && p.b < 40;
        }
    EXPECT_GT(red, 100);
    text.SetText("A much longer title that cannot fit on one line of this label at all");
    Frames();
    EXPECT_EQ(text.rasterizations(), 2);
    EXPECT_GT(text.texture()->height(), oneLine); // wrapped
    text.SetFontSize(80);
    Frames();
    EXPECT_EQ(text.rasterizations(), 3);
    device->Resize(1080, 2340); // a new screen scale renders again, sharp at the new size
    Frames();
    EXPECT_EQ(text.rasterizations(), 4);

    // A label scrolled outside its mask is rendered only once it comes into view.
    RectTransform& mask = MakeRect(canvas, {0, 1000, 300, 100});
    mask.sceneObject().AddComponent<RectMask>();
    RectTransform& strip = MakeRect(mask, {0, 0, 300, 100});
    // Starts at x = 300, exactly where the 300-unit-wide mask ends, so none of it shows yet.
    Text& beyond = MakeRect(strip, {300, 0, 200, 100}).sceneObject().AddComponent<Text>();
    beyond.SetText("Seasons");
    Frames();
    EXPECT_EQ(beyond.rasterizations(), 0);
    // Moves the label to 150 to 350 within the mask, so 150 of its 200 units come into view.
    strip.SetAnchoredPosition({-150, 0});
    Frames();
    EXPECT_EQ(beyond.rasterizations(), 1);
    EXPECT_NE(beyond.texture(), nullptr);
}

TEST_F(UiTest, ImagesAreDrawnWhereTheirRectanglesAreInSortOrder) {
    auto cameraObject = SceneObject::Create("UICamera");
    Camera& camera = cameraObject->AddComponent<Camera>();
    camera.SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
    Canvas& canvas = MakeCanvas();
    canvas.SetCamera(&camera);
    // Red 400 x 300 at (100, 200): screen x 50..250, y 920..1070.
    MakeImage(canvas, {100, 200, 400, 300}, {1, 0, 0, 1});
    // Rounded green 400 x 400 at (600, 200) with radius 100: screen x 300..500, y 870..1070.
    MakeImage(canvas, {600, 200, 400, 400}, {0, 1, 0, 1}).SetShape(100);
    // A mask 200 x 200 at (100, 1000) cutting a 400-unit-wide white child to its width;
    // the masking panel itself is blue.
    Image& mask = MakeImage(canvas, {100, 1000, 200, 200}, {0, 0, 1, 1});
    mask.sceneObject().AddComponent<RectMask>();
    MakeImage(mask, {0, 0, 400, 100}, {1, 1, 1, 1});
    // A panel with a soft shadow 40 units below it: screen x 300..400, y 370..420.
    MakeImage(canvas, {600, 1500, 200, 100}, {1, 1, 1, 1}).SetShape(20, {0, 0, 0, 0.8f}, {0, -40}, 20);
    // A later, lower canvas does not cover the red image; a higher one does.
    Canvas& over = MakeCanvas(5);
    over.SetCamera(&camera);
    // Screen x 150..200, y 1020..1070, inside the red image.
    MakeImage(over, {300, 200, 100, 100}, {0, 0, 1, 1});
    Canvas& under = MakeCanvas(-5);
    under.SetCamera(&camera);
    // Screen x 50..100, y 1020..1070. It is created last but sorted lowest, so the red image must
    // hide all of it.
    MakeImage(under, {100, 200, 100, 100}, {1, 1, 0, 1});
    Frames();
    const engine::Image frame = Renderer::ReadScreen();
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // Read from the frame instead of written down: half of 255 is not a whole number, and which
    // way it is rounded does not matter here. Nothing is drawn at (5, 5).
    const Color32 grey = frame.GetPixel(5, 5);
    // The probes at the red image's edges lie two pixels to either side, clear of any blending on
    // the edge itself. For the cut corner, the radius of 100 units is 50 pixels around (350, 920),
    // and (302, 872) is about 68 pixels from that centre.
    const struct {
        int x, y;
        Color32 expected;
        const char* what;
    } probes[] = {
        {52, 1068, red, "red, lower-left corner (over the lower canvas)"},
        {248, 922, red, "red, upper-right corner"},
        {48, 1000, grey, "left of red"},
        {150, 918, grey, "above red"},
        {150, 1072, grey, "below red"},
        {175, 1040, blue, "the higher canvas over red"},
        {400, 970, green, "rounded, centre"},
        {302, 970, green, "rounded, middle of the left edge"},
        {302, 872, grey, "rounded, cut corner"},
        {497, 1067, grey, "rounded, cut corner"},
        {100, 650, white, "masked child inside the mask"},
        {160, 650, grey, "masked child beyond the mask"},
        {100, 580, blue, "mask panel"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(frame.GetPixel(p.x, p.y), p.expected) << p.what << " at " << p.x << "," << p.y;
    EXPECT_EQ(frame.GetPixel(350, 400), white);
    // An offset of 40 units is 20 pixels, so the shadow's rectangle spans y 390 to 440. Row 435 is
    // inside it and below the panel, which ends at 420.
    const Color32 shadow = frame.GetPixel(350, 435); // 15 px below the panel
    // Only clearly darker than the background, not an exact value, because the shadow is soft near
    // its edge.
    EXPECT_LT(shadow.r, grey.r - 40);
    EXPECT_EQ(frame.GetPixel(350, 455), grey); // the shadow has faded out
}

TEST_F(UiTest, ARawImageLettingGoOfItsTextureKeepsItNowhereElse) {
    auto cameraObject = SceneObject::Create("UICamera");
    Camera& camera = cameraObject->AddComponent<Camera>();
    Canvas& canvas = MakeCanvas();
    canvas.SetCamera(&camera);
    // 400 x 400 units at (100, 200): screen x 50..250, y 970..1120.
    auto& picture = MakeRect(canvas, {100, 200, 400, 400}).sceneObject().AddComponent<RawImage>();
    const auto solid = [](Color32 colour) { return engine::Texture::FromImage(engine::Image(2, 2, colour)); };
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    for (const bool offScreen : {false, true}) {
        SCOPED_TRACE(offScreen);
        RectTransform::Of(picture.sceneObject()).SetAnchoredPosition({100, 200});
        auto texture = solid(red);
        // Watches the texture without keeping it alive. The move on the next line gives away the
        // test's own reference, so from then on only the picture and what draws it can hold the
        // texture.
        const std::weak_ptr<engine::Texture> drawn = texture;
        picture.SetTexture(std::move(texture));
        Frames();
        // Screen (150, 1050) is canvas (300, 240), inside the picture.
        EXPECT_EQ(Renderer::ReadScreen().GetPixel(150, 1050), red);
        if (offScreen) {
            // Moved out of sight, the image is no longer drawn when it lets go.
            RectTransform::Of(picture.sceneObject()).SetAnchoredPosition({100, -3000});
            // One frame passes with the picture out of sight, so letting go cannot depend on the
            // picture being drawn again.
            Frames();
        }
        picture.SetTexture(nullptr);
        // Checked with no frame in between: the texture must be gone as soon as the picture lets
        // go of it.
        EXPECT_TRUE(drawn.expired()) << "the quad's material must not keep a texture let go";
    }
    // Back in view, the same picture has to draw a new texture after letting go of two.
    RectTransform::Of(picture.sceneObject()).SetAnchoredPosition({100, 200});
    picture.SetTexture(solid(green));
    Frames();
    EXPECT_EQ(Renderer::ReadScreen().GetPixel(150, 1050), green);
}
