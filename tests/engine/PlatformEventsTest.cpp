// The platform's side of a phone: SDL's finger, lifecycle and key events, pushed into
// SDL's real event queue, become the engine's pointers, pause/resume, store flush, quit
// and back action.

#include "engine/platform/PlatformEvents.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"

#include "StoreFixture.h"
#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using engine::Application;
using engine::Input;
using engine::PlatformEvents;
using engine::TouchPhase;

namespace {

// Joins SDL's event queue to the store fixture, whose dir_ holds the database. Application, Input
// and PlatformEvents keep static state that would leak from one test into the next, so SetUp
// resets all three once the store and SDL are up.
class PlatformEventsTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events already waiting in the queue would be counted into the test's first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Application::Reset();
        Input::Reset();
        PlatformEvents::Reset();
    }
    void TearDown() override {
        // The listeners capture this, so they must be gone before the fixture object is destroyed.
        for (int id : listeners)
            Application::RemovePauseListener(id);
        Application::Reset();
        Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        StoreFixture::TearDown();
    }

    // One frame's input: the queue drained as the main loop does, then the frame begins.
    static void Frame() {
        // Poll returns false once SDL_QUIT is in the queue, so a test that pushes it calls Poll
        // itself. A failed ASSERT leaves this function but not the test that called it.
        ASSERT_TRUE(PlatformEvents::Poll(nullptr));
        Input::BeginFrame();
    }

    // Positions are fractions of the screen, as SDL reports fingers, so 0.5 is the middle. SDL
    // copies the event into its queue, which lets the local one go out of scope.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 3;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Sends an event that carries nothing but its type, which is enough for the lifecycle events
    // and SDL_QUIT.
    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // With repeat set, the event looks like the ones SDL sends while a key is held down. Passing
    // SDL_KEYUP as the type makes it a release.
    static void PushKey(SDL_Keycode key, bool repeat, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Records each report in order, true for a pause and false for a resume, so that a test can
    // compare the whole sequence. The id is kept for TearDown to remove.
    void ListenToPause() {
        listeners.push_back(Application::AddPauseListener([this](bool paused) { pauses.push_back(paused); }));
    }

    // What a copy of the database file alone (without its write-ahead log) holds under
    // `key`: what a power loss would leave. The store itself stays open, as closing it
    // would move the log into the file.
    std::string FileOnlyValue(const std::string& key) {
        const auto copy = dir_ / "copy.db";
        // copy_file refuses to overwrite, and a test may call this more than once.
        std::filesystem::remove(copy);
        std::filesystem::copy_file(dir_ / "prefs.db", copy);
        sqlite3* db = nullptr;
        // This stays the answer when the copy cannot be opened, has no prefs table yet or has no
        // row for the key.
        std::string value = "absent";
        // Read-write access lets SQLite create the side files that a database with a write-ahead
        // log needs next to it.
        if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* select = nullptr;
            // Without the table the prepare fails and leaves select null. The step is then
            // skipped, and finalizing a null statement does nothing.
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (select && sqlite3_step(select) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            sqlite3_finalize(select);
        }
        // SQLite hands out a connection even when opening fails, so the close stands outside the
        // if.
        sqlite3_close(db);
        return value;
    }

    // Ids from AddPauseListener, which TearDown needs to unregister them.
    std::vector<int> listeners;
    std::vector<bool> pauses;
};

// A finger event of a frame: kind, SDL finger id, normalised position.
struct FingerStep {
    // One of SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP.
    Uint32 type;
    SDL_FingerID finger;
    float x, y;
};
// What the engine reports after a frame: the touches in order and the primary pointer.
struct Seen {
    // Each touch is the engine's finger id, the position in pixels and the phase.
    std::vector<engine::Touch> touches;
    // Compared with Input::GetPointer(), which is already false in the frame where the primary
    // finger lifts.
    bool primaryHeld;
    float primaryX;
};

// Engine ids count up from 1 in the order the fingers land, whatever SDL calls them: SDL's finger
// 70 becomes 1. A lifted finger is reported as Ended for one frame and is gone in the next. An id
// is not reused while the case runs, so SDL's finger 0 comes back as 3 in the last case.
TEST_F(PlatformEventsTest, FingersBecomeOnePointerEachInScreenPixels) {
    // Screen 1080 x 2340: x 0.5 is pixel 540, y 0.5 is 1170.
    struct Case {
        const char* name;
        std::vector<std::vector<FingerStep>> frames;
        std::vector<Seen> seen;
    };
    // The outer lists run frame by frame, and an empty inner list is a frame without events.
    // Several motions in one frame leave the last one: 0.55 then 0.6 gives 0.6 * 1080 = 648. After
    // the lift at 0.7 the pointer rests at 756, though no touch is left.
    const Case cases[] = {
        {"a drag",
         {{{SDL_FINGERDOWN, 70, 0.5f, 0.5f}},
          {{SDL_FINGERMOTION, 70, 0.55f, 0.5f}, {SDL_FINGERMOTION, 70, 0.6f, 0.5f}},
          {{SDL_FINGERUP, 70, 0.7f, 0.5f}},
          {}},
         {{{{1, {540, 1170}, TouchPhase::Began}}, true, 540},
          {{{1, {648, 1170}, TouchPhase::Moved}}, true, 648},
          {{{1, {756, 1170}, TouchPhase::Ended}}, false, 756},
          {{}, false, 756}}},
        {"a two-finger spread",
         {{{SDL_FINGERDOWN, 0, 0.45f, 0.5f}, {SDL_FINGERDOWN, 1, 0.55f, 0.5f}},
          {{SDL_FINGERMOTION, 0, 0.25f, 0.5f}, {SDL_FINGERMOTION, 1, 0.75f, 0.5f}},
          {{SDL_FINGERUP, 0, 0.25f, 0.5f}, {SDL_FINGERUP, 1, 0.75f, 0.5f}}},
         {{{{1, {486, 1170}, TouchPhase::Began}, {2, {594, 1170}, TouchPhase::Began}}, true, 486},
          {{{1, {270, 1170}, TouchPhase::Moved}, {2, {810, 1170}, TouchPhase::Moved}}, true, 270},
          {{{1, {270, 1170}, TouchPhase::Ended}, {2, {810, 1170}, TouchPhase::Ended}}, false, 270}}},
        {"a second finger landing during a drag",
         {{{SDL_FINGERDOWN, 5, 0.1f, 0.5f}},
          {{SDL_FINGERMOTION, 5, 0.2f, 0.5f}, {SDL_FINGERDOWN, 9, 0.9f, 0.25f}},
          {{SDL_FINGERMOTION, 5, 0.3f, 0.5f}}},
         {{{{1, {108, 1170}, TouchPhase::Began}}, true, 108},
          {{{1, {216, 1170}, TouchPhase::Moved}, {2, {972, 585}, TouchPhase::Began}}, true, 216},
          {{{1, {324, 1170}, TouchPhase::Moved}, {2, {972, 585}, TouchPhase::Stationary}}, true, 324}}},
        // The first finger lifts first; the one left becomes the primary pointer, and a
        // finger landing in the frame another lifts gets a pointer of its own.
        {"fingers lifted out of order",
         {{{SDL_FINGERDOWN, 0, 0.1f, 0.5f}, {SDL_FINGERDOWN, 1, 0.9f, 0.5f}},
          {{SDL_FINGERUP, 0, 0.1f, 0.5f}},
          {},
          {{SDL_FINGERUP, 1, 0.9f, 0.5f}, {SDL_FINGERDOWN, 0, 0.5f, 0.5f}},
          {}},
         {{{{1, {108, 1170}, TouchPhase::Began}, {2, {972, 1170}, TouchPhase::Began}}, true, 108},
          {{{1, {108, 1170}, TouchPhase::Ended}, {2, {972, 1170}, TouchPhase::Stationary}}, false, 108},
          {{{2, {972, 1170}, TouchPhase::Stationary}}, true, 972},
          {{{2, {972, 1170}, TouchPhase::Ended}, {3, {540, 1170}, TouchPhase::Began}}, false, 972},
          {{{3, {540, 1170}, TouchPhase::Stationary}}, true, 540}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the finger ids at 1 again for each case and drops fingers still held at the end
        // of the one before.
        Input::Reset();
        PlatformEvents::Reset();
        // Both lists are read with the same index below, so a mismatch has to stop here.
        ASSERT_EQ(c.frames.size(), c.seen.size());
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            for (const FingerStep& step : c.frames[f])
                PushFinger(step.type, step.finger, step.x, step.y);
            // All steps of a frame are queued before it is polled, so they reach the engine
            // together.
            Frame();
            const Seen& want = c.seen[f];
            // An ASSERT, since the loop below indexes the reported touches by the expected count.
            ASSERT_EQ(Input::touches().size(), want.touches.size());
            for (std::size_t t = 0; t < want.touches.size(); ++t) {
                const engine::Touch& got = Input::touches()[t];
                EXPECT_EQ(got.fingerId, want.touches[t].fingerId) << "touch " << t;
                // Fractions such as 0.55 are not exact in a float, so the pixel values may be off
                // by a hair.
                EXPECT_NEAR(got.position.x, want.touches[t].position.x, 0.01f) << "touch " << t;
                EXPECT_NEAR(got.position.y, want.touches[t].position.y, 0.01f) << "touch " << t;
                EXPECT_EQ(got.phase, want.touches[t].phase) << "touch " << t;
            }
            EXPECT_EQ(Input::GetPointer(), want.primaryHeld);
            EXPECT_NEAR(Input::pointerPosition().x, want.primaryX, 0.01f);
        }
    }
}

// Split-screen play tracks one finger: a second finger on the glass is not reported,
// and the first keeps the game's pointer until it lifts.
TEST_F(PlatformEventsTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    PushFinger(SDL_FINGERDOWN, 11, 0.2f, 0.5f);
    Frame();
    // The second finger is queued ahead of the first one's motion, so it has the chance to take
    // the pointer over.
    PushFinger(SDL_FINGERDOWN, 12, 0.8f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 11, 0.3f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].fingerId, 1);
    // The first finger's place, 0.3 * 1080, and not the second one's 864.
    EXPECT_NEAR(Input::pointerPosition().x, 324, 0.01f);
    PushFinger(SDL_FINGERMOTION, 12, 0.9f, 0.5f);
    Frame();
    EXPECT_NEAR(Input::pointerPosition().x, 324, 0.01f) << "the second finger moves nothing";
    // The ignored finger must not count as a new press either.
    EXPECT_FALSE(Input::GetPointerDown());
}

// SDL can send a mouse event for a touch as well, marked with SDL_TOUCH_MOUSEID. Taking both would
// give one finger two pointers. Touch ids start at 1, which leaves 0 to the mouse.
TEST_F(PlatformEventsTest, TheMouseIsPointerZeroAndTouchesPosingAsTheMouseAreDropped) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.which = SDL_TOUCH_MOUSEID;
    press.button.x = 10;
    press.button.y = 20;
    SDL_PushEvent(&press);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "a finger already reaches the game as a finger";

    // The same press again, now from a real mouse, so the device id alone decides the outcome.
    press.button.which = 0;
    SDL_PushEvent(&press);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].fingerId, 0);
    // Mouse events are in pixels already and are not scaled by the screen size, so the comparison
    // can be exact.
    EXPECT_EQ(Input::pointerPosition().x, 10);
    EXPECT_EQ(Input::pointerPosition().y, 20);
    EXPECT_TRUE(Input::GetPointerDown());
}

TEST_F(PlatformEventsTest, BackgroundAndForegroundPauseAndResumeOnceAndFlushTheStore) {
    ListenToPause();
    engine::Preferences::SetString("date_time", "10:00:00 AM");
    // Without this the check after the pause would prove nothing, as the value might have been in
    // the file all along.
    ASSERT_EQ(FileOnlyValue("date_time"), "absent") << "the value is still only in the log";

    // SDL announces one move with two events, and the listener must hear of it once.
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Frame();
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_TRUE(Application::InBackground());
    EXPECT_EQ(FileOnlyValue("date_time"), "10:00:00 AM") << "going to the background flushes the store";

    // A second report of the same move changes nothing.
    Push(SDL_APP_WILLENTERBACKGROUND);
    Frame();
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    Frame();
    // Three more foreground events and one repeated background event have added a single resume.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::InBackground());
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(PlatformEventsTest, LowMemoryFlushesAndTerminationFlushesAndEndsTheRun) {
    ListenToPause();
    int warnings = 0;
    // The handler is expected to run once per SDL_APP_LOWMEMORY, next to the flush and not in its
    // place.
    Application::SetLowMemoryHandler([&] { ++warnings; });
    engine::Preferences::SetString("hint", "3");
    Push(SDL_APP_LOWMEMORY);
    Frame();
    EXPECT_EQ(FileOnlyValue("hint"), "3");
    EXPECT_EQ(warnings, 1) << "the application lets go of what it can";
    EXPECT_FALSE(Application::QuitRequested());

    // A new value, so that finding it in the file shows a second flush and not the one from the
    // low memory event.
    engine::Preferences::SetString("hint", "4");
    Push(SDL_APP_TERMINATING);
    Frame();
    EXPECT_EQ(FileOnlyValue("hint"), "4");
    // Termination sets the quit request while Poll still returns true, as Frame has just asserted.
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(pauses.empty()) << "neither is a move to the background";

    Push(SDL_QUIT);
    EXPECT_FALSE(PlatformEvents::Poll(nullptr)) << "the window closed";
}

TEST_F(PlatformEventsTest, TheBackKeyRunsTheBackActionOncePerPress) {
    int backs = 0;
    Application::SetBackHandler([&] { ++backs; });
    // Four key events share one frame: a press, its repeat, its release and a different key. Just
    // the first may run the handler.
    PushKey(SDLK_AC_BACK, false);
    PushKey(SDLK_AC_BACK, true);
    PushKey(SDLK_AC_BACK, false, SDL_KEYUP);
    PushKey(SDLK_a, false);
    Frame();
    EXPECT_EQ(backs, 1) << "held keys repeat, releases and other keys are not presses";
    PushKey(SDLK_ESCAPE, false);
    Frame();
    EXPECT_EQ(backs, 2) << "Escape is the back key of a desktop keyboard";
    EXPECT_FALSE(Application::QuitRequested());

    // Clearing the handler changes the meaning of back from an action to a request to quit.
    Application::SetBackHandler(nullptr);
    PushKey(SDLK_AC_BACK, false);
    Frame();
    EXPECT_TRUE(Application::QuitRequested()) << "with nothing to go back to, back leaves";
}

// The two numbers are the pixels kept free at the top and at the bottom. With a screen 1920 high,
// 1000 + 920 leaves no row over and is refused, while 96 and 63 pass.
TEST(AppOptionsTest, SafeAreaTakesTopAndBottomThatLeaveSomeScreen) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // A value of -1 means that the option was not given, which differs from an explicit 0.
        int top, bottom;
    };
    const Case cases[] = {
        {{"--safe-area", "96,63"}, true, 96, 63},
        {{"--safe-area", "0,0"}, true, 0, 0},
        {{}, true, -1, -1},
        {{"--screen", "1080x1920", "--safe-area", "1000,920"}, false, 0, 0},
        {{"--safe-area", "96"}, false, 0, 0},
        {{"--safe-area", "-1,5"}, false, 0, 0},
        {{"--safe-area", "a,b"}, false, 0, 0},
        {{"--safe-area"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Parse gets its words as main does, with the program's name first.
        std::vector<std::string> words{"jigsaw"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // These pointers lead into the strings of words, so they are taken after its last
        // insertion, which could have moved them.
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        engine::AppOptions options;
        std::string error;
        const bool ok = options.Parse(static_cast<int>(argv.size()), argv.data(), error);
        // Names the case by its first option value. An option without a value makes two words, so
        // words[2] is read from three on.
        SCOPED_TRACE(words.size() > 2 ? words[2] : "no option");
        EXPECT_EQ(ok, c.ok) << error;
        // When the outcome itself is wrong, the check above has already failed and the fields
        // would tell nothing more.
        if (ok && c.ok) {
            EXPECT_EQ(options.safeTop, c.top);
            EXPECT_EQ(options.safeBottom, c.bottom);
        } else if (!ok) {
            // A refusal must come with a message for the user.
            EXPECT_FALSE(error.empty());
        }
    }
}

} // namespace
