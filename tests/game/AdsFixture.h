#pragma once
// Ads on the simulated networks, driven by the game clock: a host object, the networks'
// settings written for the test, draws of the loaders fixed when a test says so, and
// frames that advance game time by 1/30 s with the networks' events delivered after each.

#include "Ads/AdsRandom.h"
#include "Ads/BannerMannagement.h"
#include "Ads/FBAds.h"
#include "Ads/IAdsRewarded.h"
#include "Procedures/Game.h"
#include "StoreFixture.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdNetworks.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <unistd.h>

class AdsFixture : public StoreFixture {
public:
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::RunFrame(1.0f / 30.0f);
            sdk::ads::AdNetworks::Deliver();
        }
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }

    // Shows the full-screen ad of `adapter` and taps the close button of its card.
    template <class Adapter> static void ShowAndClose(Adapter& adapter) {
        if constexpr (std::is_base_of_v<IAdsRewarded, Adapter>)
            adapter.Show({});
        else
            adapter.Show();
        auto* close = engine::SceneObject::Find("TestAds/TestCard/Card/Close");
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::ui::Button>()->onClick.Invoke();
        Frames(2);
    }

protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Game::Reset();
        settingsFile = dir_ / "ad-networks.json";
        Networks(R"({})");
    }
    void TearDown() override {
        Game::Reset();
        engine::Settings::Set("ad_networks_file", "");
        StoreFixture::TearDown();
    }

    // The simulated networks' settings for the rest of the test.
    void Networks(const std::string& json) {
        std::filesystem::create_directories(dir_);
        std::ofstream(settingsFile) << json;
        engine::Settings::Set("ad_networks_file", settingsFile.string());
        sdk::ads::AdNetworks::Reset();
    }

    static FBLayer Layer(int sort, int timeOut, std::vector<FBLayerAds> ads) {
        return {sort, timeOut, std::move(ads)};
    }
    static FBLayerAds Ad(const std::string& platform, const std::string& id, int retry = 1) {
        return {platform, id, retry};
    }

    engine::Ref<engine::SceneObject> Host() {
        auto host = engine::SceneObject::Create("Ads");
        return host;
    }

    std::filesystem::path settingsFile;
};
