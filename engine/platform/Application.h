#pragma once
// The platform: window or headless surface, the frame loop with its clock, the
// persistent data folder, the application's lifecycle (background and foreground, low
// memory, termination, the back key), the screen's safe area and the device's region.

#include "engine/core/Math.h"
#include "engine/platform/AppOptions.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Screen rows at the top (display cut-out, status bar) and bottom (gesture bar) that
// hold nothing the player must read or tap, in screen pixels.
struct SafeArea {
    int top = 0;
    int bottom = 0;
};

class Application {
public:
    // Runs the whole application: `boot` registers the scenes and starts the first one.
    // Returns the process exit status.
    static int Run(const AppOptions& options, const std::function<void()>& boot);

    static bool IsHeadless() { return headless; }
    static Vec2 ScreenSize() { return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}; }
    static const std::filesystem::path& persistentDataPath() { return dataPath; }
    static void SetPersistentDataPath(std::filesystem::path path) { dataPath = std::move(path); }
    // Asks the loop to end after the current frame with this exit status.
    static void Quit(int status);
    static bool QuitRequested() { return quitRequested; }

    // Keeps running (and drawing) while in the background.
    static void SetRunInBackground(bool value) { runInBackground = value; }
    static bool runsInBackground() { return runInBackground; }

    // Pause/resume notifications: `paused` true when the application goes to the
    // background. Returns an id for RemovePauseListener.
    static int AddPauseListener(std::function<void(bool paused)> listener);
    static void RemovePauseListener(int id);

    // The lifecycle, as the platform's events report it (main thread). Going to the
    // background flushes the preferences store to disk and notifies pause once; coming
    // back notifies resume once. Low memory flushes the store too (the system may end
    // the process next) and calls the low-memory handler (the game's, which lets go of
    // what it can make again); termination flushes it and ends the loop.
    static void EnterBackground();
    static void EnterForeground();
    static void LowMemory();
    static void Terminate();
    static bool InBackground() { return inBackground; }

    // The back key. The handler (the game's) acts on what is in front; with none set,
    // the back key leaves the application.
    static void SetBackHandler(std::function<void()> handler);
    static void Back();
    static void SetLowMemoryHandler(std::function<void()> handler);

    // Engine use: forgets the lifecycle of the last run (quit request, background, back
    // handler, safe area), before a run and between tests.
    static void Reset();

    // Any thread (the phone's UI thread reports it as the system lays the window out).
    static SafeArea safeArea() { return {safeTop.load(), safeBottom.load()}; }
    static void SetSafeArea(SafeArea area) {
        safeTop = area.top;
        safeBottom = area.bottom;
    }

    // The wall clock of the device: the system clock, moved on by the time spent in the
    // background during a scripted `pause` (headless runs do not sleep through it).
    static std::chrono::system_clock::time_point Now();
    static void AdvanceWallClock(float seconds);

    // Two-letter region code of the device ("US"): the one set by the options, else from
    // the environment's locale.
    static std::string RegionCode();
    static void SetRegionCode(std::string code) { regionCode = std::move(code); }

private:
    static bool Init(const AppOptions& options);
    static void Loop(const AppOptions& options);
    static void Shutdown();
    static void NotifyPause(bool paused);

    static inline bool headless = false;
    static inline std::string regionCode;
    static inline int screenWidth = 1080, screenHeight = 2340;
    static inline std::filesystem::path dataPath;
    static inline bool quitRequested = false;
    static inline bool terminated = false;
    static inline int exitStatus = 0;
    static inline bool runInBackground = false;
    static inline bool inBackground = false;
    static inline std::atomic<int> safeTop{0}, safeBottom{0};
    static inline std::chrono::system_clock::duration wallClockOffset{};
};

} // namespace engine
