#include "Frame/Launcher.h"
#include "Frame/GameProcedure.h"
#include "Procedures/Game.h"
#include "Storage/Local.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {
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

    Local::hint_count(1); // spent two hints
    RunLauncher();
    EXPECT_EQ(Local::hint_count(), 1) << "later runs leave the counters alone";
    Game::Reset();
}
