// The waterfall loaders run their timers every fixed step; apart from a Stratify (a new
// layer, a restart) that step must not allocate. A counting allocator checks it.

#include "Ads/BannerMannagement.h"
#include "Ads/InterstitialManagement.h"
#include "Ads/RewardedManagement.h"
#include "Procedures/Game.h"
#include "engine/scene/SceneObject.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class LoaderAllocationTest : public testing::Test {
protected:
    void SetUp() override { Game::Reset(); }
    void TearDown() override { Game::Reset(); }
};

// Steps that only advance running timers (no expiry, so no Stratify) allocate nothing;
// the step that expires a layer and stratifies the next one may.
TEST_F(LoaderAllocationTest, FixedStepsAllocateNothingOutsideStratify) {
    auto host = engine::SceneObject::Create("Ads");
    auto& banner = host->AddComponent<BannerMannagement>();
    auto& interstitial = host->AddComponent<InterstitialManagement>();
    auto& rewarded = host->AddComponent<RewardedManagement>();
    for (IAds* loader :
         {static_cast<IAds*>(&banner), static_cast<IAds*>(&interstitial), static_cast<IAds*>(&rewarded)})
        loader->Init(*host);
    // Networks that are not in the build fail to start, so nothing loads and the loaders
    // keep waiting on their clocks.
    const std::vector<FBLayer> layers{{1, 5, {{"none", "u", 1}}}, {2, 5, {{"none", "u", 1}}}};
    banner.UpdateData(layers, 100, 600);
    interstitial.UpdateData(layers, 100, 100, 100, 600, 0, 0, 0);
    rewarded.UpdateData(layers, 100, 600);
    for (IAds* loader :
         {static_cast<IAds*>(&banner), static_cast<IAds*>(&interstitial), static_cast<IAds*>(&rewarded)}) {
        loader->ResetTimer();
        loader->InitStratify();
    }

    const long before = allocations.load();
    for (int step = 0; step < 200; ++step) { // 4 s of a 5 s layer
        banner.UpdateTimer();
        interstitial.UpdateTimer();
        rewarded.UpdateTimer();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(banner.layerID, 0);

    const long beforeExpiry = allocations.load();
    for (int step = 0; step < 60; ++step)
        banner.UpdateTimer();
    EXPECT_EQ(banner.layerID, 1);
    EXPECT_GT(allocations.load() - beforeExpiry, 0); // the Stratify of the next layer
}

} // namespace
