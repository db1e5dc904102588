#include "UI/UILoadingIndicator.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

float UILoadingIndicator::Crest(int index, int count, float phase) {
    // Each dot rises and falls over its own share of the period, half a share after the
    // one before it, so the wave travels along the row.
    const float share = 1.0f / static_cast<float>(count + 1);
    const float start = index * share * 0.5f + 0.5f * share;
    const float t = (phase - start) / (2 * share);
    if (t <= 0 || t >= 1)
        return 0;
    return std::sin(t * 3.14159265f);
}

void UILoadingIndicator::OnUpdate() {
    phase = std::fmod(phase + engine::Time::deltaTime() / kPeriod, 1.0f);
    const int count = static_cast<int>(dots.size());
    for (int i = 0; i < count; ++i) {
        engine::ui::Image* dot = dots[static_cast<std::size_t>(i)].get();
        if (!dot)
            continue;
        const float crest = Crest(i, count, phase);
        const float scale = 1 + kSwell * crest;
        dot->transform().SetLocalScale({scale, scale, 1});
        engine::Color color = dot->color();
        color.a = kRestAlpha + (1 - kRestAlpha) * crest;
        dot->SetColor(color);
    }
}
