#pragma once
// The transition scene, where the picture is cut:
//
//   Root      parent of the draw pieces (at the origin)
//   Camera2   the cut camera: orthographic, at the origin, sees only the draw layer and
//             clears to transparent; disabled, so it renders only when the cut asks.
//
// The cut preview page itself is a dialog on the UI root.

class TransitionScene {
public:
    static constexpr const char* kRoot = "Root";
    static constexpr const char* kCamera = "Camera2";

    static void Build();
};
