#pragma once
// Split-screen play with piece rotation: tap to rotate as in full-screen play.

#include "Board/GSOnSplit.h"

class GSOnSplitRotation : public GSOnSplit {
public:
    explicit GSOnSplitRotation(std::shared_ptr<Context> shared) : GSOnSplit(std::move(shared)) {}

    float RotateDistanceLimit = 10;

    void RotationCell() override { RotateOnTap(RotateDistanceLimit); }
};
