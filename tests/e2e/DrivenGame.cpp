/*
 * Starts the game as a child process with a pipe to its standard input and another from its
 * standard output, and talks to it line by line. Send writes script commands, ReadLine cuts the
 * output into lines through the `pending` buffer, and State joins the two to fetch a JSON
 * snapshot. A run ends with Finish, which closes the script, drains the output and collects status
 * and log, or by force with Kill or the destructor. Finish and Kill set `child` to -1 once it is
 * reaped, so its process id is not signalled again.
 */
#include "e2e/DrivenGame.h"

#include "ProgramCommand.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

DrivenGame::DrivenGame(const std::filesystem::path& data, const std::vector<std::string>& args)
    : logFile(data.parent_path() / (data.filename().string() + ".log")) {
    std::vector<std::string> argv = ProgramCommand(JIGSAW_EXE);
    argv.insert(argv.end(), {"--headless", "--data", data.string(), "--log", logFile.string()});
    const std::vector<std::string> options = WithRunSettings(args);
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("--script");
    argv.push_back("-");
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0)
        return;
    child = fork();
    if (child == 0) {
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        // If the child kept this write end, it would never see the end of its script after Finish
        // closes the test's copy.
        close(toGame[1]);
        close(fromGame[0]);
        unsetenv("DISPLAY");
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, and Finish reports the 127.
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    input = toGame[1];
    output = fromGame[0];
    signal(SIGPIPE, SIG_IGN); // a game that has ended must not end the test with it
}

DrivenGame::~DrivenGame() {
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (input >= 0)
        close(input);
    if (output >= 0)
        close(output);
}

void DrivenGame::Send(const std::string& command) {
    const std::string line = command + "\n";
    for (std::size_t sent = 0; input >= 0 && sent < line.size();) {
        const ssize_t n = write(input, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> DrivenGame::ReadLine(int timeoutSeconds) {
    // One deadline covers the whole call, so output that trickles in without a newline does not
    // extend it.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(ProgramSeconds(timeoutSeconds));
    for (;;) {
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            printed += line + "\n";
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (output < 0 || left.count() <= 0)
            return std::nullopt;
        pollfd ready{output, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(output, buffer, sizeof buffer);
        // An unfinished last line stays in `pending`, and Finish adds it to the output.
        if (n <= 0)
            return std::nullopt;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> DrivenGame::State(int timeoutSeconds) {
    Send("state");
    // Answers of earlier commands (failure messages) come first; the state line is JSON.
    while (auto line = ReadLine(timeoutSeconds))
        if (!line->empty() && line->front() == '{')
            return line;
    return std::nullopt;
}

bool DrivenGame::Kill() {
    if (child <= 0)
        return false;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    child = -1;
    // A game that had already ended by itself is reaped with its own status and gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

GameRun DrivenGame::Finish(int timeoutSeconds, bool closeInput) {
    if (closeInput && input >= 0) {
        close(input);
        input = -1;
    }
    // Output is drained before waiting for the exit, because a game blocked on a full pipe could
    // not end.
    while (ReadLine(timeoutSeconds)) {
    }
    GameRun run;
    int status = 0;
    if (child > 0) {
        for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited += 50) {
            if (waited > ProgramSeconds(timeoutSeconds) * 1000) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            usleep(50 * 1000);
        }
        child = -1;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = printed + pending;
    std::ifstream in(logFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    return run;
}
