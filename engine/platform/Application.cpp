#include "engine/platform/Application.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/AppName.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/Script.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace engine {
namespace {

// SIGTERM and SIGINT are blocked in every thread (threads inherit the mask) and
// collected once a frame by the main loop, so a termination never interrupts a worker
// of the graphics driver and the run ends after a whole frame.
sigset_t TerminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

bool TerminationPending() {
    const sigset_t set = TerminationSignals();
    timespec now{0, 0};
    return sigtimedwait(&set, nullptr, &now) > 0;
}

std::map<int, std::function<void(bool)>>& pauseListeners() {
    static std::map<int, std::function<void(bool)>> listeners;
    return listeners;
}
int nextListenerId = 1;

std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / AppName::Get();
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share" / AppName::Get();
    return std::filesystem::current_path() / (AppName::Get() + "-data");
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    return Script::ParseInt(text.substr(0, x), w) && Script::ParseInt(text.substr(x + 1), h) && w > 0 &&
           h > 0;
}

// The window shows the screen scaled down to fit the desktop, keeping its aspect.
SDL_Window* OpenWindow(const std::string& title, int width, int height) {
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float scale = std::min(
        {1.0f, usable.w * 0.95f / static_cast<float>(width), usable.h * 0.95f / static_cast<float>(height)});
    const int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    GraphicsDevice::SetWindowAttributes();
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
}

// Window pixels to screen pixels.
Vec2 ToScreen(SDL_Window* window, float x, float y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const Vec2 screen = Application::ScreenSize();
    return {x * screen.x / static_cast<float>(w), y * screen.y / static_cast<float>(h)};
}

// Returns false when the window was closed.
bool PollEvents(SDL_Window* window) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerDown(0, ToScreen(window, static_cast<float>(event.button.x),
                                               static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(0, ToScreen(window, static_cast<float>(event.motion.x),
                                               static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerUp(0);
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const float steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                    : event.wheel.preciseY;
                Input::Wheel(steps, ToScreen(window, static_cast<float>(x), static_cast<float>(y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 screen = Application::ScreenSize();
            const Vec2 p{event.tfinger.x * screen.x, event.tfinger.y * screen.y};
            // Fingers get ids above the mouse's 0.
            const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
            if (event.type == SDL_FINGERDOWN)
                Input::PointerDown(id, p);
            else if (event.type == SDL_FINGERMOTION)
                Input::PointerMove(id, p);
            else
                Input::PointerUp(id);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            Application::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::NotifyPause(false);
            break;
        default:
            break;
        }
    }
    return true;
}

class Pause : public ScriptCommand {
public:
    explicit Pause(float s) : seconds(s) {}
    bool Step() override {
        Application::NotifyPause(true);
        Application::AdvanceWallClock(seconds);
        Application::NotifyPause(false);
        return true;
    }

private:
    float seconds;
};

void RegisterPlatformCommands() {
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
}

} // namespace

bool AppOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--data") {
            if (!value(text))
                return false;
            data = text;
        } else if (arg == "--screen") {
            if (!value(text) || !ParseSize(text, width, height)) {
                error = "--screen takes WxH";
                return false;
            }
        } else if (arg == "--frames") {
            int n = 0;
            if (!value(text) || !Script::ParseInt(text, n) || n < 0) {
                error = "--frames takes a count";
                return false;
            }
            frames = n;
        } else if (arg == "--script") {
            if (!value(script))
                return false;
        } else if (arg == "--log") {
            if (!value(log))
                return false;
        } else if (arg == "--region") {
            if (!value(region) || region.size() != 2 ||
                !std::isupper(static_cast<unsigned char>(region[0])) ||
                !std::isupper(static_cast<unsigned char>(region[1]))) {
                error = "--region takes a two-letter code such as US";
                return false;
            }
        } else if (std::find(appOptions.begin(), appOptions.end(), arg) != appOptions.end()) {
            if (!value(appValues[arg]))
                return false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

void Application::Quit(int status) {
    if (!quitRequested || status != 0)
        exitStatus = status;
    quitRequested = true;
}

int Application::AddPauseListener(std::function<void(bool)> listener) {
    pauseListeners()[nextListenerId] = std::move(listener);
    return nextListenerId++;
}

void Application::RemovePauseListener(int id) {
    pauseListeners().erase(id);
}

void Application::NotifyPause(bool paused) {
    auto listeners = pauseListeners(); // a listener may remove itself
    for (auto& [id, listener] : listeners)
        if (listener)
            listener(paused);
}

std::chrono::system_clock::time_point Application::Now() {
    return std::chrono::system_clock::now() + wallClockOffset;
}

void Application::AdvanceWallClock(float seconds) {
    wallClockOffset += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

std::string Application::RegionCode() {
    if (!regionCode.empty())
        return regionCode;
    const auto own = AppName::EnvironmentPrefix() + "REGION";
    for (const std::string& name :
         {own, std::string("LC_ALL"), std::string("LC_MESSAGES"), std::string("LANG")}) {
        const char* value = std::getenv(name.c_str());
        if (!value || !*value)
            continue;
        std::string text = value;
        if (name == own && text.size() == 2)
            return text;
        // "en_US.UTF-8" -> "US"
        const auto underscore = text.find('_');
        if (underscore != std::string::npos && underscore + 3 <= text.size())
            return text.substr(underscore + 1, 2);
    }
    return "US";
}

int Application::Run(const AppOptions& options, const std::function<void()>& boot) {
    Log::Init(options.log);
    headless = options.headless;
    screenWidth = options.width;
    screenHeight = options.height;
    quitRequested = false;
    exitStatus = 0;
    if (headless) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A termination signal ends the run after the current frame, windowed or headless.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const sigset_t termination = TerminationSignals();
    pthread_sigmask(SIG_BLOCK, &termination, nullptr);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (headless ? 0u : SDL_INIT_VIDEO)) != 0) {
        Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
        return 1;
    }

    dataPath = options.data.empty() ? DefaultDataPath() : options.data;
    std::error_code ec;
    std::filesystem::create_directories(dataPath, ec);
    if (ec)
        Log::Error("cannot create the data folder " + dataPath.string() + ": " + ec.message());
    Preferences::Open(dataPath);
    regionCode = options.region;

    SDL_Window* window = nullptr;
    auto device = std::make_unique<GraphicsDevice>();
    if (!headless) {
        window = OpenWindow(options.title, screenWidth, screenHeight);
        if (!window) {
            Log::Error(std::string("cannot open a window: ") + SDL_GetError());
            SDL_Quit();
            return 1;
        }
    }
    if (!device->Init(headless, screenWidth, screenHeight, window)) {
        Log::Error("no graphics: running without drawing");
        device.reset();
    }

    AudioDevice::Open();

    Input::Reset();
    Engine::AddHook(FramePhase::Input, [] {
        Input::BeginFrame();
        Http::Poll(Application::IsHeadless() ? 1000 / Time::targetFrameRate() : 0);
    });
    if (device)
        Engine::AddHook(FramePhase::Render, [] { Renderer::RenderFrame(); });
    RegisterPlatformCommands();
    if (!options.script.empty())
        Script::Open(options.script);
    boot();

    long frames = 0;
    bool terminated = false;
    double last = Time::realtimeSinceStartup();
    while (!quitRequested) {
        if (Script::IsOpen()) {
            Script::Advance(headless);
            if (quitRequested || (headless && Script::Finished()))
                break;
        }
        if (window && !PollEvents(window))
            break;
        if (TerminationPending()) {
            terminated = true;
            break;
        }
        float frameSeconds = 1.0f / static_cast<float>(Time::targetFrameRate());
        if (!headless) {
            // Cap the frame rate, then measure the real frame length.
            const double target = 1.0 / Time::targetFrameRate();
            const double elapsed = Time::realtimeSinceStartup() - last;
            if (elapsed < target)
                SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
            const double now = Time::realtimeSinceStartup();
            frameSeconds = static_cast<float>(std::min(now - last, 0.25));
            last = now;
        }
        Engine::RunFrame(frameSeconds);
        if (device)
            device->Present();
        if (options.frames >= 0 && ++frames >= options.frames)
            break;
    }

    Script::Close();
    Engine::Reset();
    AudioDevice::Close();
    Http::Shutdown();
    Preferences::Close();
    if (terminated)
        // The driver's teardown can stall after a termination signal; the process is
        // ending and the system reclaims the context.
        (void)device.release();
    device.reset();
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    Log::Flush();
    return exitStatus;
}

} // namespace engine
