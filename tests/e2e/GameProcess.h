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
// Runs play without ads (no network ever fills) unless `args` name an `--ads` file.
GameRun RunGame(const std::filesystem::path& data, const std::vector<std::string>& args,
                const std::string& script = {}, int timeoutSeconds = 120);

// `args` with the no-ads settings added when they name no `--ads` file.
std::vector<std::string> WithAdsSettings(std::vector<std::string> args);

// A fresh empty folder under the temporary directory.
std::filesystem::path FreshFolder(const std::string& name);

// The lines of `text` that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix);
