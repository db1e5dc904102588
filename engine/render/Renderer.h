#pragma once
// Draws the frame: every active camera in increasing depth, each into its target (the
// screen or its target texture), with the quads of the renderables it sees, back to
// front, consecutive quads of equal draw state batched into one instanced draw.
// Main thread only.

#include "engine/image/Image.h"

#include <filesystem>

namespace engine {

class Camera;

struct RenderStats {
    int cameras = 0;
    int quads = 0;     // quads drawn (after culling)
    int drawCalls = 0; // instanced draws issued
};

class Renderer {
public:
    // Renders every active and enabled camera. Called by the frame loop after the late
    // updates. In a frame whose screen is not due (GraphicsDevice::screenDue) only the
    // cameras with a target texture draw, and the screen is drawn when next read.
    static void RenderFrame();
    // Renders one camera now into its target (also for a camera that is disabled, as
    // for one-off captures).
    static void Render(Camera& camera);

    // The last rendered frame of the screen, top row first (drawn now from the scene as
    // it stands when the last frame left it undrawn).
    static Image ReadScreen();
    // Writes the last rendered frame as PNG. False (logged) when there is no device or
    // the file cannot be written.
    static bool Screenshot(const std::filesystem::path& path);

    // Totals of the last RenderFrame (or of Render calls since it).
    static const RenderStats& lastStats();
    // On by default; off draws every quad on its own (to measure what batching saves).
    static void SetBatching(bool enabled);
};

} // namespace engine
