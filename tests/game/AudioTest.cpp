/*
 * Tests the sound manager, the clip cache behind it and the packaged sound files, with one table
 * of identifiers and paths driving most checks. The manager tests open the audio device on SDL's
 * dummy driver and judge playback by the device's list of played clips. The file test needs no
 * device: it parses each WAV itself and measures format, peak level and the first and last
 * samples.
 */
#include "Audio/AUDIO_CLIP_TYPE.h"
#include "Audio/AudioFactory.h"
#include "Audio/AudioMgr.h"
#include "Procedures/Game.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AudioDevice;
using Names = std::vector<std::string>;

struct SoundCase {
    int value;
    AUDIO_CLIP_TYPE type;
    const char* path;
};

// The numbers pin the enum's values, so renumbering or reordering the identifiers fails a test.
// Since they run from 1 to 10, 11 serves below as an identifier without a sound.
const SoundCase kSounds[] = {
    {1, AUDIO_CLIP_TYPE::G_JIGSAW_DELETE, "Audios/jigsaw_delete"},
    {2, AUDIO_CLIP_TYPE::G_JIGSAW_UP, "Audios/jigsaw_up"},
    {3, AUDIO_CLIP_TYPE::G_JIGSAW_DOWN, "Audios/jigsaw_down"},
    {4, AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON, "Audios/onclick_button"},
    {5, AUDIO_CLIP_TYPE::G_DIALOG_CLOSE, "Audios/dialog_close"},
    {6, AUDIO_CLIP_TYPE::G_DIALOG_POP_UP, "Audios/dialog_pop"},
    {7, AUDIO_CLIP_TYPE::G_DIALOG_SWITCH, "Audios/dialog_switch"},
    {8, AUDIO_CLIP_TYPE::G_JIGSAW_ADSORPTION, "Audios/jigsaw_adsorption"},
    {9, AUDIO_CLIP_TYPE::G_GAME_WIN_0, "Audios/game_win_0"},
    {10, AUDIO_CLIP_TYPE::G_GAME_WIN_1, "Audios/game_win_1"},
};

// The parts of a 16-bit PCM WAV file the packaged sounds are checked against.
struct Wav {
    // The zeros stay in place when a file can't be parsed, and so fail the format checks of the
    // caller.
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

// Accepts only the plain layout with the data chunk at byte 36 and samples from byte 44. A valid
// WAV with further chunks before the data comes back empty, as does a missing or short file.
Wav ReadWav(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads little-endian: bytes 0x44 0xAC give 0xAC44, or 44100. Going through unsigned char
    // matters, because a negative char would be sign-extended and set the upper bits. Nothing
    // checks the index, so the size test below has to come before any read.
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; };
    Wav wav;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 36, 4) != "data")
        return wav;
    wav.format = u16(20);
    wav.channels = u16(22);
    wav.rate = u32(24);
    wav.bits = u16(34);
    // The declared size is capped by the bytes really present, so a truncated file isn't read past
    // its end: 1000 declared with 600 present gives 300 samples.
    const std::size_t count = std::min<std::size_t>(u32(40), bytes.size() - 44) / 2;
    for (std::size_t i = 0; i < count; ++i)
        wav.samples.push_back(static_cast<std::int16_t>(u16(44 + 2 * i)));
    return wav;
}

class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Reset();
        // SDL picks its driver when audio is opened, so this must be set before Open; it lets the
        // tests run on machines without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(AudioDevice::Open());
        AudioDevice::ClearPlayed();
        AudioFactory::Instance().clips.clear(); // as at process start
    }
    void TearDown() override {
        Game::Reset();
        AudioDevice::Close();
        AudioDevice::ClearPlayed();
    }
};

TEST_F(AudioMgrTest, MutedAtStartNothingIsLoadedOrHeardUntilSoundIsSwitchedOn) {
    auto& manager = AudioMgr::Instance();
    manager.Initialize();
    manager.SoundMute(true);
    manager.SoundVolume(1.0f);
    // Ten requests while muted must not even fill the cache: muting saves the loading as well as
    // the playing.
    for (const SoundCase& sound : kSounds)
        manager.PlaySound(sound.type);
    EXPECT_TRUE(AudioFactory::Instance().clips.empty());
    EXPECT_TRUE(AudioDevice::PlayedClips().empty());

    manager.SoundMute(false);
    manager.PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
    manager.PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
    EXPECT_EQ(AudioDevice::PlayedClips(), (Names{"Audios/onclick_button", "Audios/onclick_button"}))
        << "two quick clicks both sound";
    EXPECT_EQ(AudioFactory::Instance().clips.size(), 1u);
}

TEST_F(AudioMgrTest, EveryIdentifierPlaysItsPackagedSound) {
    auto& manager = AudioMgr::Instance();
    manager.Initialize();
    Names expected;
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        EXPECT_EQ(static_cast<AUDIO_CLIP_TYPE>(sound.value), sound.type);
        EXPECT_EQ(ResourcePath(sound.type), sound.path);
        ASSERT_TRUE(engine::Assets::Find(sound.path, {".wav", ".ogg"}).has_value());
        // Compared by pointer further down: a second request must return the same clip object, not
        // an equal copy.
        const engine::AudioClip* clip = AudioFactory::Instance().Cilp(sound.type);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), sound.path);
        EXPECT_EQ(AudioFactory::Instance().Cilp(sound.type), clip) << "loaded once, then cached";
        manager.PlaySound(sound.type);
        expected.push_back(sound.path);
    }
    EXPECT_EQ(AudioDevice::PlayedClips(), expected);

    EXPECT_EQ(AudioFactory::Instance().Cilp(AUDIO_CLIP_TYPE::NONE), nullptr);
    manager.PlaySound(AUDIO_CLIP_TYPE::NONE);
    // Neither NONE nor a value outside the table may add to the played list or crash the lookup.
    manager.PlaySound(static_cast<AUDIO_CLIP_TYPE>(11));
    EXPECT_EQ(AudioDevice::PlayedClips(), expected);
}

TEST(PackagedSounds, AreMono16Bit44kWithHeadroomAndQuietEnds) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        // Only .wav is accepted here, unlike in the test above, because ReadWav can't parse Ogg
        // files.
        const auto file = engine::Assets::Find(sound.path, {".wav"});
        ASSERT_TRUE(file.has_value());
        const Wav wav = ReadWav(file->string());
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.rate, 44100u);
        // An assertion that stops the test, since front() and back() below are undefined on an
        // empty vector.
        ASSERT_GT(wav.samples.size(), 1000u);
        int peak = 0;
        for (const std::int16_t sample : wav.samples)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        // Relative to a full scale of 32768, the limits of -2 and -6 dB allow peaks from about
        // 16423 to 26028. A silent file gives minus infinity and fails the lower limit.
        const double peakDbfs = 20.0 * std::log10(peak / 32768.0);
        EXPECT_LT(peakDbfs, -2.0) << "headroom against clipping";
        EXPECT_GT(peakDbfs, -6.0) << "not needlessly quiet";
        // A sound that starts or ends far from zero is heard as a click; 100 is about 0.3% of full
        // scale.
        EXPECT_LT(std::abs(wav.samples.front()), 100);
        EXPECT_LT(std::abs(wav.samples.back()), 100);
    }
}

TEST_F(AudioMgrTest, VolumeAndMuteReachTheOneSourceOnTheManagersObject) {
    auto& manager = AudioMgr::Instance();
    manager.SoundVolume(0.25f); // before Initialize: the player is made on first use
    manager.Initialize();
    // The second call is deliberate: initializing twice must not add another audio source to the
    // object.
    manager.Initialize();
    const auto sources = manager.sceneObject().GetComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_FLOAT_EQ(manager.sound->volume, 0.25f);
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.25f);
    manager.SoundMute(true);
    EXPECT_TRUE(manager.sound->mute);
    EXPECT_TRUE(sources[0]->mute());

    manager.SoundMute(false);
    manager.SoundVolume(0.0f);
    manager.PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_UP);
    EXPECT_TRUE(AudioDevice::PlayedClips().empty()) << "nothing is heard at zero volume";
    manager.SoundVolume(1.0f);
    manager.PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_UP);
    // The list holds one entry, so the request made at zero volume was dropped and not kept for
    // later.
    EXPECT_EQ(AudioDevice::PlayedClips(), Names{"Audios/jigsaw_up"});
}

} // namespace
