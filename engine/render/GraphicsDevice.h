#pragma once
// The GL ES 3.0 context and the frame it draws into.
//
// Windowed, when the window's drawable is the screen's size (a phone; a desktop window
// that fits the display unscaled), cameras draw straight into the window's back buffer
// and Present() swaps: no second full-screen buffer and no full-screen copy per frame.
// Otherwise (headless, or a desktop window scaled to fit) every frame is drawn into an
// offscreen "screen" render target of the screen size, which windowed Present() scales
// into the window. Headless, the frame stays in the target, and Present() hands the frame to the
// driver and waits for the one handed over before, as a swap chain would (a driver left
// to queue frames without end keeps every frame's commands and buffers: on the software
// renderer 40 MB a second at home). A screen read (ReadScreenRows) reads whichever of the
// two the screen is; the Renderer draws the scene into the back buffer first, since a
// swapped back buffer holds nothing defined.
//
// A headless run may also draw the screen less often (`SetScreenEvery`): nobody looks
// at the frames between, and the software renderer spends most of a frame rasterizing
// the screen. Render targets of cameras with a target texture are drawn every frame,
// and a screen read in between is drawn from the scene as it stands (Renderer).
//
// GL names belong to the context that made them: textures, targets and shaders remember
// the device generation they were made in and are dropped, not deleted, when they
// outlive it (so a later device never deletes a stranger's name).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>

struct SDL_Window;

namespace engine {

class RenderTarget;
class QuadBatch;
class Shader;

class GraphicsDevice {
public:
    GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;
    ~GraphicsDevice();

    // Windowed: call before the platform creates its SDL window, so the window gets a
    // GL ES 3.0 capable pixel format.
    static void SetWindowAttributes();

    // Headless: an EGL surfaceless context (Mesa) with a `width` x `height` screen.
    // Windowed: a context on the platform's `window`; the screen is `width` x `height`
    // shown scaled into the window. Only one device may be live at a time.
    // False (logged) when no context can be made.
    bool Init(bool headless, int width, int height, SDL_Window* window = nullptr);

    // The live device, or null.
    static GraphicsDevice* Current();
    // Whether GL names made under `generation` still belong to the live context.
    static bool IsLive(unsigned generation);
    static unsigned CurrentGeneration();

    bool headless() const { return isHeadless; }
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }
    // The largest texture side the game works to: the driver's, or the lower limit set.
    int maxTextureSize() const { return textureLimit > 0 ? std::min(maxTexture, textureLimit) : maxTexture; }
    // Works to a lower texture size limit than the driver's, as a phone with that limit
    // would (headless runs and tests); 0 lifts it.
    void SetTextureSizeLimit(int texels) { textureLimit = std::max(texels, 0); }
    // RGBA16F textures can be render targets and read back as floats.
    bool supportsFloatTargets() const { return floatTargets; }
    SDL_Window* window() const { return sdlWindow; }

    // The framebuffer cameras without a target texture draw into: 0 (the window's back
    // buffer) when frames go straight into the window, else the offscreen screen's.
    unsigned screenFramebuffer() const;
    bool drawsIntoWindow() const { return direct; }
    // A band of the screen's rows, top row first, as Framebuffer::ReadRows.
    bool ReadScreenRows(int top, int rows, std::span<std::uint8_t> pixels) const;
    // Recreates the screen at a new size.
    void Resize(int newWidth, int newHeight);
    // Windowed: shows the frame. Headless: submits the frame and waits for the previous
    // submission; the frame stays readable.
    void Present();
    // Headless: the screen is drawn in every `frames`-th frame only (1, the default: in
    // every frame, as on a phone). Windowed runs draw every frame.
    void SetScreenEvery(int frames);
    // Whether the frame now being drawn draws the screen.
    bool screenDue() const;
    // Frames between drawn screens in headless runs of the application.
    static constexpr int kHeadlessScreenEvery = 8;
    // Waits until every command so far has been drawn (measurements).
    void Finish() const;

    // Engine use: the instanced quad drawer and the compiled shaders by name.
    QuadBatch& quads() { return *quadBatch; }
    using ShaderCache = std::map<std::string, std::shared_ptr<Shader>, std::less<>>;
    ShaderCache& shaders() { return shaderCache; }
    // A folder where linked programs are kept as the driver's binaries and loaded from
    // on later runs, instead of compiling their sources again; empty (the default): none.
    void SetProgramFolder(std::filesystem::path folder) { programFolder = std::move(folder); }
    const std::filesystem::path& programs() const { return programFolder; }
    // The driver's name and version, which its program binaries depend on.
    const std::string& driver() const { return driverName; }

    // The first compile in a context makes some drivers build compiler state that stays
    // as long as the context does (the software renderer: 6 MiB, a first launch's whole
    // difference from later ones). Programs kept as binaries are therefore compiled in a
    // context of their own, which shares nothing, is current only while they compile and
    // is destroyed at the end of the first frame that compiled nothing; the program is
    // then loaded from its binary here. BeginCompile makes that context current (made
    // when needed) and is false when none can be made (this context stays current);
    // EndCompile makes this context current again.
    bool BeginCompile();
    void EndCompile();
    bool hasCompileContext() const { return compileContext != nullptr; }

private:
    bool InitHeadless();
    bool InitWindowed(SDL_Window* window);
    void QueryLimits();
    void Shutdown();
    void ReleaseCompileContext();
    // Makes `context` (EGL or SDL, as the device's own) current; false when it cannot be.
    bool MakeCurrent(void* context) const;
    // Windowed: draws straight into the window when its drawable is the screen's size,
    // else through the offscreen screen.
    void ChooseScreen();

    bool isHeadless = true;
    bool direct = false; // windowed, drawing straight into the window
    int width = 0;
    int height = 0;
    int maxTexture = 0;
    int textureLimit = 0;
    bool floatTargets = false;
    SDL_Window* sdlWindow = nullptr; // the platform's window
    void* eglDisplay = nullptr;
    void* eglContext = nullptr;
    void* eglConfig = nullptr;
    void* compileContext = nullptr; // EGL or SDL, as the device's own
    bool compiledThisFrame = false;
    void* sdlContext = nullptr;
    unsigned myGeneration = 0;
    std::unique_ptr<RenderTarget> screenTarget;
    std::unique_ptr<QuadBatch> quadBatch;
    void* lastSubmission = nullptr; // headless: the GL fence of the last submission
    long headlessFrames = 0;        // headless: frames presented
    int screenEvery = 1;
    ShaderCache shaderCache;
    std::filesystem::path programFolder;
    std::string driverName;
};

} // namespace engine
