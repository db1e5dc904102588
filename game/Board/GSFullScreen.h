#pragma once
// Full-screen play: the whole board at once, with a one-finger camera pan and a
// two-finger zoom, both kept inside the view seen when play started.
//
// The board follows the fingers: a pan keeps the board point under the finger under it
// (one screen pixel per pixel at every zoom); spreading two fingers zooms in and pinching
// them zooms out, by the ratio of their distances, about their midpoint, whose board
// point stays under it. The mouse wheel zooms about the mouse. The board area never
// passes under the tray or the banner below it: its lower edge stays above them, unless
// it is zoomed taller than the strip between the tray and the top bar, when its upper edge
// stays no lower than the strip's top.

#include "Board/GSOnPlaying.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class GSFullScreen : public GSOnPlaying {
public:
    // The strip between the tray at the bottom and the top bar, as viewport heights.
    static constexpr float kBottomViewport = 0.209f;
    static constexpr float kTopViewport = 0.902f;
    // The view's size per wheel step away from the user (towards: its inverse).
    static constexpr float kWheelStep = 0.9f;

    explicit GSFullScreen(std::shared_ptr<Context> shared);

    // The camera's size and the two fingers' positions when the two-finger gesture began
    // (or when a finger last came down), and the board point under their midpoint then.
    float doubleFinger = 0;
    engine::Vec2 firstFinger;
    engine::Vec2 secondFinger;
    engine::Vec3 pinchAnchor;
    // The board point under the finger when the pan began.
    engine::Vec3 panAnchor;
    float initOrthographicSize = 2000;
    float minOrthographicSize = 2000;

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;
    void MouseDown() override;
    void MouseDrag() override;
    void MouseUp() override;

private:
    void Zoom();
    void Pan();
    void Wheel();
    // Sets the view's size (within its limits) and moves the camera so that the board
    // point `world` lies under the screen point, within the movement limits.
    void SetView(float size, engine::Vec3 world, engine::Vec2 screen);
    // The highest camera position at view size `size` that keeps the board area clear of
    // the tray and the banner (see above).
    float CameraCeiling(float size) const;
    engine::Ref<engine::SceneObject> boardArea;
};
