#pragma once
// The game clock. Windowed, a frame lasts the real time since the previous one (capped by
// the target frame rate); headless, every frame lasts exactly 1 / target frame rate and
// nothing sleeps, so runs are fast and repeatable.

namespace engine {

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    static float deltaTime() { return delta; }
    static double time() { return now; }
    static long frameCount() { return frames; }
    static int targetFrameRate() { return targetRate; }
    static void SetTargetFrameRate(int rate) { targetRate = rate > 0 ? rate : 30; }
    // Seconds of real time since the process started.
    static double realtimeSinceStartup();

    // Engine use: starts the next frame with the given length.
    static void BeginFrame(float frameSeconds) {
        delta = frameSeconds;
        now += frameSeconds;
        ++frames;
    }
    static void Reset() {
        delta = 0;
        now = 0;
        frames = 0;
        targetRate = 30;
    }

private:
    static inline float delta = 0;
    static inline double now = 0;
    static inline long frames = 0;
    static inline int targetRate = 30;
};

} // namespace engine
