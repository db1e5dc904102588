#pragma once
// Runs the game executable as a player's device would, headless, and collects what it
// printed and logged.

#include <filesystem>
#include <string>
#include <vector>

struct GameRun {
    int status = -1;
    std::string output; // standard output: the script's answers
    std::string log;    // the --log file
};

// Runs `jigsaw --headless --data DATA --log LOG args...` with `script` on standard
// input (when not empty, `--script -` is added). Kills it after `timeoutSeconds`.
// Runs play without ads (no network ever fills) unless `args` name an `--ads` file, and on
// the runs' screen unless they name a `--screen` (WithRunSettings).
GameRun RunGame(const std::filesystem::path& data, const std::vector<std::string>& args,
                const std::string& script = {}, int timeoutSeconds = 120);

// The runs play on a screen half a phone's 1080 x 2340 each way: the UI lays out as on
// the phone, at half the scale, and the software renderer fills a quarter of the pixels.
// A run that names its own `--screen` plays on that one.
inline constexpr int kRunScreenWidth = 540;
inline constexpr int kRunScreenHeight = 1170;
// A length or position in a phone's 1080 x 2340 pixels (the UI's units), on the run's screen.
constexpr int Px(float phonePixels) {
    return static_cast<int>(phonePixels * kRunScreenWidth / 1080.0f);
}
// "X Y" on the run's screen of the phone's pixel (x, y), for tap and drag commands.
std::string At(float x, float y);

// `args` with the run's defaults added: the no-ads settings when they name no `--ads`
// file, the run's screen when they name no `--screen`.
std::vector<std::string> WithRunSettings(std::vector<std::string> args);

// A fresh empty folder under the temporary directory.
std::filesystem::path FreshFolder(const std::string& name);

// The lines of `text` that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix);
