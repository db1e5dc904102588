#include "Views/ExchangeTemplate.h"

#include "Board/UIExchangePage.h"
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

engine::Ref<engine::SceneObject> Box(engine::Transform& parent, const char* name, Vec2 anchor, Vec2 position,
                                     Vec2 size) {
    auto object = engine::SceneObject::Create(name, &parent);
    object->SetLayer(5);
    auto& rect = RectTransform::Of(*object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto page = engine::SceneObject::Create("UIExchange", parent);
    page->SetLayer(5);
    RectTransform::Of(*page).StretchToParent();
    auto& background = page->AddComponent<engine::ui::Image>();
    background.SetColor(engine::Color::FromBytes(246, 241, 233));
    auto& script = page->AddComponent<UIExchangePage>();

    auto title = Box(page->transform(), "Title", {0.5f, 0.5f}, {0, 260}, {900, 120});
    auto& titleText = title->AddComponent<engine::ui::Text>();
    titleText.SetText("Preparing your puzzle");
    titleText.SetFontSize(64);
    titleText.SetBold(true);
    titleText.SetColor(engine::Color::FromBytes(60, 52, 46));

    // The indicator: a rounded square turning and breathing while the picture comes.
    auto spinner = Box(page->transform(), "Spinner", {0.5f, 0.5f}, {0, 40}, {120, 120});
    auto& spinnerImage = spinner->AddComponent<engine::ui::Image>();
    spinnerImage.SetColor(engine::Color::FromBytes(251, 130, 3));
    spinnerImage.SetShape(30, engine::Color::FromBytes(0, 0, 0, 60), {0, -8}, 24);

    auto track = Box(page->transform(), "Track", {0.5f, 0.5f}, {0, -160}, {720, 28});
    auto& trackImage = track->AddComponent<engine::ui::Image>();
    trackImage.SetColor(engine::Color::FromBytes(226, 217, 205));
    trackImage.SetShape(14);
    auto fill = Box(track->transform(), "Fill", {0, 0.5f}, {0, 0}, {0, 28});
    RectTransform::Of(*fill).SetPivot({0, 0.5f});
    auto& fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage.SetColor(engine::Color::FromBytes(251, 130, 3));
    fillImage.SetShape(14);

    auto& animator = page->AddComponent<engine::Animator>();
    auto spinnerRef = spinner;
    auto fillRef = fill;
    animator.AddState("loading", 1.2f, true, [spinnerRef, fillRef](float t) {
        if (auto* s = spinnerRef.get()) {
            s->SetActive(true);
            s->transform().SetLocalRotation(-360.0f * t);
            const float breath = 1.0f + 0.08f * std::sin(t * 6.2831853f);
            s->transform().SetLocalScale({breath, breath, 1});
        }
        if (auto* f = fillRef.get())
            RectTransform::Of(*f).SetSizeDelta({0, 28});
    });
    animator.AddState("loadingEnd", 1.0f, false, [spinnerRef, fillRef](float t) {
        if (auto* s = spinnerRef.get())
            s->transform().SetLocalRotation(-360.0f * t);
        if (auto* f = fillRef.get())
            RectTransform::Of(*f).SetSizeDelta({720.0f * t, 28});
    });
    script.animator = animator.ref<engine::Animator>();
    return page;
}

} // namespace

void ExchangeTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
