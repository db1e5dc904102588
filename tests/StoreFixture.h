#pragma once
// A test with the preferences store open on a fresh folder of its own, removed after.

#include "engine/prefs/Preferences.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class StoreFixture : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("jigsaw-store-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(engine::Preferences::Open(dir_));
    }
    void TearDown() override {
        engine::Preferences::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};
