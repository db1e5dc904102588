#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>
#include <string_view>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kInitialMixChannels = 8;

struct DeviceState {
    bool open = false;
    std::deque<std::string> played;

    // Closing at exit keeps the mixer thread from outliving the process's statics.
    ~DeviceState();
};

void CloseDevice(DeviceState& state) {
    if (!state.open)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
}

DeviceState::~DeviceState() {
    CloseDevice(*this);
}

DeviceState& State() {
    static DeviceState state;
    return state;
}

void Record(const std::string& name) {
    auto& played = State().played;
    played.push_back(name);
    while (played.size() > AudioDevice::kMaxPlayedRecord)
        played.pop_front();
}

void WarnSilent(std::string_view what) {
    Log::Warning(std::string("audio: ") + std::string(what) + ": " + SDL_GetError() +
                 "; sound effects stay silent");
}

// The first channel not playing; when all are busy the channel count is doubled so a
// new effect never cuts one that is still sounding.
int FreeChannel() {
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel))
            return channel;
    Mix_AllocateChannels(count > 0 ? count * 2 : kInitialMixChannels);
    return count;
}

} // namespace

bool AudioDevice::Open() {
    auto& state = State();
    if (state.open)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilent("no audio device");
        return false;
    }
    Mix_Init(MIX_INIT_OGG); // without it only ".ogg" clips fail to load; WAV still works
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        WarnSilent("cannot open the audio device");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kInitialMixChannels);
    state.open = true;
    return true;
}

void AudioDevice::Close() {
    CloseDevice(State());
}

bool AudioDevice::IsOpen() {
    return State().open;
}

int AudioDevice::PlayingCount() {
    return IsOpen() ? Mix_Playing(-1) : 0;
}

int AudioDevice::ChannelCount() {
    return IsOpen() ? Mix_AllocateChannels(-1) : 0;
}

std::vector<std::string> AudioDevice::PlayedClips() {
    const auto& played = State().played;
    return {played.begin(), played.end()};
}

void AudioDevice::ClearPlayed() {
    State().played.clear();
}

bool AudioDevice::PlayOneShot(const AudioClip& clip, int mixerVolume) {
    if (mixerVolume <= 0)
        return false;
    if (!IsOpen()) {
        Record(clip.name());
        return true;
    }
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk)
        return false;
    const int channel = FreeChannel();
    // The volume is set before the channel starts, so no sample is heard at the old one.
    Mix_Volume(channel, mixerVolume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : mixerVolume);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Log::Warning("audio: cannot play " + clip.name() + ": " + SDL_GetError());
        return false;
    }
    Record(clip.name());
    return true;
}

} // namespace engine
