#pragma once
// The effect player: one audio source, a volume and a mute flag. While muted nothing is
// played and no clip is even loaded.

#include "Audio/AUDIO_CLIP_TYPE.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

class AudioSound {
public:
    explicit AudioSound(engine::Ref<engine::AudioSource> effectSource);

    float volume = 1.0f;
    bool mute = false;
    engine::Ref<engine::AudioSource> source;

    // Plays the effect once, overlapping any effect still playing.
    void PlaySound(AUDIO_CLIP_TYPE type);
    void SoundMute(bool value);
    void SoundVolume(float value);
};
