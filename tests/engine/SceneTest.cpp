/*
 * Runs the engine frame by frame and checks what each frame did, covering component hooks, the
 * object hierarchy, handles, fixed steps, scene loads, routines and delayed calls. Small helper
 * components and coroutines write to logs or counters owned by the test body, and the expectations
 * compare the exact order and number of entries. Engine state is static and shared by the tests,
 * so the fixture resets it around each one. Frames have a fixed length, which lets a test name the
 * exact frame in which something must happen.
 */
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Thirty equal frames make one second, so waits convert directly to frame counts: 0.5 s is 15
// frames and 0.1 s is 3.
constexpr float kFrame = 1.0f / 30.0f;

// Gives each test a freshly reset engine. Frames is the only way time moves on here, so nothing
// that waits for a frame can happen between two calls to it.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // Runs after the test body has returned, when its local variables are already gone. A
    // component still alive at that point must not write to a local log from its disable or
    // destroy hooks.
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::RunFrame(kFrame);
    }
};

// Records each hook as one word, so a whole lifecycle compares as a list. The log is borrowed, and
// OnDestroyed writes to it too, so it must outlive the component.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    explicit Recorder(std::vector<std::string>* target) : log(target) {}
    void OnCreated() override { log->push_back("created"); }
    void OnEnabled() override { log->push_back("enabled"); }
    void OnFirstRun() override { log->push_back("first"); }
    void OnUpdate() override { log->push_back("update"); }
    void OnLateUpdate() override { log->push_back("late"); }
    void OnDisabled() override { log->push_back("disabled"); }
    void OnDestroyed() override { log->push_back("destroyed"); }
};

struct FixedCounter : Component {
    int steps = 0;
    void OnFixedStep() override { ++steps; }
};

} // namespace

// Adding the component gives "created" and "enabled" at once, before any frame. The frame spent
// inactive adds nothing, and the second "enabled" is not followed by another "first", since that
// hook runs once per component. Destroying an active object disables it before "destroyed".
TEST_F(EngineTest, HooksRunInFrameOrderAndFollowActiveState) {
    std::vector<std::string> log;
    auto object = SceneObject::Create("A");
    object->AddComponent<Recorder>(&log);
    Frames(1);
    object->SetActive(false);
    Frames(1);
    object->SetActive(true);
    SceneObject::DestroyImmediate(object.get());
    EXPECT_EQ(log, (std::vector<std::string>{"created", "enabled", "first", "update", "late", "disabled",
                                             "enabled", "disabled", "destroyed"}));
}

TEST_F(EngineTest, UpdatesFollowTheHierarchyThroughMovesAndDestroysAndSkipNoHook) {
    // A component with only a late update still gets it; each phase runs what has work.
    struct LateOnly : Component {
        int late = 0;
        void OnLateUpdate() override { ++late; }
    };
    std::vector<std::string> log;
    auto shown = SceneObject::Create("Shown");
    auto hidden = SceneObject::Create("Hidden");
    // Hidden before anything is put under it, so the later move alone is what stops the branch.
    hidden->SetActive(false);
    auto child = SceneObject::Create("Child", &shown->transform());
    auto grandchild = SceneObject::Create("Grandchild", &child->transform());
    grandchild->AddComponent<Recorder>(&log);
    auto& late = child->AddComponent<LateOnly>();
    Frames(2);
    EXPECT_EQ(late.late, 2);
    EXPECT_TRUE(grandchild->activeInHierarchy());

    // Moved under an inactive parent: the whole branch stops, without a notice of its own.
    log.clear();
    // The child's own active flag is untouched. Only activeInHierarchy turns false, because it
    // also depends on the parents, and that reaches the grandchild two levels down.
    child->transform().SetParent(&hidden->transform(), false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(late.late, 2);
    EXPECT_TRUE(log.empty());

    // The parent shown again: both run again; then the branch moved back to the root.
    hidden->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(late.late, 3);
    // No "enabled" is expected here: the grandchild's own state never changed, only that of an
    // object above it. The log was empty before this frame, so these two entries belong to it
    // alone.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late"}));
    hidden->SetActive(false);
    child->transform().SetParent(nullptr, false);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(late.late, 4);

    // Its parent destroyed at the end of the frame: the grandchild runs that frame, is
    // destroyed with it and is never called again.
    log.clear();
    SceneObject::Destroy(child.get());
    Frames(1);
    // The grandchild goes because its parent does, and the expected list has "destroyed" without a
    // "disabled" before it, unlike an active object destroyed directly.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "destroyed"}));
    EXPECT_FALSE(grandchild);
    Frames(1);
    EXPECT_EQ(log.size(), 3u);
}

namespace {

// Writes its name to a shared log on every update; it has work in every phase, so no
// phase ever drops it on its own and only the hierarchy decides who is called.
struct Named : Component {
    std::string name;
    std::string* log;
    std::function<void()> onUpdate;
    Named(std::string label, std::string* into) : name(std::move(label)), log(into) {}
    void OnFixedStep() override {}
    // Names are joined by a space except at the start of the log or right after '|', so two frames
    // of A and B read "A B|A B". The name is written before the callback runs, so changes made by
    // the callback can't affect this entry. The callback is optional, and calling an empty
    // std::function would throw.
    void OnUpdate() override {
        *log += (log->empty() || log->back() == '|' ? "" : " ") + name;
        if (onUpdate)
            onUpdate();
    }
    void OnLateUpdate() override {}
};

} // namespace

// Each case starts from the same small tree and makes one change between frames. The order
// expected is depth first: an object's components in the order they were added, then its children,
// then the next root. That is why A2 comes before B, and why B1 moves ahead of B once it is a
// child of A.
TEST_F(EngineTest, EveryChangeOfTheHierarchyReachesTheFollowingUpdates) {
    // Roots A and B, B's child B1, one Named each; after each change, the updates of the
    // next two frames (a deferred destroy shows in the second).
    struct Case {
        const char* change;
        std::function<void(SceneObject& a, SceneObject& b, SceneObject& b1)> apply;
        const char* expected;
    };
    std::string log;
    const Case cases[] = {
        {"nothing", [](SceneObject&, SceneObject&, SceneObject&) {}, "A B B1|A B B1"},
        {"object made",
         [&](SceneObject&, SceneObject&, SceneObject& b1) {
             // The returned handle is dropped at once, yet C is expected to update in both frames:
             // a handle refers to an object and does not keep it alive.
             SceneObject::Create("C", &b1.transform())->AddComponent<Named>("C", &log);
         },
         "A B B1 C|A B B1 C"},
        {"component added",
         [&](SceneObject& a, SceneObject&, SceneObject&) { a.AddComponent<Named>("A2", &log); },
         "A A2 B B1|A A2 B B1"},
        {"object hidden", [](SceneObject&, SceneObject& b, SceneObject&) { b.SetActive(false); }, "A|A"},
        {"component disabled",
         [](SceneObject&, SceneObject&, SceneObject& b1) { b1.GetComponent<Named>()->SetEnabled(false); },
         "A B|A B"},
        {"moved to another parent",
         [](SceneObject& a, SceneObject&, SceneObject& b1) {
             b1.transform().SetParent(&a.transform(), false);
         },
         "A B1 B|A B1 B"},
        {"reordered", [](SceneObject&, SceneObject& b, SceneObject&) { b.transform().SetAsFirstSibling(); },
         "B B1 A|B B1 A"},
        {"kept across loads", [](SceneObject&, SceneObject& b, SceneObject&) { b.DontDestroyOnLoad(); },
         "B B1 A|B B1 A"},
        {"component destroyed at the end of the frame",
         [](SceneObject& a, SceneObject&, SceneObject&) { SceneObject::Destroy(a.GetComponent<Named>()); },
         "A B B1|B B1"},
        {"object destroyed at the end of the frame",
         [](SceneObject&, SceneObject& b, SceneObject&) { SceneObject::Destroy(&b); }, "A B B1|A"},
        {"object destroyed now",
         [](SceneObject&, SceneObject& b, SceneObject&) { SceneObject::DestroyImmediate(&b); }, "A|A"},
        {"scene activated",
         [&](SceneObject&, SceneObject&, SceneObject&) {
             // The load is only requested here, so the first frame still updates the old objects.
             // Activation then removes them and builds D, which gives "A B B1|D".
             SceneManager::Register(3, "Three",
                                    [&] { SceneObject::Create("D")->AddComponent<Named>("D", &log); });
             SceneManager::LoadAsync(3);
         },
         "A B B1|D"},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, not per case, so without this the roots of the
        // previous case would still be updating.
        Engine::Reset();
        auto a = SceneObject::Create("A");
        auto b = SceneObject::Create("B");
        auto b1 = SceneObject::Create("B1", &b->transform());
        for (SceneObject* object : {a.get(), b.get(), b1.get()})
            object->AddComponent<Named>(object->name(), &log);
        Frames(2);
        const std::uint64_t settled = SceneObject::hierarchyVersion();
        Frames(1);
        EXPECT_EQ(SceneObject::hierarchyVersion(), settled)
            << c.change << ": a steady frame leaves the lists as they are";
        c.apply(*a, *b, *b1);
        // The three frames above have already written to the shared log. It is emptied here so
        // that the expected text covers just the two frames after the change.
        log.clear();
        Frames(1);
        log += '|';
        Frames(1);
        EXPECT_EQ(log, c.expected) << c.change;
    }
}

TEST_F(EngineTest, ChangesMadeDuringAnUpdatePassShowFromTheNextPass) {
    // The first component to update adds, enables, destroys and hides later ones.
    std::string log;
    auto first = SceneObject::Create("First");
    auto later = SceneObject::Create("Later");
    auto disabled = SceneObject::Create("Disabled", &later->transform());
    auto doomed = SceneObject::Create("Doomed");
    auto hidden = SceneObject::Create("Hidden");
    auto deferred = SceneObject::Create("Deferred");
    Named& starter = first->AddComponent<Named>("first", &log);
    Named& off = disabled->AddComponent<Named>("enabled", &log);
    off.SetEnabled(false);
    doomed->AddComponent<Named>("doomed", &log);
    hidden->AddComponent<Named>("hidden", &log);
    // Held as a Ref because the component is destroyed during the test and the handle is then
    // expected to read empty. A plain reference would dangle.
    Ref<Named> leaving = deferred->AddComponent<Named>("deferred", &log).ref<Named>();
    Frames(1);
    ASSERT_EQ(log, "first doomed hidden deferred");

    std::vector<std::string> lateLog;
    bool done = false;
    starter.onUpdate = [&] {
        // Makes the changes in one frame only. In the next frame a second Recorder would be added
        // and the handles to the destroyed object and component would already be empty.
        if (std::exchange(done, true))
            return;
        later->AddComponent<Recorder>(&lateLog);
        off.SetEnabled(true);
        SceneObject::DestroyImmediate(doomed.get());
        hidden->SetActive(false);
        SceneObject::Destroy(leaving.get());
    };
    log.clear();
    Frames(1);
    // Doomed and Hidden come after First in the order, so both are skipped although they were due
    // in this very pass. The newly enabled component waits for the next frame.
    EXPECT_EQ(log, "first deferred") << "the deferred destroy still updates in its frame";
    EXPECT_EQ(lateLog, (std::vector<std::string>{"created", "enabled"}))
        << "a component added during the updates has no first run, update or late update in that frame";
    EXPECT_FALSE(leaving);

    log.clear();
    lateLog.clear();
    Frames(1);
    EXPECT_EQ(log, "first enabled");
    EXPECT_EQ(lateLog, (std::vector<std::string>{"first", "update", "late"}));
    Engine::Reset(); // while the logs the hooks write to are still there
}

TEST_F(EngineTest, FindsByPathAndKeepsSiblingOrder) {
    auto root = SceneObject::Create("Root");
    auto cells = SceneObject::Create("Cells", &root->transform());
    auto a = SceneObject::Create("a", &cells->transform());
    auto b = SceneObject::Create("b", &cells->transform());
    EXPECT_EQ(SceneObject::Find("Root/Cells"), cells.get());
    EXPECT_EQ(SceneObject::Find("Root/Cells/b"), b.get());
    EXPECT_EQ(SceneObject::Find("Root/Nope"), nullptr);
    // The children go from a, b to b, a, so a's index becomes 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(&cells->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1u);
    cells->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Root/Cells"), nullptr) << "inactive objects are not found";
}

TEST_F(EngineTest, WorldTransformsComposeThroughParents) {
    auto parent = SceneObject::Create("P");
    parent->transform().SetLocalPosition({100, 0, 0});
    parent->transform().SetLocalRotation(90);
    auto child = SceneObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({10, 0, 0});
    // The parent turns the child's offset (10, 0) by 90 degrees into (0, 10) and then adds its own
    // position (100, 0), giving (100, 10).
    const Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 10, 1e-4);
    // Passing true keeps the world placement. With no parent, local and world values are the same,
    // so the local position and rotation must now show the world ones.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().localPosition().y, 10, 1e-4);
    EXPECT_NEAR(child->transform().localRotation(), 90, 1e-4);
}

TEST_F(EngineTest, HandlesReadEmptyAfterDestroyNowOrAtEndOfFrame) {
    std::vector<std::string> log;
    auto parent = SceneObject::Create("P");
    auto child = SceneObject::Create("C", &parent->transform());
    Ref<Recorder> recorder = child->AddComponent<Recorder>(&log).ref<Recorder>();
    // Only the parent is destroyed. The handles to its child and to the child's component must
    // become empty as well.
    SceneObject::Destroy(parent.get());
    EXPECT_TRUE(parent) << "Destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(log.back(), "destroyed");

    auto other = SceneObject::Create("O");
    SceneObject::DestroyImmediate(other.get());
    EXPECT_FALSE(other);
    EXPECT_TRUE(SceneManager::activeScene().roots().empty());
}

TEST_F(EngineTest, FixedStepsAccumulateAtFiftyPerSecond) {
    auto object = SceneObject::Create("F");
    auto& counter = object->AddComponent<FixedCounter>();
    Frames(30);
    // Thirty frames add up to one second, which at 0.02 s per fixed step is 50 steps. Frames and
    // steps do not line up, so some frames run one step and others two.
    EXPECT_EQ(counter.steps, 50);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 30);
}

TEST_F(EngineTest, HeldSceneStaysAtNinetyPercentUntilReleased) {
    int built = 0;
    SceneManager::Register(1, "One", [&] {
        ++built;
        SceneObject::Create("Inside");
    });
    auto keeper = SceneObject::Create("Keeper");
    keeper->DontDestroyOnLoad();
    auto doomed = SceneObject::Create("Doomed");
    bool completed = false;
    auto load = SceneManager::LoadAsync(1);
    // Must be set before the first frame runs, since an unheld load would go on to activate by
    // itself.
    load->allowSceneActivation = false;
    load->OnCompleted([&](SceneLoad&) {
        completed = true;
        EXPECT_NE(SceneObject::Find("Inside"), nullptr) << "completion comes after activation";
    });
    Frames(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // The scene's builder runs on activation and not while loading, so a held load leaves the
    // current scene, including Doomed, untouched.
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(doomed);
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(keeper) << "objects kept across loads survive";
    EXPECT_EQ(SceneManager::activeScene().index(), 1);
}

namespace {
struct Loader : Component {
    std::shared_ptr<SceneLoad> load;
    // Asks from inside an update, and only once: later updates find the load already set.
    void OnUpdate() override {
        if (!load)
            load = SceneManager::LoadAsync(2);
    }
};
} // namespace

TEST_F(EngineTest, UnheldSceneActivatesOnTheFollowingFrame) {
    SceneManager::Register(2, "Two", [] {});
    auto object = SceneObject::Create("L");
    // Activating scene 2 would otherwise destroy this object, and the reference to its component
    // is still read after that.
    object->DontDestroyOnLoad();
    auto& loader = object->AddComponent<Loader>();
    Frames(1);
    ASSERT_TRUE(loader.load);
    EXPECT_FALSE(loader.load->isDone()) << "loading never completes inside the frame that asked";
    Frames(1);
    EXPECT_TRUE(loader.load->isDone());
}

namespace {

// The coroutine keeps copies of its pointer parameters, so the log must outlive every resume. Each
// entry carries the frame number, which shows exactly where each wait ended.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("start");
    co_await NextFrame{};
    log->push_back("frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    log->push_back("end " + std::to_string(Time::frameCount()));
    co_await WaitSeconds{0.5f};
    log->push_back("seconds " + std::to_string(Time::frameCount()));
}

Routine Child(std::vector<std::string>* log) {
    co_await NextFrame{};
    log->push_back("child");
}

Routine Parent(std::vector<std::string>* log, bool* flag) {
    // The parent stays suspended until the child has finished, so "child" is logged before
    // "parent".
    co_await Child(log);
    log->push_back("parent");
    co_await WaitUntil{[flag] { return *flag; }};
    log->push_back("flag");
}

// Ticks once before its first wait, so after n frames the counter holds n + 1.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

// Waits first so that the exception is raised when a frame resumes the routine, not inside
// StartRoutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

} // namespace

TEST_F(EngineTest, RoutinesResumeAtTheirWaits) {
    std::vector<std::string> log;
    auto object = SceneObject::Create("R");
    object->StartRoutine(Steps(&log));
    EXPECT_EQ(log, std::vector<std::string>{"start"}) << "a routine runs at once up to its first wait";
    Frames(1);
    // 0.5 s after frame 1 is frame 16 (time 16/30 >= 1/30 + 0.5).
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame 1", "end 1", "seconds 16"}));
}

TEST_F(EngineTest, ChildRoutinesAndConditions) {
    std::vector<std::string> log;
    bool flag = false;
    auto object = SceneObject::Create("R");
    object->StartRoutine(Parent(&log, &flag));
    // The flag is still false through these frames, so the parent stays at its condition after
    // logging "parent".
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
    flag = true;
    Frames(1);
    EXPECT_EQ(log.back(), "flag");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(EngineTest, RoutinesStopWithTheirObjectOrWhenAsked) {
    int a = 0, b = 0;
    auto first = SceneObject::Create("A");
    auto second = SceneObject::Create("B");
    first->StartRoutine(Forever(&a));
    second->StartRoutine(Forever(&b));
    Frames(2);
    SceneObject::DestroyImmediate(first.get());
    second->StopAllRoutines();
    Frames(3);
    // One tick at the start plus two frames makes 3. The three frames after the stop add nothing,
    // whether the routine ended with its object or by request.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(EngineTest, ExceptionInRoutineStopsOnlyThatRoutine) {
    int ticks = 0;
    auto object = SceneObject::Create("R");
    object->StartRoutine(Throws());
    object->StartRoutine(Forever(&ticks));
    Frames(3);
    // One tick at the start plus three frames makes 4, so the other routine's exception did not
    // cost this one a frame.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(RoutineScheduler::Count(object.get()), 1u);
}

TEST_F(EngineTest, InvokeRunsLaterUnlessTheObjectIsGone) {
    int calls = 0;
    auto kept = SceneObject::Create("K");
    auto gone = SceneObject::Create("G");
    kept->Invoke([&] { ++calls; }, 0.1f);
    // Adds 100 rather than 1, so the total tells which call ran: 1 means only the kept object's.
    gone->Invoke([&] { calls += 100; }, 0.1f);
    // The object goes at the end of the first frame, well before the 0.1 s delay is over, so its
    // call is dropped while pending.
    SceneObject::Destroy(gone.get());
    Frames(5);
    EXPECT_EQ(calls, 1);
}
