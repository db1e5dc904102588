/*
 * Sizes the background once, when the component is created.
 */
#include "Screens/BackgroundTextureAdaptation.h"

#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

bool BackgroundTextureAdaptation::SizeFor(float w, float h, float& width, float& height) {
    if (h <= 0 || w / h >= WIDTH_RATIO)
        return false;
    // The layout is 1080 units wide: a 1080 x 2400 screen has ratio 0.45, so the height becomes
    // 2400 and the width 0.5625 * 2400 = 1350.
    height = 1080.0f / (w / h);
    width = WIDTH_RATIO * height;
    return true;
}

void BackgroundTextureAdaptation::OnCreated() {
    const auto screen = engine::Application::ScreenSize();
    float width = 0;
    float height = 0;
    if (SizeFor(static_cast<float>(screen.x), static_cast<float>(screen.y), width, height))
        engine::ui::RectTransform::Of(sceneObject()).SetSizeDelta({width, height});
}
