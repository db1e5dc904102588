#pragma once
// A dialog panel's entrance: each time the panel is shown it grows from slightly smaller
// to its full size with a small overshoot, so a dialog arrives instead of blinking in.

#include "engine/scene/Component.h"

class UIPopIn : public engine::Component {
public:
    static constexpr float kSeconds = 0.2f;
    static constexpr float kStartScale = 0.9f;

    void OnEnabled() override;
};
