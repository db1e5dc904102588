#pragma once
// Names of the game scene's objects that the board looks up; the views build the scene
// under these names.

#include "engine/core/Math.h"

class BoardScene {
public:
    static constexpr const char* kCamera = "Main Camera";
    // A band of light over the board's area (inactive until a puzzle is finished): its
    // texture's offset moves the band across.
    static constexpr const char* kRoot = "Root";
    // The board's area ("Root/Background"), an opaque quad drawn with the board shader:
    // the tablecloth in a darker shade, the picture's ghost (its main texture) over it at
    // a small share, and a frame. kBoardColor is the area's colour before it has a cloth.
    // In split-screen play the area with its outlines is baked into a texture, which its
    // child kBakedArea shows with a plain textured quad while the area's own quad is off.
    static constexpr const char* kBackground = "Root/Background";
    static constexpr engine::Color kBoardColor{0.24f, 0.26f, 0.31f, 1};
    static constexpr const char* kBoardShader = "Board";
    static constexpr engine::Color kBoardShade{0.78f, 0.78f, 0.78f, 1};
    static constexpr float kGhostShare = 0.16f;
    static constexpr const char* kClothProperty = "_Cloth";
    static constexpr const char* kGhostProperty = "_Ghost";
    static constexpr const char* kFrameProperty = "_Frame";
    // The reference picture ("Root/Illustration", shown on request): the piece picture's
    // colours through the picture shader, which takes its alpha from the tint alone.
    static constexpr const char* kPictureShader = "Picture";
    static constexpr const char* kBakedArea = "Baked"; // under kBackground
    static constexpr const char* kSweep = "Sweep";     // under kRoot
};
