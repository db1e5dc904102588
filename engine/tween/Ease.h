#pragma once
// Easing curves of tweens: how the progress 0..1 of the time maps to the progress of
// the value (Back overshoots a little before settling).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

} // namespace engine
