/*
 * Applies an emitter's mute flag and volume to a one-shot, then hands it to the shared audio
 * device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMixerMaxVolume = 128.0f; // the mixer's full volume

} // namespace

void AudioSource::SetVolume(float value) {
    sourceVolume = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

bool AudioSource::PlayOneShot(const AudioClip& clip) const {
    if (muted)
        return false;
    // Rounding turns volumes below 1/256 into 0, which the device refuses: 0.003 * 128 = 0.384
    // gives 0.
    const int mixerVolume = static_cast<int>(std::lround(sourceVolume * kMixerMaxVolume));
    return AudioDevice::PlayOneShot(clip, mixerVolume);
}

} // namespace engine
