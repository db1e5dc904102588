/*
 * Finds a sound file by resource path and decodes it into samples the clip owns, at loading if the
 * device is open and otherwise when Chunk is first asked for them with one open.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* doomed) const {
    Mix_FreeChunk(doomed);
}

AudioClip::AudioClip(std::string name, std::filesystem::path file)
    : clipName(std::move(name)), clipFile(std::move(file)) {}

AudioClip::~AudioClip() = default;

std::optional<AudioClip> AudioClip::Load(std::string_view path) {
    const auto file = Assets::Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Warning("audio: no sound resource " + std::string(path));
        return std::nullopt;
    }
    AudioClip clip(std::string(path), *file);
    if (AudioDevice::IsOpen() && !clip.Chunk())
        return std::nullopt;
    return clip;
}

Mix_Chunk* AudioClip::Chunk() const {
    // Checked before the cache, so even a decoded clip yields null while the device is closed.
    if (!AudioDevice::IsOpen())
        return nullptr;
    if (chunk)
        return chunk.get();
    // A failed decode leaves this null, so the next call tries again.
    chunk.reset(Mix_LoadWAV(clipFile.string().c_str()));
    if (!chunk)
        Log::Warning("audio: cannot decode " + clipFile.string() + ": " + SDL_GetError());
    return chunk.get();
}

} // namespace engine
