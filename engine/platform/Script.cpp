/*
 * Runs a text script against the engine, a frame at a time. Open fills a queue of lines, at once
 * from a file or through a reader thread from standard input. Advance takes lines from that queue,
 * has the factory registered under the first word build a command, and steps it until it asks for
 * a frame. Commands, probes and state fields live in one ScriptState, of which only the line queue
 * is shared with the reader thread and locked. Fail marks the run as failed and asks the
 * application to quit, which also stops Advance from taking more lines.
 */
#include "engine/platform/Script.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace engine {
namespace {

// The mutex guards `lines` and `ended`. `ended` means that no line will be added; lines already
// queued are still to be run.
struct LineSource {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::string> lines;
    bool ended = false;
    std::thread reader;
};

struct ScriptState {
    std::map<std::string, Script::Factory> commands;
    std::map<std::string, ScriptProbe> probes;
    // A vector keeps the order of registration, which is the order State calls the fields in;
    // RegisterStateField keeps the names unique.
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> fields;
    std::unique_ptr<LineSource> source;
    // The command in progress, kept from one Advance to the next while it needs frames; null
    // between commands.
    std::unique_ptr<ScriptCommand> running;
    bool failed = false;
    bool open = false;
};

ScriptState& state() {
    static ScriptState s;
    return s;
}

// Splits at any run of white space. There is no quoting, so an argument cannot hold a space; a
// blank line gives no words.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// ---- built-in commands ---------------------------------------------------------------

class Done : public ScriptCommand {
public:
    bool Step() override { return true; }
};

class WaitFrames : public ScriptCommand {
public:
    explicit WaitFrames(int frames) : remaining(frames) {}
    // With 2 frames, Step sees 2 and then 1 and takes a frame each time, then sees 0 and is done.
    // With 0 it takes no frame.
    bool Step() override { return remaining-- <= 0; }

private:
    int remaining;
};

class WaitUntilProbe : public ScriptCommand {
public:
    WaitUntilProbe(ScriptProbe p, std::string kind, std::string name, int maxFrames)
        : probe(std::move(p)), probeKind(std::move(kind)), wanted(std::move(name)), limit(maxFrames) {}
    bool Step() override {
        // The probe is asked before the limit is checked, so a match on the very last try still
        // counts.
        if (probe.matches(wanted))
            return true;
        // With a limit of 2, the first two misses each take a frame and the third fails. A limit
        // of 0 allows a single look.
        if (waited++ >= limit) {
            Script::Fail("wait-until " + probeKind + " " + wanted + " timed out after " +
                         std::to_string(limit) + " frames; found " + probe.describe());
            return true;
        }
        return false;
    }

private:
    ScriptProbe probe;
    std::string probeKind, wanted;
    int limit, waited = 0;
};

// Presses, moves over a number of frames, releases: one pointer per path.
class PointerPath : public ScriptCommand {
public:
    struct Path {
        int finger;
        Vec2 from, to;
    };
    PointerPath(std::vector<Path> p, int moveFrames, bool press, bool release)
        : paths(std::move(p)), frames(moveFrames), pressFirst(press), releaseLast(release) {}
    bool Step() override {
        // The press, each move and the release return false separately, so each gets a frame of
        // its own and Input never receives two of them in one Step. A drag over 3 frames takes 5:
        // press, three moves, release; the sixth Step answers true.
        if (stage == 0) {
            stage = 1;
            if (pressFirst) {
                for (const auto& p : paths)
                    Input::PointerDown(p.finger, p.from);
                return false;
            }
        }
        if (stage == 1) {
            if (moved < frames) {
                ++moved;
                // `moved` is raised first, so 4 frames give t = 0.25, 0.5, 0.75 and 1, and the
                // last move lands on `to`. With 0 frames this branch is not entered, so nothing is
                // divided by zero.
                const float t = static_cast<float>(moved) / static_cast<float>(frames);
                for (const auto& p : paths)
                    Input::PointerMove(p.finger, p.from + (p.to - p.from) * t);
                return false;
            }
            // Without a release the same Step falls through to the end and answers true, taking no
            // extra frame.
            stage = 2;
            if (releaseLast) {
                for (const auto& p : paths)
                    Input::PointerUp(p.finger);
                return false;
            }
        }
        return true;
    }

private:
    std::vector<Path> paths;
    int frames;
    bool pressFirst, releaseLast;
    int stage = 0, moved = 0;
};

// Returns null so that a factory can report bad arguments and leave in one statement.
std::unique_ptr<ScriptCommand> Usage(const std::string& text) {
    Script::Fail("usage: " + text);
    return nullptr;
}

constexpr int kMaxFrames = 1000000; // about nine hours of frames

// `count` screen coordinates; with `withFrames`, a frame count follows them.
bool Floats(const Script::Args& args, std::size_t count, std::vector<float>& out, bool withFrames = false) {
    if (args.size() < count + (withFrames ? 1 : 0))
        return false;
    out.resize(count + (withFrames ? 1 : 0));
    for (std::size_t i = 0; i < count; ++i)
        if (!Script::ParseFloat(args[i], out[i], -Script::kMaxCoordinate, Script::kMaxCoordinate))
            return false;
    // The frame count is read as a float and cut to an int by the callers, so 2.7 means 2. The
    // lower bound of 1 keeps the result from becoming 0.
    return !withFrames || Script::ParseFloat(args[count], out[count], 1, kMaxFrames);
}

void RegisterBuiltins() {
    Script::RegisterCommand("wait", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        int frames = 0;
        if (a.size() != 1 || !Script::ParseInt(a[0], frames, 0, kMaxFrames))
            return Usage("wait FRAMES");
        return std::make_unique<WaitFrames>(frames);
    });
    Script::RegisterCommand("wait-until", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        // The limit used when the third argument is absent; ParseInt overwrites it only when that
        // argument is valid.
        int limit = 900;
        if (a.size() < 2 || (a.size() > 2 && !Script::ParseInt(a[2], limit, 0, kMaxFrames)))
            return Usage("wait-until KIND NAME [MAXFRAMES]");
        auto it = state().probes.find(a[0]);
        if (it == state().probes.end())
            return Usage("wait-until: unknown kind " + a[0]);
        return std::make_unique<WaitUntilProbe>(it->second, a[0], a[1], limit);
    });
    Script::RegisterCommand("expect", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        if (a.size() != 2)
            return Usage("expect KIND NAME");
        auto it = state().probes.find(a[0]);
        if (it == state().probes.end())
            return Usage("expect: unknown kind " + a[0]);
        // The probe is asked while the line is being turned into a command, so the check sees the
        // current frame and takes none itself.
        if (!it->second.matches(a[1]))
            Script::Fail("expect " + a[0] + " " + a[1] + " failed; found " + it->second.describe());
        return std::make_unique<Done>();
    });
    Script::RegisterCommand("state", [](const Script::Args&) -> std::unique_ptr<ScriptCommand> {
        Script::Print(Script::State().dump());
        return std::make_unique<Done>();
    });
    Script::RegisterCommand("quit", [](const Script::Args&) -> std::unique_ptr<ScriptCommand> {
        Application::Quit(Script::Failed() ? 1 : 0);
        return std::make_unique<Done>();
    });
    Script::RegisterCommand("tap", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        std::vector<float> v;
        if (!Floats(a, 2, v))
            return Usage("tap X Y");
        // Start and end are the same point and there are no move frames, so a tap is a press in
        // one frame and a release in the next.
        return std::make_unique<PointerPath>(std::vector<PointerPath::Path>{{0, {v[0], v[1]}, {v[0], v[1]}}},
                                             0, true, true);
    });
    Script::RegisterCommand("drag", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        std::vector<float> v;
        if (!Floats(a, 4, v, true))
            return Usage("drag X1 Y1 X2 Y2 FRAMES");
        return std::make_unique<PointerPath>(std::vector<PointerPath::Path>{{0, {v[0], v[1]}, {v[2], v[3]}}},
                                             static_cast<int>(v[4]), true, true);
    });
    Script::RegisterCommand("down", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        std::vector<float> v;
        if (!Floats(a, 2, v))
            return Usage("down X Y");
        // Pointer 0 stays pressed after this command, for later `move` and `up` lines to carry on
        // with.
        return std::make_unique<PointerPath>(std::vector<PointerPath::Path>{{0, {v[0], v[1]}, {v[0], v[1]}}},
                                             0, true, false);
    });
    Script::RegisterCommand("move", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        std::vector<float> v;
        if (!Floats(a, 2, v))
            return Usage("move X Y");
        // One move frame without press or release: t is 1 at once, so the pointer jumps straight
        // to the point.
        return std::make_unique<PointerPath>(std::vector<PointerPath::Path>{{0, {v[0], v[1]}, {v[0], v[1]}}},
                                             1, false, false);
    });
    Script::RegisterCommand("up", [](const Script::Args&) -> std::unique_ptr<ScriptCommand> {
        // The release happens here, in the factory. The one-frame wait then lets a frame pass
        // before the next line can press again.
        Input::PointerUp(0);
        return std::make_unique<WaitFrames>(1);
    });
    Script::RegisterCommand("pinch", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        std::vector<float> v;
        if (!Floats(a, 4, v, true))
            return Usage("pinch CX CY D1 D2 FRAMES");
        const Vec2 c{v[0], v[1]};
        // D1 and D2 are the distances between the two fingers, each finger standing half of it
        // from the centre. `pinch 500 400 200 100 10` moves pointer 0 from x = 400 to 450 and
        // pointer 1 from 600 to 550, both at y = 400.
        std::vector<PointerPath::Path> paths{{0, c - Vec2{v[2] / 2, 0}, c - Vec2{v[3] / 2, 0}},
                                             {1, c + Vec2{v[2] / 2, 0}, c + Vec2{v[3] / 2, 0}}};
        return std::make_unique<PointerPath>(std::move(paths), static_cast<int>(v[4]), true, true);
    });
    Script::RegisterStateField("frame", [] { return nlohmann::json(Time::frameCount()); });
}

// Null covers a blank line, a comment, a failure and a command that did its work in the factory.
// Callers that must tell a failure apart look at Failed.
std::unique_ptr<ScriptCommand> MakeCommand(const std::string& line) {
    auto words = Split(line);
    if (words.empty() || words[0][0] == '#')
        return nullptr;
    auto it = state().commands.find(words[0]);
    if (it == state().commands.end()) {
        Script::Fail("unknown command: " + words[0]);
        return nullptr;
    }
    Script::Args args(words.begin() + 1, words.end());
    return it->second(args);
}

// Next line of input, or nullopt if none is available (yet or ever).
std::optional<std::string> NextLine(bool block) {
    auto& src = *state().source;
    std::unique_lock lock(src.mutex);
    // The test for `ended` matters as much as the one for lines: without it, a wait begun after
    // the last line would never return.
    if (block)
        src.ready.wait(lock, [&] { return !src.lines.empty() || src.ended; });
    if (src.lines.empty())
        return std::nullopt;
    auto line = std::move(src.lines.front());
    src.lines.pop_front();
    return line;
}

void EnsureBuiltins() {
    // `wait` stands for the whole set, so the built-ins are registered once. A command registered
    // before that under the name of another built-in is replaced by it.
    if (!state().commands.contains("wait"))
        RegisterBuiltins();
}

} // namespace

void Script::RegisterCommand(const std::string& name, Factory factory) {
    state().commands[name] = std::move(factory);
}
void Script::RegisterProbe(const std::string& kind, ScriptProbe probe) {
    state().probes[kind] = std::move(probe);
}
void Script::RegisterStateField(const std::string& name, std::function<nlohmann::json()> field) {
    for (auto& entry : state().fields)
        if (entry.first == name) {
            // Replacing in place keeps the field's position and avoids calling two functions for
            // one name.
            entry.second = std::move(field);
            return;
        }
    state().fields.emplace_back(name, std::move(field));
}

std::unique_ptr<ScriptCommand> Script::Parse(const std::string& line) {
    EnsureBuiltins();
    return MakeCommand(line);
}

bool Script::Open(const std::string& source) {
    auto& s = state();
    EnsureBuiltins();
    s.source = std::make_unique<LineSource>();
    s.open = true;
    if (source == "-") {
        // A reader thread so a windowed run keeps drawing while the driver thinks.
        auto* src = s.source.get();
        s.source->reader = std::thread([src] {
            for (std::string line; std::getline(std::cin, line);) {
                // The lock is held only to queue a line, not while reading, so Advance and
                // Finished are not held up by a silent input.
                std::lock_guard lock(src->mutex);
                src->lines.push_back(line);
                src->ready.notify_one();
            }
            std::lock_guard lock(src->mutex);
            src->ended = true;
            src->ready.notify_one();
        });
        s.source->reader.detach(); // std::getline cannot be interrupted; the process ends it
        return true;
    }
    std::ifstream in(source);
    if (!in) {
        Log::Error("cannot read script " + source);
        // With no lines and the input marked as ended, Finished answers true and a blocking
        // NextLine returns at once.
        s.source->ended = true;
        Fail("cannot read script " + source);
        return false;
    }
    // No lock is needed, as no reader thread exists for a file. The whole file is read now, so
    // later changes to it do not affect the run.
    for (std::string line; std::getline(in, line);)
        s.source->lines.push_back(line);
    s.source->ended = true;
    return true;
}

bool Script::IsOpen() {
    return state().open;
}

bool Script::Finished() {
    auto& s = state();
    if (!s.open)
        return true;
    // A last command may still need frames after the input has run out, so it is checked before
    // the queue.
    if (s.running)
        return false;
    std::lock_guard lock(s.source->mutex);
    return s.source->ended && s.source->lines.empty();
}

void Script::Advance(bool blockForInput) {
    auto& s = state();
    if (!s.open)
        return;
    // Once the run is to end (`quit`, a failure, a termination signal) no further line is
    // read: waiting for one would hold the run while standard input stays open.
    while (!s.failed && !Application::QuitRequested()) {
        // A command left over from the previous frame goes on before a new line is read. After
        // `wait 1` and `tap 5 5`, the first call stops in the wait; the second finishes it and
        // presses in the same call.
        if (!s.running) {
            auto line = NextLine(blockForInput);
            if (!line)
                return;
            s.running = MakeCommand(*line);
            // Nothing to step. Going back to the loop's condition ends the run here if the factory
            // failed or asked to quit.
            if (!s.running)
                continue;
        }
        if (!s.running->Step())
            return; // it needs this frame
        s.running.reset();
        std::cout.flush();
    }
}

void Script::Print(const std::string& line) {
    std::cout << line << '\n';
    // Output to a pipe is buffered, so without the flush a driver waiting for the answer might not
    // receive it.
    std::cout.flush();
}

// The message goes to standard output for the driver and to the log. This does not throw, so the
// caller still has to return by itself.
void Script::Fail(const std::string& message) {
    Print(message);
    Log::Error("script: " + message);
    state().failed = true;
    Application::Quit(1);
}

bool Script::Failed() {
    return state().failed;
}

nlohmann::json Script::State() {
    // Starting from an object makes the result {} rather than null when no field has a value.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, field] : state().fields) {
        auto value = field();
        if (!value.is_null())
            out[name] = std::move(value);
    }
    return out;
}

// A command in progress is dropped without its remaining steps. Registered commands, probes and
// fields stay, and so does the failed mark, so Failed can still be asked afterwards.
void Script::Close() {
    auto& s = state();
    s.running.reset();
    s.open = false;
}

bool Script::ParseInt(const std::string& text, int& out) {
    return ParseInt(text, out, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

bool Script::ParseInt(const std::string& text, int& out, int low, int high) {
    int value = 0;
    // from_chars accepts neither leading spaces nor a plus sign, and reports a number too large
    // for an int as an error. Comparing `ptr` with the end refuses leftovers: "12px" stops at the
    // "p".
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool Script::ParseFloat(const std::string& text, float& out) {
    // The low bound is minus the maximum because numeric_limits<float>::min() is the smallest
    // positive normal value, not the most negative one.
    return ParseFloat(text, out, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

bool Script::ParseFloat(const std::string& text, float& out, float low, float high) {
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "nan" and "inf" too; neither is a usable number here.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value) || value < low ||
        value > high)
        return false;
    out = value;
    return true;
}

} // namespace engine
