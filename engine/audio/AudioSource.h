#pragma once
// A sound emitter on a scene object. Its volume and mute state apply to the one-shots
// it starts from then on; a one-shot already playing finishes as it began.

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    float volume() const { return sourceVolume; }
    // Clamped to 0..1 (NaN counts as 0).
    void SetVolume(float value);
    bool mute() const { return muted; }
    void SetMute(bool value) { muted = value; }

    // Plays `clip` once, overlapping anything still playing. Muted, or at a volume too
    // low for the mixer to sound, nothing starts. True when it started.
    bool PlayOneShot(const AudioClip& clip) const;

private:
    float sourceVolume = 1.0f;
    bool muted = false;
};

} // namespace engine
