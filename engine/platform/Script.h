#pragma once
// The automation interface: input commands, one a line, run in order, from a file or
// from standard input as they come. A command runs over zero or more frames; commands
// that answer print one line on standard output. Subsystems and the game add commands,
// probes (for `wait-until KIND NAME` and `expect KIND NAME`) and fields of `state`.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// One running command. Step is called before every frame until it answers true (done);
// a command that is done at its first Step takes no frame.
class ScriptCommand {
public:
    virtual ~ScriptCommand() = default;
    virtual bool Step() = 0;
};

struct ScriptProbe {
    std::function<bool(const std::string& name)> matches;
    std::function<std::string()> describe; // what was found, for failure messages
};

class Script {
public:
    using Args = std::vector<std::string>;
    // Returns the command to run over the coming frames, or null when the command has
    // already done all it does (or called Fail with the reason).
    using Factory = std::function<std::unique_ptr<ScriptCommand>(const Args& args)>;

    static void RegisterCommand(const std::string& name, Factory factory);
    static void RegisterProbe(const std::string& kind, ScriptProbe probe);
    // A field of the `state` line; a null value leaves the field out.
    static void RegisterStateField(const std::string& name, std::function<nlohmann::json()> field);

    // The command one line asks for, as a run would make it (null for a blank line, a
    // comment, or a line that failed); for tools that check scripts, and fuzzing.
    static std::unique_ptr<ScriptCommand> Parse(const std::string& line);

    // Reads commands from `source`: a file path, or "-" for standard input.
    static bool Open(const std::string& source);
    static bool IsOpen();
    // True once every command has run (and the input has ended).
    static bool Finished();
    // Engine use, before each frame: runs commands until one needs a frame. Blocks for
    // standard input only when `blockForInput` (headless runs do not advance time while
    // waiting for the driver).
    static void Advance(bool blockForInput);

    static void Print(const std::string& line);
    // Ends the run with exit status 1 after printing `message`.
    static void Fail(const std::string& message);
    static bool Failed();
    static nlohmann::json State();
    static void Close();

    // Helpers for command factories: the whole text must be the number, and the number
    // finite and within [low, high]; on false `out` is unchanged.
    static constexpr float kMaxCoordinate = 1e6f; // screen pixels, far beyond any screen
    static bool ParseInt(const std::string& text, int& out);
    static bool ParseInt(const std::string& text, int& out, int low, int high);
    static bool ParseFloat(const std::string& text, float& out);
    static bool ParseFloat(const std::string& text, float& out, float low, float high);
};

} // namespace engine
