#pragma once
// A test suite that draws: one headless graphics device (EGL surfaceless, llvmpipe) of
// the given screen size, made before the suite's first test and released after its
// last. Every test starts with the device current.

#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>
#include <memory>

template <int Width, int Height> class HeadlessDeviceTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = Width;
    static constexpr int kScreenHeight = Height;

    static void SetUpTestSuite() {
        device = std::make_unique<engine::GraphicsDevice>();
        ASSERT_TRUE(device->Init(true, Width, Height)) << "no headless graphics device";
    }
    static void TearDownTestSuite() {
        engine::Engine::Reset();
        device.reset();
    }
    void SetUp() override {
        ASSERT_NE(engine::GraphicsDevice::Current(), nullptr) << "no headless graphics device";
    }

    static inline std::unique_ptr<engine::GraphicsDevice> device;
};
