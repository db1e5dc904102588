/*
 * Forwards every sound call to one AudioSound. Each call goes through Sound(), which runs
 * Initialize first, so callers need no set-up order.
 */
#include "Audio/AudioMgr.h"

#include "engine/scene/SceneObject.h"

void AudioMgr::Initialize() {
    if (sound)
        return;
    auto& source = sceneObject().AddComponent<engine::AudioSource>();
    sound = std::make_unique<AudioSound>(source.ref<engine::AudioSource>());
    SetEnabled(false);
}

void AudioMgr::PlaySound(AUDIO_CLIP_TYPE type) {
    Sound().PlaySound(type);
}

void AudioMgr::SoundMute(bool mute) {
    Sound().SoundMute(mute);
}

void AudioMgr::SoundVolume(float volume) {
    Sound().SoundVolume(volume);
}

AudioSound& AudioMgr::Sound() {
    Initialize();
    return *sound;
}
