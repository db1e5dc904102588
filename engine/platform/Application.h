#pragma once
// The platform: command-line options, window or headless surface, the frame loop with
// its clock, the persistent data folder, pause/resume and the device's region.

#include "engine/core/Math.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::filesystem::path data; // persistent data folder ("" = the user's data folder)
    int width = 1080, height = 2340;
    long frames = -1;   // headless: stop after this many frames (-1: no limit)
    std::string script; // file, or "-" for standard input
    std::string log;    // log file ("" = standard error)
    std::string region; // device region code ("" = from the environment)
    std::string title;  // window title
    // Options of the application itself, each taking one value: their names are set
    // before Parse ("--server"), the values found are kept under those names.
    std::vector<std::string> appOptions;
    std::map<std::string, std::string> appValues;

    // Parses argv; false (with `error` set) on a bad option.
    bool Parse(int argc, char** argv, std::string& error);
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
    static void NotifyPause(bool paused);

    // The wall clock of the device: the system clock, moved on by the time spent in the
    // background during a scripted `pause` (headless runs do not sleep through it).
    static std::chrono::system_clock::time_point Now();
    static void AdvanceWallClock(float seconds);

    // Two-letter region code of the device ("US"): the one set by the options, else from
    // the environment's locale.
    static std::string RegionCode();
    static void SetRegionCode(std::string code) { regionCode = std::move(code); }

private:
    static inline bool headless = false;
    static inline std::string regionCode;
    static inline int screenWidth = 1080, screenHeight = 2340;
    static inline std::filesystem::path dataPath;
    static inline bool quitRequested = false;
    static inline int exitStatus = 0;
    static inline bool runInBackground = false;
    static inline std::chrono::system_clock::duration wallClockOffset{};
};

} // namespace engine
