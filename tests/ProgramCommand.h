#pragma once
// Starting the build's programs from a test. When the tests themselves run emulated (a
// cross build), $JIGSAW_TEST_EMULATOR names the emulator the programs run under, and
// $JIGSAW_TEST_TIME_SCALE how many times longer than natively a run may take.

#include <cstdlib>
#include <string>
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
