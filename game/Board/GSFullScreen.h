#pragma once
// Full-screen play: the whole board at once, with a one-finger camera pan and a
// two-finger zoom, both kept inside the view seen when play started.

#include "Board/GSOnPlaying.h"

class GSFullScreen : public GSOnPlaying {
public:
    // The strip between the tray at the bottom and the top bar, as viewport heights.
    static constexpr float kBottomViewport = 0.209f;
    static constexpr float kTopViewport = 0.902f;
    static constexpr float kZoomPerPixel = 0.01f;

    explicit GSFullScreen(std::shared_ptr<Context> shared);

    float doubleFinger = 0;
    engine::Vec2 firstFinger;
    engine::Vec2 secondFinger;
    float initOrthographicSize = 2000;
    float minOrthographicSize = 2000;

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;
    void MouseDown() override;
    void MouseDrag() override;
    void MouseUp() override;

private:
    void Zoom();
    void Pan();
};
