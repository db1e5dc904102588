/*
 * Converts the screen's unsafe rows from pixels to canvas units and, when they or the mode have
 * changed, shifts the rectangle's edges or extends the bleed of the object's graphics.
 */
#include "engine/ui/SafeArea.h"

#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::SetMode(Mode value) {
    fit = value;
    // Forgets the last applied rows, so Apply does not stop at its unchanged check when only the
    // mode differs.
    appliedTop = appliedBottom = -1;
    Apply();
}

void SafeArea::Apply() {
    auto& rect = RectTransform::Of(sceneObject());
    const Canvas* canvas = rect.rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (scale <= 0)
        return;
    const engine::SafeArea area = Application::safeArea();
    const float top = static_cast<float>(area.top) / scale;
    const float bottom = static_cast<float>(area.bottom) / scale;
    if (top == appliedTop && bottom == appliedBottom)
        return;
    appliedTop = top;
    appliedBottom = bottom;
    // Taken once, before the first shift, so later runs start from the same edges instead of
    // adding up: base 10 with a bottom of 30 gives 40 each time.
    if (fit != Mode::Bleed && !haveBase) {
        baseMin = rect.offsetMin();
        baseMax = rect.offsetMax();
        haveBase = true;
    }
    if (haveBase) {
        // Bleed gets 0, which puts back the base edges after a switch from another mode.
        const float sign = fit == Mode::Inset ? 1.0f : fit == Mode::Outset ? -1.0f : 0.0f;
        rect.SetOffsetMin({baseMin.x, baseMin.y + sign * bottom});
        rect.SetOffsetMax({baseMax.x, baseMax.y - sign * top});
    }
    const bool bleed = fit == Mode::Bleed;
    const float up = bleed && rect.anchorMax().y >= 1 ? top : 0;
    const float down = bleed && rect.anchorMin().y <= 0 ? bottom : 0;
    for (const auto& component : sceneObject().allComponents())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            graphic->SetBleed(up, down);
}

} // namespace engine::ui
