/*
 * Builds the toast's object tree in code, a pill image with a text child, and registers that
 * builder under kPath. The UIToast script sits on the root and is handed a reference to the text
 * it works on.
 */
#include "Views/ToastTemplate.h"

#include "UI/Theme.h"
#include "UI/UIToast.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::Vec2 kSize{860, 124};

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    // Not a dialog: it sits low in whatever page holds it and takes no taps.
    auto root = engine::SceneObject::Create("UIToast", parent);
    root->SetLayer(5);
    auto& rect = engine::ui::RectTransform::Of(*root);
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetSizeDelta(kSize);
    rect.SetAnchoredPosition({0, 380});
    auto& pill = root->AddComponent<engine::ui::Image>();
    pill.SetColor(Theme::kToast);
    // Half the height as the corner radius, 62 of 124, turns both ends into half circles.
    pill.SetShape(kSize.y / 2, Theme::kShadow, {0, -8}, 24);
    pill.SetHitTarget(false);
    auto& script = root->AddComponent<UIToast>();

    // The label is narrower than the pill by one margin at each end.
    auto label = Theme::Element(root->transform(), "Text", {kSize.x - 2 * Theme::kMargin, kSize.y});
    auto& text = label->AddComponent<engine::ui::Text>();
    text.SetFontSize(Theme::kCaptionSize + 2);
    text.SetColor(Theme::kTextOnAccent);
    text.SetWrap(false);
    text.SetHitTarget(false);
    script.toast = text.ref<engine::ui::Text>();
    return root;
}

} // namespace

void ToastTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
