/*
 * Exercises clip loading, one-shot plays and the audio device with SDL's dummy driver, so no sound
 * hardware is needed. A source starts a clip unless it is muted or too quiet to hear, while the
 * device counts what is sounding and records the names of the started plays. The device is reached
 * through static calls and its state outlives a test, so the fixture closes it and clears the
 * record on both sides of each one. Tests that need a sounding device open it themselves.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using Names = std::vector<std::string>;

// The longest effect: it is still sounding when the checks right after a play run.
constexpr const char* kLong = "Audios/game_win_0";
constexpr const char* kShort = "Audios/onclick_button";

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is initialised, so it has to be set before a test
        // opens the device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioDevice::Close();
        AudioDevice::ClearPlayed();
    }
    void TearDown() override {
        AudioDevice::Close();
        AudioDevice::ClearPlayed();
        // One test names a driver that does not exist; the environment belongs to the process and
        // would carry that name into later tests.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    static AudioClip LoadOrFail(const char* path) {
        auto clip = AudioClip::Load(path);
        // Recorded first because the exception from value() would not say which path was missing.
        if (!clip)
            ADD_FAILURE() << "cannot load " << path;
        return std::move(clip).value(); // throws, ending the test, when missing
    }
};

// A resource path has no extension: "Audios/jigsaw_up" stays the clip's name, while its file is
// jigsaw_up.wav. An unknown path gives an empty result.
TEST_F(AudioDeviceTest, LoadsPackagedClipsByResourcePathOnly) {
    ASSERT_TRUE(AudioDevice::Open());
    const auto clip = AudioClip::Load("Audios/jigsaw_up");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->name(), "Audios/jigsaw_up");
    EXPECT_EQ(clip->file().filename(), "jigsaw_up.wav");
    EXPECT_FALSE(AudioClip::Load("Audios/no_such_sound").has_value());
}

TEST_F(AudioDeviceTest, OneShotsOverlapAndGrowTheChannelsWhenAllAreBusy) {
    ASSERT_TRUE(AudioDevice::Open());
    const AudioClip longClip = LoadOrFail(kLong);
    const AudioClip shortClip = LoadOrFail(kShort);
    AudioSource source;

    ASSERT_TRUE(source.PlayOneShot(longClip));
    ASSERT_TRUE(source.PlayOneShot(shortClip));
    EXPECT_EQ(AudioDevice::PlayingCount(), 2) << "the second effect must not stop the first";
    EXPECT_EQ(AudioDevice::PlayedClips(), (Names{kLong, kShort}));

    // One long play is already sounding, so as many more as there are channels cannot all fit.
    // With 8 channels that makes 9 long plays at once, and the device has to add channels.
    const int channels = AudioDevice::ChannelCount();
    Names expected = AudioDevice::PlayedClips();
    for (int i = 0; i < channels; ++i) {
        ASSERT_TRUE(source.PlayOneShot(longClip)) << "play " << i;
        expected.push_back(kLong);
    }
    EXPECT_GT(AudioDevice::ChannelCount(), channels);
    // Counts the first long play and those of the loop. The short clip may have ended by now,
    // hence "at least".
    EXPECT_GE(AudioDevice::PlayingCount(), channels + 1) << "no busy channel may be taken over";
    EXPECT_EQ(AudioDevice::PlayedClips(), expected);
}

TEST_F(AudioDeviceTest, OnlyPlaysThatSoundAreStartedAndRecorded) {
    // `heldVolume` is what the source reports after clamping. `heard` decides three things
    // together: the result of PlayOneShot, the playing count and the record.
    struct Case {
        const char* label;
        bool mute;
        float volume;
        float heldVolume;
        bool heard;
    };
    // Clamping and audibility are separate: 0.003 is held unchanged and still starts nothing,
    // while 7 is held as 1 and sounds.
    const Case cases[] = {
        {"full volume", false, 1.0f, 1.0f, true},
        {"half volume", false, 0.5f, 0.5f, true},
        {"muted", true, 1.0f, 1.0f, false},
        {"zero volume", false, 0.0f, 0.0f, false},
        {"below the mixer's smallest step", false, 0.003f, 0.003f, false},
        {"negative clamps to zero", false, -1.0f, 0.0f, false},
        {"above one clamps to one", false, 7.0f, 1.0f, true},
    };
    ASSERT_TRUE(AudioDevice::Open());
    const AudioClip clip = LoadOrFail(kLong);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Reopening ends the long clip of the row before, which would otherwise still be counted
        // as playing.
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open());
        AudioDevice::ClearPlayed();
        AudioSource source;
        source.SetMute(c.mute);
        source.SetVolume(c.volume);
        EXPECT_FLOAT_EQ(source.volume(), c.heldVolume);
        EXPECT_EQ(source.PlayOneShot(clip), c.heard);
        EXPECT_EQ(AudioDevice::PlayingCount(), c.heard ? 1 : 0);
        EXPECT_EQ(AudioDevice::PlayedClips(), c.heard ? Names{kLong} : Names{});
    }
}

TEST_F(AudioDeviceTest, UnmutingPlaysAgain) {
    ASSERT_TRUE(AudioDevice::Open());
    const AudioClip clip = LoadOrFail(kShort);
    AudioSource source;
    source.SetMute(true);
    // The refused play must leave no trace, so the record at the end holds one name, not two.
    EXPECT_FALSE(source.PlayOneShot(clip));
    source.SetMute(false);
    EXPECT_TRUE(source.PlayOneShot(clip));
    EXPECT_EQ(AudioDevice::PlayedClips(), Names{kShort});
}

TEST_F(AudioDeviceTest, WithoutADeviceSoundIsSilentButPlaysAreRecorded) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::IsOpen());
    const AudioClip clip = LoadOrFail(kShort);
    AudioSource source;
    // True means that the play was accepted, not that it can be heard: nothing is sounding, yet
    // the name is recorded. Muting still refuses a play without a device.
    EXPECT_TRUE(source.PlayOneShot(clip));
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    EXPECT_EQ(AudioDevice::PlayedClips(), Names{kShort});
    source.SetMute(true);
    EXPECT_FALSE(source.PlayOneShot(clip));
    EXPECT_EQ(AudioDevice::PlayedClips(), Names{kShort});
}

TEST_F(AudioDeviceTest, ClipsLoadedBeforeOrAcrossAnOpeningStillSound) {
    const AudioClip earlyClip = LoadOrFail(kLong); // no device yet: nothing decoded
    AudioSource source;
    ASSERT_TRUE(AudioDevice::Open());
    EXPECT_TRUE(source.PlayOneShot(earlyClip));
    EXPECT_EQ(AudioDevice::PlayingCount(), 1);

    // Closing ends the play, but the clip object lives on and must sound on the new device,
    // whatever it prepared for the first one.
    AudioDevice::Close();
    ASSERT_TRUE(AudioDevice::Open());
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    EXPECT_TRUE(source.PlayOneShot(earlyClip));
    EXPECT_EQ(AudioDevice::PlayingCount(), 1);
}

// Runs with the device closed, since plays are recorded without one and need no channels.
TEST_F(AudioDeviceTest, RecordKeepsTheLatestPlays) {
    const AudioClip first = LoadOrFail(kShort);
    const AudioClip later = LoadOrFail(kLong);
    AudioSource source;
    ASSERT_TRUE(source.PlayOneShot(first));
    // With the first play this makes one more than the record holds, so exactly one name has to
    // go.
    for (std::size_t i = 0; i < AudioDevice::kMaxPlayedRecord; ++i)
        ASSERT_TRUE(source.PlayOneShot(later));
    const Names played = AudioDevice::PlayedClips();
    ASSERT_EQ(played.size(), AudioDevice::kMaxPlayedRecord);
    EXPECT_EQ(played.front(), kLong) << "the oldest play is the one dropped";
    AudioDevice::ClearPlayed();
    EXPECT_TRUE(AudioDevice::PlayedClips().empty());
}

} // namespace
