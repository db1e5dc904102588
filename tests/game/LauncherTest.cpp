/*
 * Runs the launcher for one frame against the preference store and checks what it leaves behind:
 * the first-run defaults, the active procedure and the sound setting.
 */
#include "Frame/Launcher.h"
#include "Audio/AudioMgr.h"
#include "Frame/GameProcedure.h"
#include "Procedures/Game.h"
#include "Storage/Local.h"
#include "engine/audio/AudioDevice.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {
// Leaves the preferences alone, so a test decides beforehand whether this counts as a first run.
// Scene 1 is registered with an empty builder, so loading it creates nothing.
void RunLauncher() {
    Game::Reset();
    engine::SceneManager::Register(1, "Loading", [] {});
    auto object = engine::SceneObject::Create("Launcher");
    object->AddComponent<Launcher>();
    engine::Engine::RunFrame(1.0f / 30.0f);
}
} // namespace

TEST(Launcher, FirstRunDefaultsAreWrittenOnceThenTheLauncherProcedureRuns) {
    engine::Preferences::DeleteAll();
    RunLauncher();
    EXPECT_EQ(Local::hint_count(), 3);
    EXPECT_FALSE(Local::first_enter());
    EXPECT_EQ(GameProcedure::Instance().current().type(), GP_TYPE::LAUNCHER);

    // A value other than the default 3, so a second writing of the defaults would show.
    Local::hint_count(1); // spent two hints
    RunLauncher();
    EXPECT_EQ(Local::hint_count(), 1) << "later runs leave the counters alone";
    Game::Reset();
}

// The launcher applies the stored sound setting: `audio` true means muted.
TEST(Launcher, MutesSoundWhenAudioIsStoredTrue) {
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "audio stored true" : "audio stored false");
        engine::Preferences::DeleteAll();
        Local::audio(muted);
        RunLauncher();
        // Drops whatever the launch itself played, so only the click below is counted.
        engine::AudioDevice::ClearPlayed();
        AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
        EXPECT_EQ(engine::AudioDevice::PlayedClips().empty(), muted);
    }
    Game::Reset();
}
