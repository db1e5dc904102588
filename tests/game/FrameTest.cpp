/*
 * Exercises what carries the game from frame to frame: the procedure factory and machine, the
 * main-thread queues, singletons, the event bus and the day counter. Work posted from another
 * thread waits in ThreadMgr until a frame runs it, so those tests post, run frames and then look,
 * with the procedure machine created beforehand. The game and the stored preferences are reset
 * around the tests that use them, and the day tests share that set-up. The bus is one object for
 * the whole program, so its tests clear its identifiers before and after themselves.
 */
#include "Frame/Daily.h"
#include "Frame/EventMgr.h"
#include "Frame/GPFactory.h"
#include "Frame/GameProcedure.h"
#include "Frame/Singleton.h"
#include "Frame/ThreadMgr.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "engine/core/DateText.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono;

namespace {

// Steps by 1/30 s, the rate the procedure machine itself asks for.
void Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine::Engine::RunFrame(1.0f / 30.0f);
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Reset();
        engine::Preferences::DeleteAll();
    }
    void TearDown() override { Game::Reset(); }
};

} // namespace

// 0 to 5 are the known procedures. 6 and -1 lie just outside on either side and must give the NONE
// procedure.
TEST_F(FrameTest, FactoryMakesANewProcedureEveryTimeAndNullOutsideTheRange) {
    struct Case {
        int value;
        GP_TYPE expected;
    };
    for (const Case& c :
         {Case{0, GP_TYPE::NONE}, Case{1, GP_TYPE::LAUNCHER}, Case{2, GP_TYPE::CHECK_RESOURCES},
          Case{3, GP_TYPE::HOME}, Case{4, GP_TYPE::TRANSITION}, Case{5, GP_TYPE::GAME},
          Case{6, GP_TYPE::NONE}, Case{-1, GP_TYPE::NONE}}) {
        // The result is used without a null check: an unknown identifier gives an object of type
        // NONE, not an empty pointer.
        auto procedure = GPFactory::GetProcedure(static_cast<GP_TYPE>(c.value), nullptr);
        EXPECT_EQ(procedure->type(), c.expected) << c.value;
    }
    // Both are held at once, so different addresses really mean two objects and not one address
    // used twice.
    auto a = GPFactory::GetProcedure(GP_TYPE::HOME, nullptr);
    auto b = GPFactory::GetProcedure(GP_TYPE::HOME, nullptr);
    EXPECT_NE(a, b);
}

TEST_F(FrameTest, MachineStartsEmptyAndChangesEvenToTheSameIdentifier) {
    auto& machine = GameProcedure::Instance();
    EXPECT_EQ(machine.current().type(), GP_TYPE::NONE);
    // Creating the machine also sets the frame rate and turns multi-touch off.
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    machine.ChangedProcedure(GP_TYPE::HOME);
    // Kept only to compare addresses, since the procedure may be gone after the change. The new
    // one is made before the old one exits, so it cannot land on the same address.
    const GameProcedureBase* first = &machine.current();
    machine.ChangedProcedure(GP_TYPE::HOME);
    EXPECT_NE(&machine.current(), first) << "a change to the current identifier makes a new procedure";
    machine.ChangedProcedure(static_cast<GP_TYPE>(42));
    EXPECT_EQ(machine.current().type(), GP_TYPE::NONE);
}

// A procedure that writes down its hooks as they run.
class Recording : public GameProcedureBase {
public:
    // The identifier is passed in, so one class can play both procedures of a change and sign its
    // log entries with the right name.
    Recording(std::shared_ptr<Context> shared, GP_TYPE type, std::vector<std::string>& log)
        : GameProcedureBase(std::move(shared)), kind(type), calls(log) {}
    GP_TYPE type() const override { return kind; }
    void OnInit() override { calls.push_back("init " + ToString(kind)); }
    void OnEnter() override { calls.push_back("enter " + ToString(kind)); }
    void OnExit() override { calls.push_back("exit " + ToString(kind)); }

private:
    GP_TYPE kind;
    std::vector<std::string>& calls;
};

// A change makes (and initialises) the new procedure before the old one exits, and the
// new one enters last; the shared context goes from one to the next.
TEST_F(FrameTest, ChangeInitialisesTheNewExitsTheOldThenEntersTheNew) {
    std::vector<std::string> calls;
    // Replaces the factory's makers for both identifiers. The type is captured by value because
    // the loop variable ends with each pass, the log by reference so that both write into one
    // list.
    for (GP_TYPE type : {GP_TYPE::HOME, GP_TYPE::TRANSITION})
        GPFactory::Register(type, [type, &calls](std::shared_ptr<Context> context) {
            return std::make_shared<Recording>(std::move(context), type, calls);
        });
    auto& machine = GameProcedure::Instance();
    machine.ChangedProcedure(GP_TYPE::HOME);
    const auto context = std::make_shared<Context>();
    // Set on the current procedure only. The next one can get it solely through the argument the
    // machine passes to its maker.
    machine.current().SetContext(context);
    // Drops HOME's own init and enter, leaving just the hooks of the change under test.
    calls.clear();
    machine.ChangedProcedure(GP_TYPE::TRANSITION);
    EXPECT_EQ(calls, (std::vector<std::string>{"init TRANSITION", "exit HOME", "enter TRANSITION"}));
    EXPECT_EQ(machine.GetCurrentProcedureContext(), context);
}

// The machine lives outside the scenes: a load must leave the same object in place, while
// destroying it makes the next access build a fresh one.
TEST_F(FrameTest, MachineSurvivesSceneLoadsAndIsRecreatedAfterDestruction) {
    engine::SceneManager::Register(0, "Zero", [] {});
    auto* first = &GameProcedure::Instance();
    auto load = engine::SceneManager::LoadAsync(0);
    Frames(2);
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(&GameProcedure::Instance(), first);
    // From here `first` points to a destroyed object. The new machine is recognised by its name
    // and its empty state instead.
    engine::SceneObject::DestroyImmediate(&first->sceneObject());
    EXPECT_EQ(GameProcedure::Instance().sceneObject().name(), "GameProcedure");
    EXPECT_EQ(GameProcedure::Instance().current().type(), GP_TYPE::NONE);
}

// Each frame takes at most one item from each of the two queues, the one with arguments first.
// Three plain actions therefore need three frames, and the pair runs before "a1".
TEST_F(FrameTest, QueuesDeliverOneItemEachPerFrameInOrderPairFirst) {
    GameProcedure::Instance();
    std::vector<std::string> ran;
    auto& threads = ThreadMgr::Instance();
    for (const char* name : {"a1", "a2", "a3"})
        threads.callbacks.Enqueue([&ran, name] { ran.emplace_back(name); });
    // The payload travels as std::any and is read back by exact type. A bare literal would be
    // stored as a const char* and make the any_cast throw.
    threads.callbackpairs.Enqueue(
        {[&ran](const std::any& obj) { ran.push_back(std::any_cast<std::string>(obj)); },
         std::string("pair")});
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"pair", "a1"}));
    Frames(1);
    EXPECT_EQ(ran.back(), "a2");
    Frames(1);
    EXPECT_EQ(ran.back(), "a3");
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(FrameTest, ActionPostedFromAnotherThreadRunsOnTheMainThread) {
    GameProcedure::Instance();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread poster(
        [&] { ThreadMgr::Instance().callbacks.Enqueue([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the action is queued before the frame runs.
    poster.join();
    Frames(1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(FrameTest, RoutinesOfTheMachineStopTogether) {
    auto& machine = GameProcedure::Instance();
    int ticks = 0;
    struct Loop {
        // The counter comes as a parameter, which a coroutine copies into its own frame, so the
        // pointer stays usable after Run has handed back its Routine.
        static engine::Routine Run(int* counter) {
            for (;;) {
                ++*counter;
                co_await engine::NextFrame{};
            }
        }
    };
    machine.StartRoutine(Loop::Run(&ticks));
    machine.StartRoutine(Loop::Run(&ticks));
    Frames(1);
    machine.ChangedProcedure(GP_TYPE::TRANSITION); // entering the transition stops them
    Frames(3);
    // Each loop counts once when started and once in the single frame: 2 * 2 = 4. The three frames
    // after the change must add nothing.
    EXPECT_EQ(ticks, 4);
}

namespace {
// Counts how often it is constructed. The counter is atomic because the constructor may run on any
// of the racing threads.
struct Counted : Singleton<Counted> {
    Counted() { ++made; }
    static inline std::atomic<int> made = 0;
};
} // namespace

TEST(Singleton, OneInstancePerTypeEvenWhenFirstReadFromManyThreads) {
    std::vector<std::thread> threads;
    // Sized beforehand, so each thread writes a slot of its own and the vector never grows under
    // them.
    std::vector<Counted*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = &Counted::Instance(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(Counted::made, 1);
    for (auto* p : seen)
        EXPECT_EQ(p, seen[0]);
}

// ---- event bus -------------------------------------------------------------------------

class EventBusTest : public ::testing::Test {
protected:
    // Clears identifiers 0 to 19. Unregistering one that has no handler must do nothing.
    void SetUp() override {
        for (int id = 0; id < 20; ++id)
            bus.UnRsgister(static_cast<EVENT_ID>(id));
    }
    // The handlers refer to locals of the test that registered them, so they must be gone before
    // anything else can raise those events.
    void TearDown() override { SetUp(); }
    EventMgr& bus = EventMgr::Instance();
};

// With no handler a raise is ignored, and a request answers an empty list rather than a made-up
// value.
TEST_F(EventBusTest, UnregisteredIdentifiersDoNothing) {
    bus.Dispatch(EVENT_ID::CAMERA_SCALE);
    EXPECT_TRUE(bus.Request<bool>(EVENT_ID::CHECK_GAME_PASS).empty());
}

// A handler is found by its identifier together with its exact argument types, so three actions
// can share one identifier without hearing each other.
TEST_F(EventBusTest, RaisesReachOnlyTheHandlerOfTheirExactShape) {
    std::vector<std::string> calls;
    bus.Rsgister(EVENT_ID::PICT_OVER,
                 std::function<void(bool)>([&](bool on) { calls.push_back(on ? "bool:1" : "bool:0"); }));
    bus.Rsgister(EVENT_ID::PICT_OVER,
                 std::function<void(std::string)>([&](std::string s) { calls.push_back("text:" + s); }));
    bus.Rsgister(EVENT_ID::PICT_OVER, std::function<void(int, int)>([&](int a, int b) {
                     calls.push_back("two:" + std::to_string(a + b));
                 }));
    bus.Dispatch<bool>(EVENT_ID::PICT_OVER, true);
    bus.Dispatch(EVENT_ID::PICT_OVER); // no action without arguments: reaches nothing
    // The argument type is spelled out because a bare "x" is not a std::string, and the shape has
    // to match exactly.
    bus.Dispatch<std::string>(EVENT_ID::PICT_OVER, "x");
    bus.Dispatch<int, int>(EVENT_ID::PICT_OVER, 2, 3);
    bus.Dispatch<int>(EVENT_ID::PICT_OVER, 1); // no int action
    EXPECT_EQ(calls, (std::vector<std::string>{"bool:1", "text:x", "two:5"}));
    EXPECT_TRUE(bus.Request<bool>(EVENT_ID::PICT_OVER).empty()) << "an action is not a request";
}

// A second handler of the same shape is dropped, not queued behind the first. Code that wants to
// replace a handler has to unregister the identifier first.
TEST_F(EventBusTest, FirstRegistrationOfAShapeWinsUntilUnregistered) {
    int first = 0, second = 0;
    bus.Rsgister(EVENT_ID::CHANGE_GAME_STATUS, std::function<void()>([&] { ++first; }));
    bus.Rsgister(EVENT_ID::CHANGE_GAME_STATUS, std::function<void()>([&] { ++second; }));
    bus.Dispatch(EVENT_ID::CHANGE_GAME_STATUS);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(bus.HandlerCount(EVENT_ID::CHANGE_GAME_STATUS), 1u);
    bus.UnRsgister(EVENT_ID::CHANGE_GAME_STATUS);
    bus.Rsgister(EVENT_ID::CHANGE_GAME_STATUS, std::function<void()>([&] { ++second; }));
    bus.Dispatch(EVENT_ID::CHANGE_GAME_STATUS);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// A request gives a list with the handler's answer in it, so "nobody answered" differs from an
// answer of false.
TEST_F(EventBusTest, RequestsReturnTheOneResultOfTheirShape) {
    bus.Rsgister(EVENT_ID::CHECK_GAME_PASS, std::function<bool()>([] { return true; }));
    bus.Rsgister(EVENT_ID::CREATE_UI_CELL,
                 std::function<std::string(int)>([](int g) { return "item" + std::to_string(g); }));
    EXPECT_EQ(bus.Request<bool>(EVENT_ID::CHECK_GAME_PASS), std::vector<bool>{true});
    EXPECT_TRUE(bus.Request<int>(EVENT_ID::CHECK_GAME_PASS).empty()) << "result type is part of the shape";
    EXPECT_EQ((bus.Request<std::string, int>(EVENT_ID::CREATE_UI_CELL, 7)),
              std::vector<std::string>{"item7"});
}

// The handler removes its own registration while it runs, so the bus has to keep it alive until
// that call returns.
TEST_F(EventBusTest, HandlerMayUnregisterItselfAndExceptionsReachTheCaller) {
    int calls = 0;
    bus.Rsgister(EVENT_ID::NOT_NETWORK, std::function<void()>([&] {
                     ++calls;
                     EventMgr::Instance().UnRsgister(EVENT_ID::NOT_NETWORK);
                 }));
    bus.Dispatch(EVENT_ID::NOT_NETWORK);
    bus.Dispatch(EVENT_ID::NOT_NETWORK);
    EXPECT_EQ(calls, 1);
    bus.Rsgister(EVENT_ID::TOAST, std::function<void()>([] { throw std::runtime_error("handler failed"); }));
    EXPECT_THROW(bus.Dispatch(EVENT_ID::TOAST), std::runtime_error);
}

// ---- day change --------------------------------------------------------------------------

class DayChangeTest : public FrameTest {
protected:
    static sys_days Day(int y, unsigned m, unsigned d) { return sys_days{year{y} / month{m} / day{d}}; }
};

// Days are compared as dates and counted per detected change, not per day passed: three weeks away
// add one, as one midnight does.
TEST_F(DayChangeTest, CountsOneChangePerDetectedNewDay) {
    struct Case {
        const char* stored;
        sys_days today;
        int totalAfter;
        std::string storedAfter;
    };
    // "12/1/2026" also shows that a day without a leading zero is readable. A stored day in the
    // future is left alone, so setting the clock back neither counts nor rewrites it.
    const Case cases[] = {
        {"12/22/2026", Day(2026, 12, 22), 0, "12/22/2026"}, // same day: nothing
        {"12/21/2026", Day(2026, 12, 22), 1, "12/22/2026"}, // across midnight
        {"12/1/2026", Day(2026, 12, 22), 1, "12/22/2026"},  // many days back: still one
        {"12/30/2026", Day(2026, 12, 22), 0, "12/30/2026"}, // a future date: nothing
        {"garbage", Day(2026, 12, 22), 0, "12/22/2026"},    // unreadable: logged, today stored
    };
    for (const auto& c : cases) {
        // Emptying the preferences starts the total at 0 for each case.
        engine::Preferences::DeleteAll();
        Local::start_times_day(c.stored);
        Daily::CheckDay(c.today);
        EXPECT_EQ(Local::total_days(), c.totalAfter) << c.stored;
        EXPECT_EQ(Local::start_times_day(), c.storedAfter) << c.stored;
    }
}

// The first check only repairs the stored day and counts nothing; the second finds a readable
// yesterday and counts 1.
TEST_F(DayChangeTest, AnUnreadableDayIsReplacedSoTheCounterGoesOn) {
    Local::start_times_day("13/45/20x6");
    Daily::CheckDay(Day(2026, 12, 22));
    Daily::CheckDay(Day(2026, 12, 23));
    EXPECT_EQ(Local::total_days(), 1);
    EXPECT_EQ(Local::start_times_day(), "12/23/2026");
}

// The day and cache ticks come from the timers' threads but run on the main thread, in
// the frame after they fall due: 1 s, then every 100 s for the day check; 300 s, then
// every 300 s for the cache clearing.
TEST_F(DayChangeTest, TicksRunOnTheMainThreadOnTheirSchedule) {
    const auto clock = std::make_shared<engine::ManualClock>();
    const auto mainThread = std::this_thread::get_id();
    // Atomic because a tick that wrongly ran on a timer's thread would touch them from there.
    std::atomic<int> clears{0};
    std::atomic<bool> clearedOnMain{true};
    Daily daily(clock);
    daily.ClearCache([&] {
        clearedOnMain = clearedOnMain && std::this_thread::get_id() == mainThread;
        ++clears;
    });
    // The timers post from threads of their own, so this polls for up to about 5 s of real time.
    // The final comparison is exact: an extra item fails as a missing one does.
    const auto waitForQueued = [](std::size_t n) {
        for (int i = 0; i < 5000 && ThreadMgr::Instance().callbacks.Count() < n; ++i)
            std::this_thread::sleep_for(1ms);
        return ThreadMgr::Instance().callbacks.Count() == n;
    };

    GameProcedure::Instance();
    clock->Advance(1s);
    ASSERT_TRUE(waitForQueued(1)) << "the day tick is posted";
    // The action is only queued at this point; the key appears when a frame runs it.
    EXPECT_FALSE(engine::Preferences::HasKey("start_times_day")) << "not run on the timer's thread";
    Frames(1);
    EXPECT_TRUE(engine::Preferences::HasKey("start_times_day")) << "run by the next frame";

    clock->Advance(99s); // 100 s: nothing falls due
    // Nothing can be awaited here, so the timers get a short real pause in which a wrong tick
    // would show.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ThreadMgr::Instance().callbacks.Count(), 0u);
    clock->Advance(1s); // 101 s: the second day check
    ASSERT_TRUE(waitForQueued(1));
    Frames(1);
    EXPECT_EQ(clears.load(), 0);
    // The checks at 201 and 301 s and the clearing at 300 s make the three items.
    clock->Advance(200s); // 301 s: day checks at 201 and 301 s, the first cache clearing at 300 s
    ASSERT_TRUE(waitForQueued(3));
    EXPECT_EQ(clears.load(), 0) << "not run on the timer's thread";
    Frames(3); // one queued action a frame
    EXPECT_EQ(clears.load(), 1);
    EXPECT_TRUE(clearedOnMain.load());
    // The day checks fall at 401, 501 and 601 s and the clearing at 600 s, four items in all.
    clock->Advance(300s); // 601 s: three day checks, one cache clearing
    ASSERT_TRUE(waitForQueued(4));
    Frames(4);
    EXPECT_EQ(clears.load(), 2);
}

// With no day stored, the first check has nothing to compare with: it stores today and counts
// nothing.
TEST_F(DayChangeTest, FirstTickStoresTheDaySoTheNextDayCounts) {
    Daily::CheckDay(Day(2026, 12, 22));
    EXPECT_EQ(engine::Preferences::GetString("start_times_day"), "12/22/2026");
    EXPECT_EQ(Local::total_days(), 0);
    Daily::CheckDay(Day(2026, 12, 23));
    EXPECT_EQ(Local::total_days(), 1);
}
