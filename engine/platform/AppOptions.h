#pragma once
// The platform's command-line options.

#include <filesystem>
#include <string>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::string server;         // catalogue server base address ("" keeps the build setting)
    std::filesystem::path data; // persistent data folder ("" = the system's folder for the app)
    int width = 1080, height = 2340;
    long frames = -1;   // headless: stop after this many frames (-1: no limit)
    std::string script; // file, or "-" for standard input
    std::string log;    // log file ("" = standard error)
    std::string title = "Jigsaw";
    std::string name = "jigsaw"; // the application's folder name under the system's data folder
    // Display cut-out and gesture-bar insets in screen pixels (-1: as the device reports them).
    int safeTop = -1, safeBottom = -1;

    // Parses argv; false (with `error` set) on a bad option.
    bool Parse(int argc, char** argv, std::string& error);
};

} // namespace engine
