/*
 * Creates a toast, sizes it to its message, fades it and removes it. Present builds it from the
 * template and calls SetToast; OnEnabled starts the routine that destroys it, while OnUpdate
 * counts the age that sets the opacity.
 */
#include "UI/UIToast.h"

#include "UI/UIManagement.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// The Ref is taken by value, so the coroutine keeps its own copy across the wait.
engine::Routine DestroyLater(engine::Ref<engine::SceneObject> object) {
    co_await engine::WaitSeconds{UIToast::kLifetime};
    engine::SceneObject::Destroy(object.get());
}

} // namespace

void UIToast::Present(const std::string& message) {
    // The toast belongs to the fixed layer's page but is not one of its dialogs.
    auto& ui = UIManagement::Instance();
    if (!ui.IsInitialized() || ui.root->transform().childCount() == 0)
        return;
    auto object = engine::Resources::Instantiate(kPath, &ui.root->transform().GetChild(0));
    if (auto* toast = object ? object->GetComponent<UIToast>() : nullptr)
        toast->SetToast(message);
}

void UIToast::SetToast(const std::string& message) {
    auto* text = toast.get();
    if (!text)
        return;
    text->SetText(message);
    text->SetWrap(true);
    // As many lines as the message takes within the label's width (a few at most), and
    // the pill as tall as they are.
    auto& label = engine::ui::RectTransform::Of(text->sceneObject());
    engine::ui::TextRaster::Style style;
    style.pixelSize = static_cast<int>(std::lround(text->fontSize()));
    style.wrapWidth = static_cast<int>(label.sizeDelta().x);
    // An empty message still counts as one line, and lines past kMostLines add no height.
    const auto lines = std::clamp(static_cast<int>(engine::ui::TextRaster::BreakLines(message, style).size()),
                                  1, kMostLines);
    auto& pill = engine::ui::RectTransform::Of(sceneObject());
    const float lineHeight = text->fontSize() * 1.25f;
    // At a font size of 40 a line is 50 high, so three lines need 206; the pill does not get lower
    // than it already is.
    const float height = std::max(pill.sizeDelta().y, static_cast<float>(lines) * lineHeight + 56);
    label.SetSizeDelta({label.sizeDelta().x, height});
    pill.SetSizeDelta({pill.sizeDelta().x, height});
}

// The smaller of the two ramps wins: 0.5 at age 0.075, full from 0.15 to 0.7, 0.5 again at 0.85,
// and 0 beyond 1 through the clamp.
float UIToast::Opacity(float age) {
    return std::clamp(std::min(age / kFadeIn, (kLifetime - age) / kFadeOut), 0.0f, 1.0f);
}

void UIToast::OnUpdate() {
    auto* pill = sceneObject().GetComponent<engine::ui::Image>();
    auto* text = toast.get();
    // The template's alphas must be read before the first fade overwrites them; a negative value
    // marks them unread. Later frames scale these kept values, since scaling the current ones
    // would compound.
    if (pillAlpha < 0) {
        pillAlpha = pill ? pill->color().a : 1;
        textAlpha = text ? text->color().a : 1;
    }
    const float opacity = Opacity(age);
    age += engine::Time::deltaTime();
    if (pill) {
        engine::Color c = pill->color();
        c.a = pillAlpha * opacity;
        pill->SetColor(c);
    }
    if (text) {
        engine::Color c = text->color();
        c.a = textAlpha * opacity;
        text->SetColor(c);
    }
}

void UIToast::OnEnabled() {
    // A toast enabled again must not start a second routine.
    if (started)
        return;
    started = true;
    sceneObject().StartRoutine(DestroyLater(sceneObject().ref()));
}
