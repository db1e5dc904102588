/*
 * Plays effects through a single audio source, with clips fetched from AudioFactory. The volume
 * and mute fields hold the wanted state, and the setters copy it to the source if that still
 * exists.
 */
#include "Audio/AudioSound.h"

#include "Audio/AudioFactory.h"
#include "engine/core/Log.h"

AudioSound::AudioSound(engine::Ref<engine::AudioSource> effectSource) : source(std::move(effectSource)) {
    if (auto* effects = source.get()) {
        effects->SetVolume(volume);
        effects->SetMute(mute);
    }
}

void AudioSound::PlaySound(AUDIO_CLIP_TYPE type) {
    // Checked before the clip lookup, so a muted request never reaches the factory.
    if (mute)
        return;
    const engine::AudioClip* clip = AudioFactory::Instance().Cilp(type);
    auto* effects = source.get();
    if (clip && effects) {
        effects->PlayOneShot(*clip);
        // Lets a run's log show what was heard, as it shows procedures and dialogs.
        engine::Log::Info("@sound " + clip->name());
    }
}

void AudioSound::SoundMute(bool value) {
    // Stored even when the source is gone, because PlaySound tests this field and not the source.
    mute = value;
    if (auto* effects = source.get())
        effects->SetMute(value);
}

void AudioSound::SoundVolume(float value) {
    volume = value;
    if (auto* effects = source.get())
        effects->SetVolume(value);
}
