/*
 * Builds the page shown while a puzzle is prepared and registers it under kPath. Build sets up the
 * picture frame, the progress bar, a hidden failure block and the close button, then defines two
 * animator states and hands the parts to UIExchangePage. No state is played here: the script
 * drives them through its animator reference. The buttons' handlers call back into the script
 * through pageRef, checked at each click.
 */
#include "Views/ExchangeTemplate.h"

#include "Board/UIExchangePage.h"
#include "UI/Theme.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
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
    const auto pageRef = script.ref<UIExchangePage>();

    Theme::Title(page->transform(), "Preparing your puzzle", {0, 840}, Theme::kPanelWidth);

    // The chosen picture in a white frame, breathing gently while it is prepared.
    auto frame = Theme::Element(page->transform(), "Frame", UIExchangePage::kPreviewMax, {0, 300});
    auto& frameImage = frame->AddComponent<engine::ui::Image>();
    frameImage.SetColor(Theme::kSurface);
    frameImage.SetShape(Theme::kPanelRadius, Theme::kShadow, Theme::kPanelShadowOffset,
                        Theme::kPanelShadowBlur);
    const float inset = 2 * UIExchangePage::kPreviewInset;
    auto picture =
        Theme::Element(frame->transform(), "Preview", UIExchangePage::kPreviewMax - Vec2{inset, inset});
    auto& previewImage = picture->AddComponent<engine::ui::RawImage>();

    // Both texts start empty and are reached by the script through its title and details fields.
    auto& name = Theme::Title(page->transform(), "", {0, -170}, Theme::kPanelWidth);
    auto& details = Theme::Body(page->transform(), "", {0, -250}, {Theme::kPanelWidth, 70});
    details.SetWrap(false);

    constexpr float kTrackWidth = 720, kTrackHeight = 28;
    auto track = Theme::Element(page->transform(), "Track", {kTrackWidth, kTrackHeight}, {0, -400});
    auto& trackImage = track->AddComponent<engine::ui::Image>();
    trackImage.SetColor(Theme::kTrackOff);
    trackImage.SetShape(kTrackHeight / 2);
    auto fill = Theme::Element(track->transform(), "Fill", {0, kTrackHeight}, {0, 0}, {0, 0.5f});
    // With the pivot on its left edge, and anchored to the track's left end, the fill grows to the
    // right alone; a centred pivot would spread it both ways.
    RectTransform::Of(*fill).SetPivot({0, 0.5f});
    auto& fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage.SetColor(Theme::kAccent);
    fillImage.SetShape(kTrackHeight / 2);

    // In the bar's place when the picture does not come.
    auto failure = Theme::Element(page->transform(), "Failure", {Theme::kPanelWidth, 600}, {0, -560});
    // Positions in here count from the block's centre at -560, so the retry button at -40 ends up
    // at -600 on the page.
    auto& failureTitle = Theme::Title(failure->transform(), "", {0, 250}, Theme::kPanelWidth);
    failureTitle.SetFontSize(Theme::kBodySize + 8);
    failureTitle.SetColor(Theme::kTextPrimary);
    auto& failureText = Theme::Body(failure->transform(), "", {0, 140}, {Theme::kPanelWidth, 110});
    auto& retry = Theme::PrimaryButton(failure->transform(), "Retry", "Retry", {0, -40});
    retry.onClick.Add([pageRef] {
        if (auto* p = pageRef.get())
            p->LinkFail();
    });
    auto& home = Theme::SecondaryButton(failure->transform(), "Home", "Back to puzzles", {0, -210});
    home.onClick.Add([pageRef] {
        if (auto* p = pageRef.get())
            p->GoHome();
    });
    // Hidden from the start, because the block covers -260 to -860 and so overlaps the track at
    // -400.
    failure->SetActive(false);

    auto& close = Theme::CloseButton(page->transform(), {0, 0});
    auto& closeRect = RectTransform::Of(close.sceneObject());
    // The anchors move to the page's upper-left corner first, since the position set next is
    // measured from them. Adding half the button's size to the margin leaves exactly kMargin
    // between the button and both edges.
    closeRect.SetAnchors({0, 1}, {0, 1});
    closeRect.SetAnchoredPosition(
        {Theme::kMargin + Theme::kTouchTarget / 2, -Theme::kMargin - Theme::kTouchTarget / 2});
    close.onClick.Add([pageRef] {
        if (auto* p = pageRef.get())
            p->GoHome();
    });

    auto& animator = page->AddComponent<engine::Animator>();
    // One breath per loop of 2.4 seconds: the scale is 1.015 at t = 0.25 and 0.985 at t = 0.75.
    // The sine is 0 at both ends, so the loop restarts without a jump.
    animator.AddState("loading", 2.4f, true, [frame](float t) {
        if (auto* f = frame.get()) {
            const float breath = 1.0f + 0.015f * std::sin(t * 6.2831853f);
            f->transform().SetLocalScale({breath, breath, 1});
        }
    });
    // The state's position is the progress itself: t = 0.25 makes the fill 180 of 720 units wide.
    // The track sizes are constexpr, so the lambda needs no capture for them.
    animator.AddState("loadingEnd", 1.0f, false, [fill](float t) {
        if (auto* f = fill.get())
            RectTransform::Of(*f).SetSizeDelta({kTrackWidth * t, kTrackHeight});
    });
    script.animator = animator.ref<engine::Animator>();
    script.preview = previewImage.ref<engine::ui::RawImage>();
    script.previewFrame = frame;
    script.title = name.ref<engine::ui::Text>();
    script.details = details.ref<engine::ui::Text>();
    // The fill is a child of the track, so hiding the bar hides both.
    script.bar = track;
    script.failure = failure;
    script.failureTitle = failureTitle.ref<engine::ui::Text>();
    script.failureText = failureText.ref<engine::ui::Text>();
    script.retryButton = retry.sceneObject().ref();
    return page;
}

} // namespace

void ExchangeTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
