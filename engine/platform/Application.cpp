/*
 * Carries a run from start to exit: Run calls Init, then the caller's boot function, Loop and
 * Shutdown. Init opens the platform services and hooks input, network polling and drawing into the
 * engine's frame phases, so Loop only has to advance the script, poll events and run frames.
 * Lifecycle calls reach the game through the pause listeners and the back and low-memory handlers.
 * Ending goes through the quit flag, which Loop checks between its steps, or through a termination
 * signal.
 */
#include "engine/platform/Application.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/AppName.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerQueue.h"
#include "engine/net/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformCommands.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Script.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace engine {
namespace {

// A function-local static is built on first use, so a listener can be added even during static
// initialization of another source file.
std::map<int, std::function<void(bool)>>& pauseListeners() {
    static std::map<int, std::function<void(bool)>> listeners;
    return listeners;
}
// Ids only count up and are not reused after a removal, so an old id cannot remove a newer
// listener.
int nextListenerId = 1;

std::function<void()>& backHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& lowMemoryHandler() {
    static std::function<void()> handler;
    return handler;
}

// What a run owns between Init and Shutdown.
struct RunState {
    // Declared before the device so that, if both are still set at destruction, the device goes
    // first.
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
};
RunState& run() {
    static RunState state;
    return state;
}

// The system's folder for the application's own files (created when missing), or empty.
std::filesystem::path SystemDataPath() {
    // SDL allocates the returned path, so it is copied and then released with SDL_free.
    char* path = SDL_GetPrefPath(nullptr, AppName::Get().c_str());
    if (!path) {
        Log::Error(std::string("no data folder from the system: ") + SDL_GetError());
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

} // namespace

void Application::Quit(int status) {
    // The first request sets the status, and later ones change it only with a non-zero value:
    // Quit(3) followed by Quit(0) still exits with 3.
    if (!quitRequested || status != 0)
        exitStatus = status;
    quitRequested = true;
}

int Application::AddPauseListener(std::function<void(bool)> listener) {
    pauseListeners()[nextListenerId] = std::move(listener);
    return nextListenerId++;
}

void Application::RemovePauseListener(int id) {
    pauseListeners().erase(id);
}

void Application::NotifyPause(bool paused) {
    auto listeners = pauseListeners(); // a listener may remove itself
    for (auto& [id, listener] : listeners)
        if (listener)
            listener(paused);
}

void Application::EnterBackground() {
    if (inBackground)
        return;
    // Set before the listeners run, so a nested call to EnterBackground returns at once and does
    // not notify twice.
    inBackground = true;
    Log::Debug("application: to the background");
    Preferences::Flush();
    NotifyPause(true);
}

void Application::EnterForeground() {
    if (!inBackground)
        return;
    inBackground = false;
    Log::Debug("application: back to the foreground");
    NotifyPause(false);
}

void Application::LowMemory() {
    Log::Warning("application: the system is low on memory");
    Preferences::Flush();
    if (lowMemoryHandler())
        lowMemoryHandler()();
}

void Application::Terminate() {
    Log::Debug("application: terminating");
    Preferences::Flush();
    // Status 0 does not hide a failure status that was requested earlier.
    Quit(0);
}

void Application::Reset() {
    // Pause listeners, the wall-clock offset and the region code are not touched here.
    quitRequested = terminated = inBackground = false;
    exitStatus = 0;
    SetSafeArea({});
    backHandler() = nullptr;
    lowMemoryHandler() = nullptr;
}

void Application::SetBackHandler(std::function<void()> handler) {
    backHandler() = std::move(handler);
}

void Application::SetLowMemoryHandler(std::function<void()> handler) {
    lowMemoryHandler() = std::move(handler);
}

void Application::Back() {
    if (backHandler())
        backHandler()();
    else
        Quit(0);
}

std::chrono::system_clock::time_point Application::Now() {
    return std::chrono::system_clock::now() + wallClockOffset;
}

void Application::AdvanceWallClock(float seconds) {
    // Going through double seconds keeps fractions: 1.5 moves the clock on by one and a half
    // seconds.
    wallClockOffset += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

std::string Application::RegionCode() {
    if (!regionCode.empty())
        return regionCode;
    // The application's own variable is tried first, then the locale variables in the order below;
    // an unset or empty one is skipped.
    const auto own = AppName::EnvironmentPrefix() + "REGION";
    for (const std::string& name :
         {own, std::string("LC_ALL"), std::string("LC_MESSAGES"), std::string("LANG")}) {
        const char* value = std::getenv(name.c_str());
        if (!value || !*value)
            continue;
        std::string text = value;
        // Only the application's own variable may hold a bare code. A locale such as "en" or "C"
        // has no underscore, so the search goes on to the next name.
        if (name == own && text.size() == 2)
            return text;
        // "en_US.UTF-8" -> "US"
        const auto underscore = text.find('_');
        // Requires two characters after the underscore: in "en_US" it is at index 2 and 2 + 3
        // equals the length 5, which passes, while "en_U" does not.
        if (underscore != std::string::npos && underscore + 3 <= text.size())
            return text.substr(underscore + 1, 2);
    }
    return "US";
}

bool Application::Init(const AppOptions& options) {
    Log::Init(options.log);
    headless = options.headless;
    screenWidth = options.width;
    screenHeight = options.height;
    // Must come before the safe area is set from the options, because Reset zeroes it.
    Reset();
    if (options.safeTop >= 0)
        SetSafeArea({options.safeTop, options.safeBottom});
    // SDL reads these when it starts its drivers, so they are set before SDL_Init; the 1 replaces
    // values already in the environment.
    if (headless) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // One pointer per finger and one for the mouse, never one posing as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The back key reaches the game instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A termination signal ends the run after the current frame, windowed or headless.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    TerminationSignals::Block();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (headless ? 0u : SDL_INIT_VIDEO)) != 0) {
        Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
        return false;
    }

    // When the options name no folder and the system gives none, the path stays empty, and both
    // the preferences store and the program folder are skipped.
    dataPath = options.data.empty() ? SystemDataPath() : options.data;
    if (!dataPath.empty()) {
        std::error_code ec;
        // Paths made from it reach other libraries as file addresses: a relative folder
        // would lose its first name there.
        if (dataPath.is_relative())
            dataPath = std::filesystem::absolute(dataPath, ec);
        std::filesystem::create_directories(dataPath, ec);
        if (ec)
            Log::Error("cannot create the data folder " + dataPath.string() + ": " + ec.message());
        Preferences::Open(dataPath);
    }
    regionCode = options.region;

    auto& state = run();
#ifdef __ANDROID__
    // On a phone the screen is the whole display, whatever the options say.
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        screenWidth = mode.w;
        screenHeight = mode.h;
    }
#endif
    if (!headless) {
        state.window = std::make_unique<Window>(options.title, screenWidth, screenHeight);
        if (!state.window->IsOpen()) {
            Log::Error(std::string("cannot open a window: ") + SDL_GetError());
            // Run does not call Shutdown after a failed Init, so what was opened so far is undone
            // here.
            state.window.reset();
            Preferences::Close();
            SDL_Quit();
            return false;
        }
    }
    state.device = std::make_unique<GraphicsDevice>();
    if (!state.device->Init(headless, screenWidth, screenHeight,
                            state.window ? state.window->handle() : nullptr)) {
        Log::Error("no graphics: running without drawing");
        // A null device marks a run without drawing: no render hook is added and Loop skips
        // Present.
        state.device.reset();
    } else {
        if (headless && !options.everyFrame)
            state.device->SetScreenEvery(GraphicsDevice::kHeadlessScreenEvery);
        if (!dataPath.empty())
            state.device->SetProgramFolder(dataPath / "programs");
    }

    AudioDevice::Open();

    Input::Reset();
    PlatformEvents::Reset();
    // Input is updated before the requests are polled, so completion callbacks already see this
    // frame's pointers. Headless frames do not sleep in Loop; here they pass one frame's length in
    // whole milliseconds to Poll and WaitIdle, for example 1000 / 60 = 16. A windowed run passes 0
    // to Poll and skips WaitIdle.
    Engine::AddHook(FramePhase::Input, [] {
        Input::BeginFrame();
        Http::Poll(Application::IsHeadless() ? 1000 / Time::targetFrameRate() : 0);
        if (Application::IsHeadless())
            WorkerQueue::WaitIdle(1000 / Time::targetFrameRate());
    });
    if (state.device)
        Engine::AddHook(FramePhase::Render, [] { Renderer::RenderFrame(); });
    PlatformCommands::Register();
    if (!options.script.empty())
        Script::Open(options.script);
    return true;
}

void Application::Loop(const AppOptions& options) {
    auto& state = run();
    long frames = 0;
    double last = Time::realtimeSinceStartup();
    while (!quitRequested) {
        if (Script::IsOpen()) {
            // The script may ask to quit, so the flag is tested again before a frame is run. A
            // finished script ends only a headless run; a window stays open.
            Script::Advance(headless);
            if (quitRequested || (headless && Script::Finished()))
                break;
        }
        if (!PlatformEvents::Poll(state.window.get()) || quitRequested)
            break;
        if (TerminationSignals::Pending()) {
            // Remembered for Shutdown, which then leaves the graphics device undestroyed.
            terminated = true;
            break;
        }
        // Headless runs keep this fixed step, so the time passed to each frame does not depend on
        // the machine's speed.
        float frameSeconds = 1.0f / static_cast<float>(Time::targetFrameRate());
        if (!headless) {
            // Cap the frame rate, then measure the real frame length.
            const double target = 1.0 / Time::targetFrameRate();
            const double elapsed = Time::realtimeSinceStartup() - last;
            // At 60 frames per second the target is about 16.7 ms; if 10 ms have passed, the delay
            // is 6 ms, as the cast drops the fraction.
            if (elapsed < target)
                SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
            const double now = Time::realtimeSinceStartup();
            // A long stall counts as a quarter of a second at most, so after 3 seconds the game
            // advances by 0.25. `last` takes the real time, so the rest is dropped and not caught
            // up later.
            frameSeconds = static_cast<float>(std::min(now - last, 0.25));
            last = now;
        }
        Engine::RunFrame(frameSeconds);
        if (state.device)
            state.device->Present();
        // Counted after the frame has run: a limit of 3 ends the loop after the third frame. A
        // negative limit leaves the counter alone.
        if (options.frames >= 0 && ++frames >= options.frames)
            break;
    }
}

void Application::Shutdown() {
    auto& state = run();
    Script::Close();
    // The engine is reset while audio, HTTP and preferences are still open, so whatever it tears
    // down can still reach them.
    Engine::Reset();
    AudioDevice::Close();
    Http::Shutdown();
    Preferences::Close();
    // Dropping the handlers also destroys whatever they captured, before the device and the window
    // go.
    SetBackHandler(nullptr);
    SetLowMemoryHandler(nullptr);
    if (terminated)
        // The driver's teardown can stall after a termination signal; the process is
        // ending and the system reclaims the context.
        (void)state.device.release();
    // The device was initialised with the window's handle, so it is destroyed before the window,
    // and SDL is shut down after both.
    state.device.reset();
    state.window.reset();
    SDL_Quit();
    Log::Flush();
}

int Application::Run(const AppOptions& options, const std::function<void()>& boot) {
    if (!Init(options)) {
        Log::Flush();
        return 1;
    }
    // Runs after Init, so the data path, preferences and hooks are in place when the first scene
    // starts. If it asks to quit, Loop runs no frame and Shutdown still follows.
    boot();
    Loop(options);
    Shutdown();
    return exitStatus;
}

} // namespace engine
