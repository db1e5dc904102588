/*
 * Looks a sound up in the cache and loads it on a miss, storing successful loads only.
 */
#include "Audio/AudioFactory.h"

const engine::AudioClip* AudioFactory::Cilp(AUDIO_CLIP_TYPE type) {
    if (const auto found = clips.find(type); found != clips.end())
        return &found->second;
    const std::string_view path = ResourcePath(type);
    if (path.empty())
        return nullptr;
    auto clip = engine::AudioClip::Load(path);
    if (!clip)
        return nullptr;
    // Inserting into a std::map leaves the addresses of its other entries unchanged.
    return &clips.emplace(type, std::move(*clip)).first->second;
}
