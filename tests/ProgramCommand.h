#pragma once
// The command line that starts one of the build's programs from a test: the program
// itself, or the program under the emulator named by $JIGSAW_TEST_EMULATOR when the
// tests themselves run emulated (a cross build: the system cannot start the program).

#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<std::string> ProgramCommand(const std::string& program) {
    std::vector<std::string> command;
    if (const char* emulator = std::getenv("JIGSAW_TEST_EMULATOR"); emulator && *emulator)
        command.emplace_back(emulator);
    command.push_back(program);
    return command;
}
