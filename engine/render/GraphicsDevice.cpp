/*
 * Creates the GL context, through EGL when headless and SDL when windowed, and decides for each
 * size whether frames go straight into the window or through an offscreen target. Init makes the
 * context, publishes the device as the live one, then builds the objects that need it; Shutdown
 * undoes this in reverse and also cleans up a failed Init. Present ends each frame: it shows or
 * submits it, counts headless frames for screenDue, and drops the compile context once it is idle.
 * File-level generation numbers tell holders of GL names whether their context is still the live
 * one.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Gl.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {

GraphicsDevice* liveDevice = nullptr;
unsigned liveGeneration = 0;
// Not reset at shutdown, so a later device gets a new number and names from an earlier context do
// not pass IsLive.
unsigned lastGeneration = 0;

bool HasExtension(const char* name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions)
        return false;
    const std::size_t length = std::strlen(name);
    // Accepts whole words only. If the name is merely the start of a longer extension, the
    // character after it is neither a space nor the end, and the search goes on from the next
    // character.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

// Every context the device makes: GL ES 3.0.
constexpr EGLint kContextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                         EGL_NONE};

EGLDisplay OpenHeadlessDisplay() {
    // Mesa's surfaceless platform needs no display server at all; other EGLs (phones)
    // serve a default display that supports surfaceless contexts.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The entry point alone is not enough: the client extension string must list the platform as
    // well. If either is absent, or the display cannot be had, the default display is used.
    if (getPlatformDisplay && clientExtensions &&
        std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY)
            return display;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

GraphicsDevice::GraphicsDevice() = default;

GraphicsDevice::~GraphicsDevice() {
    Shutdown();
}

// SDL keeps these attributes for windows and contexts created later, so they must be set before
// the creating call. InitWindowed sets them again before it makes its context.
void GraphicsDevice::SetWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

GraphicsDevice* GraphicsDevice::Current() {
    return liveDevice;
}

bool GraphicsDevice::IsLive(unsigned generation) {
    // Generation 0 means no device, so names recorded without a live device do not match even
    // while liveGeneration is 0.
    return generation != 0 && generation == liveGeneration;
}

unsigned GraphicsDevice::CurrentGeneration() {
    return liveGeneration;
}

// Makes the context first and publishes the device only when that and the size check succeed. On
// failure Shutdown releases whatever was made; as liveDevice is not yet set, it skips the cached
// GL objects.
bool GraphicsDevice::Init(bool headless, int screenW, int screenH, SDL_Window* platformWindow) {
    if (liveDevice) {
        Log::Error("graphics: a device is already live");
        return false;
    }
    isHeadless = headless;
    width = screenW;
    height = screenH;
    const bool made = headless ? InitHeadless() : InitWindowed(platformWindow);
    if (!made) {
        Shutdown();
        return false;
    }
    if (width <= 0 || height <= 0) {
        Log::Error("graphics: the screen size must be positive");
        Shutdown();
        return false;
    }
    // The generation must be set before ChooseScreen and the quad batch, because framebuffers
    // record the current one when they are made and would otherwise not be deleted later.
    myGeneration = ++lastGeneration;
    liveGeneration = myGeneration;
    liveDevice = this;
    QueryLimits();
    ChooseScreen();
    quadBatch = std::make_unique<QuadBatch>();
    return true;
}

bool GraphicsDevice::InitHeadless() {
    EGLDisplay display = OpenHeadlessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Error("graphics: no EGL display");
        return false;
    }
    // Stored as soon as the display is initialized, so that Shutdown terminates it if a later step
    // fails.
    eglDisplay = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount == 0)
        config = nullptr; // EGL_KHR_no_config_context: the context renders only into FBOs
    eglConfig = config;
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kContextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::Error("graphics: cannot create a GL ES 3.0 context");
        return false;
    }
    eglContext = context;
    // No surface is bound, so there is no window back buffer and drawing needs a framebuffer
    // object.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Error("graphics: cannot make the surfaceless context current");
        return false;
    }
    return true;
}

bool GraphicsDevice::InitWindowed(SDL_Window* platformWindow) {
    sdlWindow = platformWindow;
    if (!sdlWindow) {
        Log::Error("graphics: a windowed device needs the platform's window");
        return false;
    }
    SetWindowAttributes();
    sdlContext = SDL_GL_CreateContext(sdlWindow);
    if (!sdlContext) {
        Log::Error(std::string("graphics: cannot create a GL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(sdlWindow, static_cast<SDL_GLContext>(sdlContext));
    // Swaps wait for one display refresh.
    SDL_GL_SetSwapInterval(1);
    return true;
}

void GraphicsDevice::QueryLimits() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    floatTargets = HasExtension("GL_EXT_color_buffer_float");
    if (!floatTargets)
        Log::Warning("graphics: RGBA16F render targets are not supported here");
    driverName = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", " +
                 reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Debug("graphics: " + driverName + ", max texture " + std::to_string(maxTexture));
}

void GraphicsDevice::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0 || (newWidth == width && newHeight == height))
        return;
    width = newWidth;
    height = newHeight;
    // Freeing the old target first keeps the old and new ones from being held together. Its
    // contents are lost, so the screen has to be drawn again.
    screenTarget.reset();
    ChooseScreen();
}

void GraphicsDevice::ChooseScreen() {
    int drawableWidth = 0, drawableHeight = 0;
    if (!isHeadless && sdlWindow)
        SDL_GL_GetDrawableSize(sdlWindow, &drawableWidth, &drawableHeight);
    // Headless, the drawable stays 0 x 0 and cannot equal the positive screen size, so an
    // offscreen target is used. A 720 x 1280 screen in a 360 x 640 drawable is offscreen too; at
    // equal sizes it is direct and the target is released.
    direct = drawableWidth == width && drawableHeight == height;
    if (direct)
        screenTarget.reset();
    else if (!screenTarget || screenTarget->width() != width || screenTarget->height() != height)
        screenTarget = std::make_unique<RenderTarget>(width, height);
}

unsigned GraphicsDevice::screenFramebuffer() const {
    return screenTarget ? screenTarget->framebuffer() : 0;
}

bool GraphicsDevice::ReadScreenRows(int top, int rows, std::span<std::uint8_t> pixels) const {
    if (screenTarget)
        return screenTarget->ReadRows(top, rows, pixels);
    const bool read = Framebuffer::ReadRows(0, width, height, top, rows, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return read;
}

bool GraphicsDevice::MakeCurrent(void* context) const {
    if (eglDisplay)
        return eglMakeCurrent(static_cast<EGLDisplay>(eglDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE,
                              static_cast<EGLContext>(context)) == EGL_TRUE;
    return sdlWindow && SDL_GL_MakeCurrent(sdlWindow, static_cast<SDL_GLContext>(context)) == 0;
}

// On success the compile context is current, and the caller must call EndCompile before using this
// device's GL objects again. On failure the device's own context is made current again.
bool GraphicsDevice::BeginCompile() {
    if (!compileContext) {
        if (eglDisplay) {
            EGLContext made =
                eglCreateContext(static_cast<EGLDisplay>(eglDisplay), static_cast<EGLConfig>(eglConfig),
                                 EGL_NO_CONTEXT, kContextAttributes);
            compileContext = made == EGL_NO_CONTEXT ? nullptr : made;
        } else if (sdlWindow) {
            // SDL remembers this attribute, so it is cleared to make sure the new context shares
            // nothing.
            SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
            compileContext = SDL_GL_CreateContext(sdlWindow); // current once made
        }
        if (!compileContext) {
            // A failed creation may have changed which context is current, so the device's own is
            // restored.
            EndCompile();
            return false;
        }
    }
    if (!MakeCurrent(compileContext)) {
        // The device's context is made current before the other one is destroyed.
        EndCompile();
        ReleaseCompileContext();
        return false;
    }
    // Keeps the context through this frame's Present, so several compiles in a row reuse it.
    compiledThisFrame = true;
    return true;
}

void GraphicsDevice::EndCompile() {
    MakeCurrent(eglDisplay ? eglContext : sdlContext);
}

void GraphicsDevice::ReleaseCompileContext() {
    if (!compileContext)
        return;
    if (eglDisplay)
        eglDestroyContext(static_cast<EGLDisplay>(eglDisplay), static_cast<EGLContext>(compileContext));
    else
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(compileContext));
    compileContext = nullptr;
    // What the compiler held is free now, much of it between blocks still in use.
    Memory::ReturnFreePages();
}

// Called once at the end of each frame. Headless it fences and submits the work; windowed it
// swaps, after a scaling copy if the screen is offscreen. It also switches between direct and
// offscreen drawing when the window's size has changed, which takes effect from the next frame.
void GraphicsDevice::Present() {
    // The compile context goes once a frame has compiled nothing.
    if (!compiledThisFrame)
        ReleaseCompileContext();
    compiledThisFrame = false;
    if (isHeadless || !sdlWindow) {
        ++headlessFrames;
        auto* previous = static_cast<GLsync>(lastSubmission);
        // The new fence is made and flushed before waiting on the older one. Frame 5 thus waits
        // for frame 4, and at most its own work is left pending on return; the first frame has
        // nothing to wait for.
        lastSubmission = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        if (previous) {
            glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
            glDeleteSync(previous);
        }
        return;
    }
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(sdlWindow, &drawableWidth, &drawableHeight);
    if (direct) {
        SDL_GL_SwapWindow(sdlWindow);
        // The window was resized to another size than the screen's: from the next
        // frame on, draw offscreen and scale.
        if (drawableWidth != width || drawableHeight != height)
            ChooseScreen();
        return;
    }
    // Blits from the offscreen target to the window, with linear filtering because the two sizes
    // can differ.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenTarget->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(sdlWindow);
    if (drawableWidth == width && drawableHeight == height)
        ChooseScreen(); // the window now shows the screen unscaled
}

void GraphicsDevice::SetScreenEvery(int frames) {
    // At least 1, since screenDue divides by it.
    screenEvery = std::max(1, frames);
}

bool GraphicsDevice::screenDue() const {
    // headlessFrames counts finished frames, so the one being drawn is one more. With 8, the
    // screen is due in frames 8, 16 and so on, not in the first.
    return (!isHeadless && sdlWindow) || (headlessFrames + 1) % screenEvery == 0;
}

void GraphicsDevice::Finish() const {
    glFinish();
}

// Can be called repeatedly: handles are cleared as they are released, so the destructor may follow
// a failed Init. The order matters, from GL objects to contexts to the display.
void GraphicsDevice::Shutdown() {
    // A device that never became live must not clear the state of the one that is.
    if (liveDevice == this) {
        // Cached GL objects go while their context is still current.
        shaderCache.clear();
        quadBatch.reset();
        if (lastSubmission)
            glDeleteSync(static_cast<GLsync>(lastSubmission));
        lastSubmission = nullptr;
        screenTarget.reset();
        direct = false;
        // Cleared only after the objects above are gone, because their destructors ask IsLive
        // before deleting GL names.
        liveDevice = nullptr;
        liveGeneration = 0;
    }
    // Needs the EGL display or the SDL context type to pick the right destroy call, so it comes
    // before eglDisplay is cleared.
    ReleaseCompileContext();
    if (eglDisplay) {
        auto display = static_cast<EGLDisplay>(eglDisplay);
        // A context that is still current is not destroyed until it is released, so it is detached
        // first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext)
            eglDestroyContext(display, static_cast<EGLContext>(eglContext));
        eglTerminate(display);
        eglReleaseThread();
        eglDisplay = nullptr;
        eglContext = nullptr;
    }
    if (sdlContext) {
        SDL_GL_MakeCurrent(sdlWindow, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext));
        sdlContext = nullptr;
    }
    // Only the pointer is dropped; the window belongs to the platform.
    sdlWindow = nullptr;
}

} // namespace engine
