#pragma once
// A calm "working" indicator: a row of dots that swell and brighten one after another,
// round and round, while the page is shown. It follows the game clock, so it moves the
// same in every run.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

class UILoadingIndicator : public engine::Component {
public:
    static constexpr float kPeriod = 1.2f; // seconds for one wave over all dots
    static constexpr float kSwell = 0.45f; // extra scale of a dot at the wave's crest
    static constexpr float kRestAlpha = 0.35f;

    std::vector<engine::Ref<engine::ui::Image>> dots;

    void OnUpdate() override;
    // How high the wave stands at dot `index` of `count` at `phase` (0..1 of a period):
    // 0 at rest, 1 at the crest.
    static float Crest(int index, int count, float phase);

private:
    float phase = 0;
};
