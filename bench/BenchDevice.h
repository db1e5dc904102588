#pragma once
// The one headless graphics device of a benchmark program, made on first use with the
// screen size of that first call; the program stops if there is none.

#include "engine/render/GraphicsDevice.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

inline engine::GraphicsDevice& BenchDevice(int width = 1080, int height = 2340) {
    static std::unique_ptr<engine::GraphicsDevice> device = [width, height] {
        auto made = std::make_unique<engine::GraphicsDevice>();
        if (!made->Init(true, width, height)) {
            std::fputs("no headless graphics device\n", stderr);
            std::abort();
        }
        return made;
    }();
    return *device;
}
