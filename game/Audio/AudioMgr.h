#pragma once
// The single entry point for sound effects, on a scene object that survives scene loads.
// Main thread only.

#include "Audio/AUDIO_CLIP_TYPE.h"
#include "Audio/AudioSound.h"
#include "Frame/MonoSingleton.h"

#include <memory>

class AudioMgr : public MonoSingleton<AudioMgr> {
public:
    // Created by Initialize.
    std::unique_ptr<AudioSound> sound;

    // Creates the effect player with one audio source on this object; the manager itself
    // has no per-frame work. Later calls keep the player already made.
    void Initialize();
    void PlaySound(AUDIO_CLIP_TYPE type);
    void SoundMute(bool mute);
    // 0 to 1.
    void SoundVolume(float volume);

private:
    // The player, made on first use should a call come before Initialize.
    AudioSound& Sound();
};
