/*
 * Checks tweens by running engine frames of a fixed length and comparing what the targets show
 * after a counted number of them. A test makes an object, starts a tween on it through
 * TweenManager, runs frames, then reads the value, the callbacks and the number of active tweens.
 * The last tests do the same for a queue of text changes. The engine state is global, so the
 * fixture resets it around each test, and the loops over cases reset it again in between.
 */
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Durations turn into frame counts through this step: 0.2 s is 6 frames, 0.5 s is 15 and 1 s is
// 30.
constexpr float kFrame = 1.0f / 30.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            Engine::RunFrame(kFrame);
    }
    // Returns a reference while its own handle goes away; the tests count on the scene to keep the
    // object.
    static ui::Text& MakeText(const std::string& initial) {
        auto object = SceneObject::Create("Text");
        auto& text = object->AddComponent<ui::Text>();
        text.SetText(initial);
        return text;
    }
};

} // namespace

TEST_F(TweenTest, ReachesItsEndExactlyAtItsDurationAndCallsBackOnce) {
    const struct {
        float seconds;
        // The frame in which the tween must arrive; even a duration of zero takes one frame.
        int frames;
    } cases[] = {{0.2f, 6}, {0.5f, 15}, {1.0f, 30}, {0.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Engine::Reset();
        auto object = SceneObject::Create("Moving");
        object->transform().SetLocalPosition({10, 20, 0});
        // Halfway from the start (10, 20, 0) to this end, x is 60 and y is -5, the values expected
        // below.
        const Vec3 end{110, -30, 3};
        int completed = 0;
        Tween tween = TweenManager::MoveLocal(*object, end, c.seconds).SetEase(Ease::Linear).OnComplete([&] {
            ++completed;
        });
        if (c.frames % 2 == 0) { // the middle of the time is a frame
            Frames(c.frames / 2);
            const Vec3 half = object->transform().localPosition();
            EXPECT_NEAR(half.x, 60, 1e-3);
            EXPECT_NEAR(half.y, -5, 1e-3);
            // Stops one frame short of the end: of 6 frames, 3 were run above and 2 are run here.
            Frames(c.frames - c.frames / 2 - 1);
        } else {
            Frames(c.frames - 1);
        }
        EXPECT_FALSE(object->transform().localPosition() == end);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(tween.IsActive());
        Frames();
        // Exact equality: the last step must land on the end value itself, not merely near it.
        EXPECT_EQ(object->transform().localPosition(), end);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
        Frames(5);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(TweenManager::activeCount(), 0);
    }
}

namespace {

// Starts a 0.2-second move in its first update and notes the frames.
struct Starter : Component {
    // -1 means not yet. The first update finds it negative and starts the move; later updates
    // return early.
    long started = -1;
    long completed = -1;
    void OnUpdate() override {
        if (started >= 0)
            return;
        started = Time::frameCount();
        TweenManager::MoveLocal(sceneObject(), {1, 2, 3}, 0.2f).OnComplete([this] {
            completed = Time::frameCount();
        });
    }
};

} // namespace

TEST_F(TweenTest, ATweenMadeDuringAFrameCountsFromThatFrame) {
    auto& starter = SceneObject::Create("Starter")->AddComponent<Starter>();
    Frames(3);
    ASSERT_GE(starter.started, 0);
    Frames(10);
    // The frame that starts the tween is not one of its six: started in frame n, it completes in
    // frame n + 6.
    EXPECT_EQ(starter.completed, starter.started + 6);
    EXPECT_EQ(starter.sceneObject().transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenTest, EasingsStartAtZeroEndAtOneAndShapeTheMiddle) {
    const struct {
        Ease ease;
        float middle; // eased progress at half the time
    } cases[] = {{Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},
                 {Ease::InOutQuad, 0.5f}, {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f},
                 {Ease::InOutSine, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Engine::Reset();
        auto object = SceneObject::Create("Host");
        auto& host = object->AddComponent<Camera>();
        std::vector<float> seen;
        TweenManager::Animate(host, 0.2f, [&](float t) { seen.push_back(t); }).SetEase(c.ease);
        Frames(6);
        // One call a frame and none when the tween is made, so index 2 is the third of six frames,
        // half the time. There InQuad gives 0.5 * 0.5 = 0.25 and OutCubic 1 - 0.5 * 0.5 * 0.5 =
        // 0.875.
        ASSERT_EQ(seen.size(), 6u);
        EXPECT_NEAR(seen[2], c.middle, 1e-4);
        EXPECT_EQ(seen.back(), 1.0f);
        // The easings in the table never run backwards. OutBack has to come back from its
        // overshoot, so it is tested apart.
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_GE(seen[i], seen[i - 1]);
    }
    // Back goes past the end before settling on it.
    auto object = SceneObject::Create("Host");
    std::vector<float> seen;
    TweenManager::Animate(object->AddComponent<Camera>(), 0.5f, [&](float t) {
        seen.push_back(t);
    }).SetEase(Ease::OutBack);
    Frames(15);
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 1.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, MovesEveryKindOfTarget) {
    auto parent = SceneObject::Create("Parent");
    parent->transform().SetLocalPosition({100, 0, 0});
    auto child = SceneObject::Create("Child", &parent->transform());
    TweenManager::Move(*child, {0, 50, 0}, 0.2f); // a world position through the parent
    auto cameraObject = SceneObject::Create("Camera");
    auto& camera = cameraObject->AddComponent<Camera>();
    camera.SetOrthographicSize(1000);
    TweenManager::OrthographicSize(camera, 400, 0.2f);
    auto canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto& rect = ui::RectTransform::Of(*SceneObject::Create("Panel", &canvas->transform()));
    rect.SetAnchoredPosition({0, 0});
    TweenManager::MoveAnchored(rect, {0, -750}, 0.5f);
    // Three frames are half of the camera's 6, and 3 + 3 + 9 make up the 15 of the anchored move.
    Frames(3);
    EXPECT_GT(camera.orthographicSize(), 400);
    EXPECT_LT(camera.orthographicSize(), 1000);
    Frames(3);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 50, 1e-4);
    // The parent stands at x = 100, so world x 0 is local x -100.
    EXPECT_NEAR(child->transform().localPosition().x, -100, 1e-4);
    EXPECT_EQ(camera.orthographicSize(), 400);
    EXPECT_GT(rect.anchoredPosition().y, -750);
    Frames(9);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, -750}));
}

TEST_F(TweenTest, KillStopsByTargetOrJumpsToTheEnd) {
    auto a = SceneObject::Create("A");
    auto& aCamera = a->AddComponent<Camera>();
    auto b = SceneObject::Create("B");
    int aDone = 0, bDone = 0;
    TweenManager::MoveLocal(*a, {100, 0, 0}, 1).OnComplete([&] { ++aDone; });
    TweenManager::OrthographicSize(aCamera, 50, 1).OnComplete([&] { ++aDone; });
    Tween bMove = TweenManager::MoveLocal(*b, {0, 100, 0}, 1).OnComplete([&] { ++bDone; });
    Frames(5);
    EXPECT_EQ(TweenManager::Kill(aCamera), 1); // only the camera's own tween
    EXPECT_TRUE(TweenManager::IsTweening(*a));
    // Only the move is left to count, as the camera's tween was stopped above.
    EXPECT_EQ(TweenManager::Kill(*a), 1); // the object's (and its components') tweens
    EXPECT_FALSE(TweenManager::IsTweening(*a));
    const Vec3 stopped = a->transform().localPosition();
    const float size = aCamera.orthographicSize();
    // Kill with true puts the target at its end at once, with no frame in between, and the
    // completion callback runs. The plain kills above leave the value where it was and call
    // nothing.
    bMove.Kill(true);
    EXPECT_EQ(b->transform().localPosition(), (Vec3{0, 100, 0}));
    // 40 frames outlast the one second the tweens had, so a tween still alive would show.
    Frames(40);
    EXPECT_EQ(a->transform().localPosition(), stopped);
    EXPECT_EQ(aCamera.orthographicSize(), size);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);

    // An engine reset drops the tweens; the next tween runs again.
    TweenManager::MoveLocal(*a, {0, 0, 0}, 1);
    Engine::Reset();
    EXPECT_EQ(TweenManager::activeCount(), 0);
    auto c = SceneObject::Create("C");
    int cDone = 0;
    TweenManager::MoveLocal(*c, {1, 1, 1}, 0.1f).OnComplete([&] { ++cDone; });
    Frames(3);
    EXPECT_EQ(cDone, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    auto object = SceneObject::Create("Moving");
    ui::Text& text = MakeText("Home");
    int done = 0;
    Tween move = TweenManager::MoveLocal(*object, {100, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    TweenManager::TextTo(text, "Library", 0.5f).OnComplete([&] { ++done; });
    // Three of 15 frames, so both tweens are under way when their targets go.
    Frames(3);
    SceneObject::DestroyImmediate(object.get());
    SceneObject::DestroyImmediate(&text.sceneObject());
    EXPECT_FALSE(move.IsActive());
    move.Kill(true); // nothing left to complete
    Frames(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(TweenTest, TextIsReplacedCharacterByCharacterFromTheLeft) {
    const struct {
        const char* from;
        const char* to;
        // The number of replaced characters is the elapsed share of the new text's length, rounded
        // down; the rest of the old text stays behind them until the end. "Selected Puzzle" to
        // "Player" after 7 of 21 frames: 7 / 21 * 6 = 2, so "Pl" stands before "lected Puzzle".
        // Characters are counted, not bytes, so a Chinese character is replaced as a whole.
        std::vector<std::pair<int, std::string>> frames; // after n frames of 21 (0.7 s)
    } cases[] = {
        {"Home", "Library", {{3, "Lome"}, {6, "Lime"}, {12, "Libr"}, {15, "Libra"}, {21, "Library"}}},
        {"Selected Puzzle", "Player", {{7, "Pllected Puzzle"}, {14, "Playcted Puzzle"}, {21, "Player"}}},
        {"", "22", {{4, ""}, {11, "2"}, {21, "22"}}},
        {"每日", "拼图游戏", {{6, "拼日"}, {11, "拼图"}, {16, "拼图游"}, {21, "拼图游戏"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        Engine::Reset();
        ui::Text& text = MakeText(c.from);
        TweenManager::TextTo(text, c.to, 0.7f);
        int done = 0;
        for (const auto& [frame, expected] : c.frames) {
            // The frame numbers are totals, so only the difference from the last check is run.
            Frames(frame - done);
            done = frame;
            EXPECT_EQ(text.text(), expected) << "after " << frame << " frames";
        }
    }
}

TEST_F(TweenTest, SequencePlaysInOrderAndTakesLateRequests) {
    ui::Text& day = MakeText("");
    ui::Text& title = MakeText("Home");
    TweenSequence sequence;
    // 2 s are 60 frames, so the second request starts in frame 60 and ends in frame 75.
    sequence.AppendText(day, "22", 2.0f);
    sequence.AppendText(title, "Library", 0.5f);
    Frames(59);
    EXPECT_EQ(title.text(), "Home"); // waiting its turn
    // The change being played does not count as waiting.
    EXPECT_EQ(sequence.waitingCount(), 1u);
    // In the frame that ends the first change the second leaves the queue, so no frame is lost
    // between them.
    Frames();
    EXPECT_EQ(day.text(), "22");
    EXPECT_EQ(sequence.waitingCount(), 0u);
    Frames(14);
    EXPECT_TRUE(sequence.IsPlaying());
    Frames();
    EXPECT_EQ(title.text(), "Library");
    EXPECT_FALSE(sequence.IsPlaying());

    Frames(100); // long idle: a new request still plays, from the text shown now
    sequence.AppendText(title, "Daily", 0.5f);
    // 6 of 15 frames replace 6 / 15 * 5 = 2 characters: "Da" before what is left of "Library".
    Frames(6);
    EXPECT_EQ(title.text(), "Dabrary");
    Frames(9);
    EXPECT_EQ(title.text(), "Daily");

    // A text gone before its turn is skipped.
    ui::Text& gone = MakeText("x");
    sequence.AppendText(title, "Player", 0.5f);
    sequence.AppendText(gone, "never", 0.5f);
    sequence.AppendText(day, "23", 0.5f);
    SceneObject::DestroyImmediate(&gone.sceneObject());
    // 15 frames for the title and 15 for the day; the skipped request must take none.
    Frames(30);
    EXPECT_EQ(title.text(), "Player");
    EXPECT_EQ(day.text(), "23");
}

TEST_F(TweenTest, DroppingTheSequenceStopsIt) {
    ui::Text& title = MakeText("Home");
    {
        TweenSequence sequence;
        sequence.AppendText(title, "Library", 0.5f);
        sequence.AppendText(title, "Daily", 0.5f);
        Frames(3);
    }
    // Read after the sequence is gone, so the check is that nothing changes from then on, whatever
    // the text shows at that point.
    const std::string left = title.text();
    Frames(60);
    EXPECT_EQ(title.text(), left);
    EXPECT_EQ(TweenManager::activeCount(), 0);
}
