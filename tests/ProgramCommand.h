#pragma once
// Starting the build's programs from a test. When the tests themselves run emulated (a
// cross build), $JIGSAW_TEST_EMULATOR names the emulator the programs run under, and
// $JIGSAW_TEST_TIME_SCALE how many times longer than natively a run may take.

#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// The command line that starts `program`: the program itself, or it under the emulator.
inline std::vector<std::string> ProgramCommand(const std::string& program) {
    std::vector<std::string> command;
    if (const char* emulator = std::getenv("JIGSAW_TEST_EMULATOR"); emulator && *emulator)
        command.emplace_back(emulator);
    command.push_back(program);
    return command;
}

// `seconds` of real time to wait for a program, stretched for an emulated run.
inline int ProgramSeconds(int seconds) {
    const char* scale = std::getenv("JIGSAW_TEST_TIME_SCALE");
    const int factor = scale ? std::atoi(scale) : 1;
    return seconds * (factor > 1 ? factor : 1);
}

// Starts `command` with `in` and `out` as its standard input and output and without
// $DISPLAY (the runs are headless), and returns its process id, or -1. The tests run
// catalogue servers on threads of their own: a child of fork() that allocates before it
// execs can hang on a lock one of those threads held at the fork, so the child here
// does nothing but what posix_spawn does.
inline pid_t SpawnProgram(const std::vector<std::string>& command, int in, int out) {
    std::vector<char*> argv;
    for (const auto& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            env.push_back(*entry);
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    pid_t child = -1;
    const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}
