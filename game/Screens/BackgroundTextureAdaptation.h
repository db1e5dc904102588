#pragma once
// Stretches a full-screen background picture on screens narrower than 9:16: the picture
// then fills the screen's height and keeps 9:16 (wider screens leave it alone).

#include "engine/scene/Component.h"

class BackgroundTextureAdaptation : public engine::Component {
public:
    static constexpr float WIDTH_RATIO = 0.5625f;

    void OnCreated() override;
    // The background's size for a screen of w x h pixels, or nothing to change.
    static bool SizeFor(float w, float h, float& width, float& height);
};
