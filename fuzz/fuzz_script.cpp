// Script lines as a test driver or a person types them: each line makes its command or
// fails with a message, and a command runs to its end within its frame count.
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Script.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        auto command = engine::Script::Parse(line);
        // Bounded so that "wait 1000000" does not hold the fuzzer up.
        for (int step = 0; command && step < 256 && !command->Step(); ++step)
            engine::Input::BeginFrame();
    }
    engine::Input::Reset();
    return 0;
}
