/*
 * Draw returns an installed source's values unchecked, so that source must itself keep to 0
 * through 99.
 */
#include "Ads/AdsRandom.h"

#include "engine/core/Random.h"

int AdsRandom::Draw() {
    return fixed ? fixed() : engine::Random::Range(0, 100);
}

void AdsRandom::Use(std::function<int()> source) {
    fixed = std::move(source);
}
