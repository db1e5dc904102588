#include "Views/ExchangeTemplate.h"

#include "Board/UIExchangePage.h"
#include "UI/Theme.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace {

using engine::Vec2;
using engine::ui::RectTransform;

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto page = Theme::Page(parent, "UIExchange");
    auto& script = page->AddComponent<UIExchangePage>();

    Theme::Title(page->transform(), "Preparing your puzzle", {0, 260}, Theme::kPanelWidth);

    // The indicator: a rounded square turning and breathing while the picture comes.
    auto spinner = Theme::Element(page->transform(), "Spinner", {120, 120}, {0, 40});
    auto& spinnerImage = spinner->AddComponent<engine::ui::Image>();
    spinnerImage.SetColor(Theme::kAccent);
    spinnerImage.SetShape(30, Theme::kShadow, {0, -8}, 24);

    constexpr float kTrackWidth = 720, kTrackHeight = 28;
    auto track = Theme::Element(page->transform(), "Track", {kTrackWidth, kTrackHeight}, {0, -160});
    auto& trackImage = track->AddComponent<engine::ui::Image>();
    trackImage.SetColor(Theme::kTrackOff);
    trackImage.SetShape(kTrackHeight / 2);
    auto fill = Theme::Element(track->transform(), "Fill", {0, kTrackHeight}, {0, 0}, {0, 0.5f});
    RectTransform::Of(*fill).SetPivot({0, 0.5f});
    auto& fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage.SetColor(Theme::kAccent);
    fillImage.SetShape(kTrackHeight / 2);

    auto& animator = page->AddComponent<engine::Animator>();
    animator.AddState("loading", 1.2f, true, [spinner, fill](float t) {
        if (auto* s = spinner.get()) {
            s->transform().SetLocalRotation(-360.0f * t);
            const float breath = 1.0f + 0.08f * std::sin(t * 6.2831853f);
            s->transform().SetLocalScale({breath, breath, 1});
        }
        if (auto* f = fill.get())
            RectTransform::Of(*f).SetSizeDelta({0, kTrackHeight});
    });
    animator.AddState("loadingEnd", 1.0f, false, [spinner, fill](float t) {
        if (auto* s = spinner.get())
            s->transform().SetLocalRotation(-360.0f * t);
        if (auto* f = fill.get())
            RectTransform::Of(*f).SetSizeDelta({kTrackWidth * t, kTrackHeight});
    });
    script.animator = animator.ref<engine::Animator>();
    return page;
}

} // namespace

void ExchangeTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
