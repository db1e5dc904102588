#pragma once
// The game scene: the board camera and the board's objects.
//
//   Main Camera   orthographic board camera at z = 0, looking along +z
//     Raised Camera  draws lifted groups after the page (RaisedCamera)
//   Root
//     Backdrop      tiled pattern far behind everything (takes presses: camera pan)
//     Background    the board's area
//     Illustration  the whole picture, shown on request
//     Cells         the groups (at the origin, unit scale)
//     CellsEdges    the outline pieces of split-screen play
//
// The board set-up sizes them for the picture; smaller z is drawn in front, so the
// pieces (z -1 and below) lie over all three quads.

#include "Board/BoardScene.h"

class GameScene {
public:
    static constexpr const char* kCamera = BoardScene::kCamera;
    static constexpr float kBackdropDepth = 3;
    static constexpr float kBackgroundDepth = 2;
    static constexpr float kIllustrationDepth = 1;

    static void Build();
};
