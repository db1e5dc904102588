#pragma once
// Full-screen play with piece rotation: a tap on a loose piece (press and release
// within a few pixels) turns its group a quarter clockwise before the drop is tested.

#include "Board/GSFullScreen.h"

class GSFullScreenRotation : public GSFullScreen {
public:
    explicit GSFullScreenRotation(std::shared_ptr<Context> shared) : GSFullScreen(std::move(shared)) {}

    // Screen pixels between press and release that still make a tap.
    float RotateDistanceLimit = 10;

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;
    void RotationCell() override { RotateOnTap(RotateDistanceLimit); }
};
