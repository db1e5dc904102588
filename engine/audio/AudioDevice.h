#pragma once
// The process's sound output, over SDL's mixer. Open() once at start-up (headless runs
// select SDL's dummy driver first); when no device can be opened the game carries on
// silently. One-shots go to free mixer channels, so effects overlap; more channels are
// allocated when every one is busy.
//
// The device also keeps a record of the clips it started, for tests and the automation
// interface: a play that is muted or at zero volume was never started and is not in it.
// While the device is closed nothing is heard, but plays that would have started are
// still recorded, so game logic can be checked on machines without sound. The record
// keeps the latest kMaxPlayedRecord names.
//
// Main thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    static constexpr std::size_t kMaxPlayedRecord = 1024;

    // True when the device is open (also when it already was). On failure logs a warning
    // and returns false; every later play is then silent.
    static bool Open();
    // Stops every channel and closes the device. Safe when not open.
    static void Close();
    static bool IsOpen();

    // Mixer channels playing right now (0 while closed).
    static int PlayingCount();
    // Mixer channels allocated right now (0 while closed).
    static int ChannelCount();

    // Resource names of the clips started, oldest first.
    static std::vector<std::string> PlayedClips();
    static void ClearPlayed();

    // Starts `clip` once on a free channel at `mixerVolume` (1..128), overlapping whatever
    // is playing. False when it could not be started.
    static bool PlayOneShot(const AudioClip& clip, int mixerVolume);
};

} // namespace engine
