#pragma once
// The platform's command-line options.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::filesystem::path data; // persistent data folder ("" = the system's folder for the app)
    int width = 1080, height = 2340;
    long frames = -1; // headless: stop after this many frames (-1: no limit)
    // Headless: draw the screen and hand it to the driver in every frame, as a phone does
    // (otherwise in every GraphicsDevice::kHeadlessScreenEvery-th frame and when read).
    bool everyFrame = false;
    std::string script; // file, or "-" for standard input
    std::string log;    // log file ("" = standard error)
    std::string region; // device region code ("" = from the environment)
    std::string title;  // window title
    // Display cut-out and gesture-bar insets in screen pixels (-1: as the device reports them).
    int safeTop = -1, safeBottom = -1;
    // Options of the application itself, each taking one value: their names are set
    // before Parse ("--server"), the values found are kept under those names.
    std::vector<std::string> appOptions;
    std::map<std::string, std::string> appValues;

    // Parses argv; false (with `error` set) on a bad option.
    bool Parse(int argc, char** argv, std::string& error);
};

} // namespace engine
