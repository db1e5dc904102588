#pragma once
// Loads each sound on its first request and keeps it for the rest of the process.

#include "Audio/AUDIO_CLIP_TYPE.h"
#include "Frame/Singleton.h"
#include "engine/audio/AudioClip.h"

#include <map>

class AudioFactory : public Singleton<AudioFactory> {
public:
    // Filled on demand; entries are never removed, so pointers into it stay valid.
    std::map<AUDIO_CLIP_TYPE, engine::AudioClip> clips;

    // The cached clip for `type`, loading it on first request. Null for NONE and for a
    // sound that cannot be loaded (logged; a later request tries again).
    const engine::AudioClip* Cilp(AUDIO_CLIP_TYPE type);

private:
    friend class Singleton<AudioFactory>;
    AudioFactory() = default;
};
