/*
 * Builds the page shown when a puzzle is finished and registers it under kPath. Build creates the
 * root and its UICompletePage first, because the button's handler and the fields filled at the end
 * both need the script. The confetti layer goes in before the title, frame and button, so those
 * lie over it. The confetti runs by itself from a looping animator state, while the picture, frame
 * and summary are left for the script to fill through the references it is given.
 */
#include "Views/CompletePageTemplate.h"

#include "Board/UICompletePage.h"
#include "UI/Theme.h"
#include "UI/UIPopIn.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;

constexpr Vec2 kFrame = UICompletePage::kFrameMax;
constexpr float kConfettiSeconds = 6;

// One scrap of confetti: where it starts (0..1 across, units from the top), its size,
// colour, speed of fall (screens per loop) and turn.
struct Scrap {
    float across;
    float from;
    Vec2 size;
    Color color;
    float fall;
    float turn;
};

constexpr Color kWarm[] = {Theme::kAccent, Theme::kAccentSoft, Color::FromBytes(255, 196, 92),
                           Color::FromBytes(236, 104, 82), Color::FromBytes(120, 190, 160)};

std::vector<Scrap> Scraps() {
    std::vector<Scrap> scraps;
    for (int i = 0; i < 22; ++i) {
        const float a = static_cast<float>((i * 37) % 100) / 100.0f;
        scraps.push_back(
            {a,
             40.0f + static_cast<float>((i * 53) % 9) * 30.0f,
             {22.0f + static_cast<float>(i % 3) * 8.0f, 34.0f + static_cast<float>(i % 4) * 6.0f},
             kWarm[i % 5],
             0.5f + static_cast<float>(i % 4) * 0.15f,
             (i % 2 ? 1.0f : -1.0f) * (180.0f + static_cast<float>(i % 5) * 90.0f)});
    }
    return scraps;
}

void AddConfetti(engine::SceneObject& page) {
    auto layer = Theme::Element(page.transform(), "Confetti", {}, {});
    RectTransform::Of(*layer).StretchToParent();
    std::vector<engine::Ref<engine::SceneObject>> pieces;
    const std::vector<Scrap> scraps = Scraps();
    for (const Scrap& scrap : scraps) {
        // Anchored to the layer's top edge at its own fraction of the width, so the animation
        // below has to supply just the sway and the drop.
        auto piece = Theme::Element(layer->transform(), "Scrap", scrap.size, {}, {scrap.across, 1});
        auto& image = piece->AddComponent<engine::ui::Image>();
        image.SetColor(scrap.color);
        image.SetShape(6);
        image.SetHitTarget(false);
        pieces.push_back(piece);
    }
    // The scraps drift down the upper part of the page and start again from the top.
    auto& animator = layer->AddComponent<engine::Animator>();
    // Both vectors are captured by value because the locals are gone once this function returns.
    // They run in parallel: pieces[i] is moved by the numbers in scraps[i].
    animator.AddState("fall", kConfettiSeconds, true, [pieces, scraps](float t) {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (auto* piece = pieces[i].get()) {
                const Scrap& s = scraps[i];
                // The fall wraps every 1400 units. With t = 0.5, fall 0.65 and from 280: 0.325 +
                // 0.2 = 0.525, which is 735 units below the top.
                const float drop = std::fmod(t * s.fall + s.from / 1400.0f, 1.0f) * 1400.0f;
                // Two whole swings of up to 30 units per loop, so the sway itself meets up where
                // the loop restarts; across shifts the phase, so the scraps do not swing in step.
                const float sway = 30.0f * std::sin((t * 2.0f + s.across) * 6.2831853f);
                RectTransform::Of(*piece).SetAnchoredPosition({sway, -drop});
                piece->transform().SetLocalRotation(s.turn * t);
            }
    });
    animator.Play("fall");
}

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto page = Theme::Page(parent, "UIComplete");
    auto& script = page->AddComponent<UICompletePage>();
    AddConfetti(*page);

    auto& title = Theme::Title(page->transform(), "Well done!", {0, 720}, Theme::kPanelWidth);
    title.SetFontSize(Theme::kDisplaySize);
    title.sceneObject().GetComponent<RectTransform>()->SetSizeDelta({Theme::kPanelWidth, 160});
    auto& subtitle = Theme::Body(page->transform(), "Puzzle complete", {0, 610}, {Theme::kPanelWidth, 70});
    subtitle.SetWrap(false);

    auto frame = Theme::Element(page->transform(), "Frame", kFrame, {0, 120});
    auto& frameImage = frame->AddComponent<engine::ui::Image>();
    frameImage.SetColor(Theme::kSurface);
    frameImage.SetShape(Theme::kPanelRadius, Theme::kShadow, Theme::kPanelShadowOffset,
                        Theme::kPanelShadowBlur);
    frame->AddComponent<UIPopIn>();
    // Doubled because the inset is taken off at both ends of the width and of the height; the
    // picture, centred in the frame, then keeps kFrameInset free on every side.
    const float inset = 2 * UICompletePage::kFrameInset;
    auto picture = Theme::Element(frame->transform(), "Picture", kFrame - Vec2{inset, inset});
    auto& image = picture->AddComponent<engine::ui::RawImage>();

    // What was achieved, as it was: the picture and its pieces (no rating the game cannot
    // back with a figure).
    auto& summary = Theme::Body(page->transform(), "", {0, -400}, {Theme::kPanelWidth, 80});
    summary.SetWrap(false);

    auto& back = Theme::PrimaryButton(page->transform(), "Close", "Back to puzzles",
                                      {0, CompletePageTemplate::kCloseY});
    // Holds a reference that is looked up at the click, not a raw pointer, so a click that finds
    // no page does nothing.
    back.onClick.Add([page = script.ref<UICompletePage>()] {
        if (auto* p = page.get())
            p->OnClose();
    });

    script.image = image.ref<engine::ui::RawImage>();
    script.frame = frame;
    script.summary = summary.ref<engine::ui::Text>();
    return page;
}

} // namespace

void CompletePageTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
