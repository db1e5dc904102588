#pragma once
// The board's raised layer: a second board camera, a child of the board camera, drawn
// after the page (and so after the tray), that sees only the raised layer. A group that
// is lifted (held, handed over from the tray, settling or flying as a hint) lies on that
// layer, so what the player holds is drawn over the tray instead of under it, and goes
// back to the board's layer once it lies flat. The camera takes the board camera's zoom
// and viewport every frame; its position and turn come with the parent.

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

class RaisedCamera : public engine::Component {
public:
    static constexpr int kLayer = 10;
    // The board's own layer, where groups lie when they are not lifted.
    static constexpr int kBoardLayer = 0;
    // Over the page's camera (100).
    static constexpr float kDepth = 200;
    static constexpr const char* kName = "Raised Camera";

    // Makes the raised camera under `board`, which stops drawing the raised layer.
    static void AddTo(engine::Camera& board);
    // Puts the object and everything under it on the raised layer or back on the board's.
    static void Raise(engine::SceneObject& object, bool raised);

    void OnFirstRun() override { Follow(); }
    void OnLateUpdate() override { Follow(); }

private:
    void Follow();
};
