#pragma once
// Runs the game headless with its script on a pipe, so a test can send commands one at
// a time and read each answer before it goes on (to change the catalogue server's
// faults between two steps of the same run, say). A headless game waits for the next
// command without advancing time.

#include "e2e/GameProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class DrivenGame {
public:
    // Starts `jigsaw --headless --data DATA --log LOG --script - args...` with the runs'
    // settings (WithRunSettings: no ads, the runs' screen) where `args` name none.
    DrivenGame(const std::filesystem::path& data, const std::vector<std::string>& args);
    ~DrivenGame();
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;

    void Send(const std::string& command);
    // The next line the game prints, or nothing when it ends or stays silent that long.
    std::optional<std::string> ReadLine(int timeoutSeconds = 120);
    // Sends `state` and returns its answer (a JSON line), once every command before it
    // has run.
    std::optional<std::string> State(int timeoutSeconds = 120);
    // Closes the script (unless `closeInput` is false), waits for the game to end and
    // collects what it printed and logged. A game that has not ended by the timeout is
    // killed and reports status -1.
    GameRun Finish(int timeoutSeconds = 60, bool closeInput = true);
    // Kills the game with SIGKILL at once, as the system may; true when it was running.
    bool Kill();

private:
    pid_t child = -1;
    int input = -1;
    int output = -1;
    std::filesystem::path logFile;
    std::string pending; // read but not yet returned
    std::string printed; // every line returned so far
};
