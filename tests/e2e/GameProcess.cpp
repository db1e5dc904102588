/*
 * Starts the program as a child process and talks to it through files rather than pipes. A run
 * writes the script to a file, forks, points the child's standard input and output at files, and
 * polls until the child ends or its time runs out. Only then are the output and log read back.
 * These files sit beside the data folder and carry its name, so runs sharing a data folder
 * overwrite each other's.
 */
#include "e2e/GameProcess.h"

#include "ProgramCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that can't be opened yields an empty string, so a run that wrote no log still
    // returns.
    text << in.rdbuf();
    return text.str();
}
} // namespace

std::filesystem::path FreshFolder(const std::string& name) {
    std::random_device random;
    auto folder = std::filesystem::temp_directory_path() /
                  ("jigsaw-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> WithRunSettings(std::vector<std::string> args) {
    // Only a separate argument exactly equal to the option counts as the caller's own choice.
    if (std::find(args.begin(), args.end(), "--ads") == args.end()) {
        args.push_back("--ads");
        args.push_back(std::string(JIGSAW_SOURCE_DIR) + "/tests/e2e/no-ads.json");
    }
    if (std::find(args.begin(), args.end(), "--screen") == args.end()) {
        args.push_back("--screen");
        args.push_back(std::to_string(kRunScreenWidth) + "x" + std::to_string(kRunScreenHeight));
    }
    return args;
}

std::string At(float x, float y) {
    // Px cuts off fractions: 301 becomes 150.
    return std::to_string(Px(x)) + " " + std::to_string(Px(y));
}

GameRun RunGame(const std::filesystem::path& data, const std::vector<std::string>& args,
                const std::string& script, int timeoutSeconds) {
    const auto logFile = data.parent_path() / (data.filename().string() + ".log");
    const auto outFile = data.parent_path() / (data.filename().string() + ".out");
    const auto inFile = data.parent_path() / (data.filename().string() + ".in");
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the fork.
    std::ofstream(inFile) << script;

    std::vector<std::string> argv = ProgramCommand(JIGSAW_EXE);
    argv.insert(argv.end(), {"--headless", "--data", data.string(), "--log", logFile.string()});
    const std::vector<std::string> options = WithRunSettings(args);
    argv.insert(argv.end(), options.begin(), options.end());
    if (!script.empty()) {
        argv.push_back("--script");
        argv.push_back("-");
    }
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(inFile.c_str(), "r", stdin);
        std::freopen(outFile.c_str(), "w", stdout);
        unsetenv("DISPLAY");
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        // Reached only if execv fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    GameRun run;
    int status = 0;
    for (int waited = 0;; waited += 50) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        // Counts the 50 ms sleeps, not clock time.
        if (waited > ProgramSeconds(timeoutSeconds) * 1000) {
            kill(child, SIGKILL);
            // Collects the killed child, whose signal then gives status -1 below.
            waitpid(child, &status, 0);
            break;
        }
        usleep(50 * 1000);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadFile(outFile);
    run.log = ReadFile(logFile);
    return run;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // rfind from position 0 tests only the line's start.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}
