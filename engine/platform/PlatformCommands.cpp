#include "engine/platform/PlatformCommands.h"

#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/platform/Script.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <memory>

namespace engine {
namespace {

void PushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

// The system's background and foreground events around `seconds` of wall clock, each
// pair taken in by the frame after it is queued: the first frame runs in the background,
// the second back in the foreground.
class Pause : public ScriptCommand {
public:
    explicit Pause(float s) : seconds(s) {}
    bool Step() override {
        switch (step++) {
        case 0:
            PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
            PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
            return false;
        case 1:
            Application::AdvanceWallClock(seconds);
            PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
            PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
            return false;
        default:
            return true;
        }
    }

private:
    float seconds;
    int step = 0;
};

// A press and release of the back key, taken in by the next frame.
class BackKey : public ScriptCommand {
public:
    bool Step() override {
        if (pushed)
            return true;
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
            event.key.keysym.sym = SDLK_AC_BACK;
            SDL_PushEvent(&event);
        }
        pushed = true;
        return false;
    }

private:
    bool pushed = false;
};

} // namespace

void PlatformCommands::Register() {
    Script::RegisterCommand("screenshot", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        if (a.size() != 1) {
            Script::Fail("usage: screenshot FILE.png");
            return nullptr;
        }
        if (!Renderer::Screenshot(a[0]))
            Script::Fail("screenshot " + a[0] + " failed");
        return nullptr;
    });
    Script::RegisterCommand("network", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) {
            Script::Fail("usage: network off|on");
            return nullptr;
        }
        Http::SetNetworkEnabled(a[0] == "on");
        return nullptr;
    });
    Script::RegisterCommand("pause", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        float seconds = 0;
        // Up to a year in the background; "nan" and "inf" are no length of time.
        if (a.size() != 1 || !Script::ParseFloat(a[0], seconds, 0, 366 * 24 * 3600.0f)) {
            Script::Fail("usage: pause SECONDS");
            return nullptr;
        }
        return std::make_unique<Pause>(seconds);
    });
    Script::RegisterCommand("back", [](const Script::Args& a) -> std::unique_ptr<ScriptCommand> {
        if (!a.empty()) {
            Script::Fail("usage: back");
            return nullptr;
        }
        return std::make_unique<BackKey>();
    });
}

} // namespace engine
