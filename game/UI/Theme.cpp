/*
 * Builds the interface's common elements in code from the constants of Theme. Element creates and
 * places a plain object, and the panel, text, button and row builders add their graphics and
 * behaviour on top of it; Page and Backdrop create their full-screen roots directly. Label makes
 * the texts for the other builders, and PillButton is the base of the primary and secondary
 * buttons. No state is kept here: what is built lives in the scene tree under the given parent.
 */
#include "UI/Theme.h"

#include "UI/UIPopIn.h"
#include "UI/UIToggleAnim.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // completes the group type Toggle.h only declares

namespace {

// Element, Page and Backdrop each set this on the object they create, so whatever the builders
// make shares one layer.
constexpr int kUiObjectLayer = 5;

using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;

// A pressed control darkens a little; a disabled one fades.
void SetPressTints(engine::ui::Selectable& control) {
    control.SetColors({1, 1, 1, 1}, {0.86f, 0.86f, 0.86f, 1}, {1, 1, 1, 0.45f});
}

} // namespace

engine::Ref<engine::SceneObject> Theme::Element(engine::Transform& parent, const std::string& name, Vec2 size,
                                                Vec2 position, Vec2 anchor) {
    auto object = engine::SceneObject::Create(name, &parent);
    object->SetLayer(kUiObjectLayer);
    auto& rect = RectTransform::Of(*object);
    // Both anchors are the same point, so the rectangle does not stretch with its parent and the
    // size delta is its full size.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::Ref<engine::SceneObject> Theme::Page(engine::Transform* parent, const std::string& name) {
    auto page = engine::SceneObject::Create(name, parent);
    page->SetLayer(kUiObjectLayer);
    RectTransform::Of(*page).StretchToParent();
    page->AddComponent<engine::ui::Image>().SetColor(kBackground);
    page->AddComponent<engine::ui::SafeArea>().SetMode(engine::ui::SafeArea::Mode::Bleed);
    return page;
}

// Differs from Page in its translucent colour. The image must stay a hit target, unlike the one in
// a Label, because it is what catches the taps beside the panel.
engine::Ref<engine::SceneObject> Theme::Backdrop(engine::Transform* parent, const std::string& name) {
    auto root = engine::SceneObject::Create(name, parent);
    root->SetLayer(kUiObjectLayer);
    RectTransform::Of(*root).StretchToParent();
    root->AddComponent<engine::ui::Image>().SetColor(kScrim);
    root->AddComponent<engine::ui::SafeArea>().SetMode(engine::ui::SafeArea::Mode::Bleed);
    return root;
}

engine::ui::Image& Theme::Panel(engine::Transform& parent, Vec2 size, Vec2 position) {
    auto panel = Element(parent, "Panel", size, position);
    auto& image = panel->AddComponent<engine::ui::Image>();
    image.SetColor(kSurface);
    image.SetShape(kPanelRadius, kShadow, kPanelShadowOffset, kPanelShadowBlur);
    // The pop-in sits on the panel and not on the backdrop, so the dimming is not part of the
    // animation.
    panel->AddComponent<UIPopIn>();
    return image;
}

engine::ui::Text& Theme::Label(engine::Transform& parent, const std::string& name, const std::string& text,
                               Vec2 size, Vec2 position, float fontSize, Color color) {
    auto object = Element(parent, name, size, position);
    auto& label = object->AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetHitTarget(false); // taps on a label belong to what it labels
    return label;
}

engine::ui::Text& Theme::Title(engine::Transform& parent, const std::string& text, Vec2 position,
                               float width) {
    // The line height leaves room around the glyphs: 64 * 1.6 = 102.4 units. The default width is
    // 900 - 2 * 60 = 780.
    auto& title =
        Label(parent, "Title", text, {width, kTitleSize * 1.6f}, position, kTitleSize, kTextPrimary);
    title.SetBold(true);
    title.SetFace(engine::ui::TextFace::Display);
    return title;
}

engine::ui::Text& Theme::Body(engine::Transform& parent, const std::string& text, Vec2 position, Vec2 size) {
    auto& body = Label(parent, "Text", text, size, position, kBodySize, kTextSecondary);
    body.SetLineSpacing(1.2f);
    return body;
}

// The caption's object is named "Label", the name ButtonsAutomation looks for first when it
// reports a control's text.
engine::ui::Button& Theme::PillButton(engine::Transform& parent, const std::string& name,
                                      const std::string& label, Vec2 position, float width, Color fill,
                                      Color text) {
    auto object = Element(parent, name, {width, kButtonHeight}, position);
    auto& image = object->AddComponent<engine::ui::Image>();
    image.SetColor(fill);
    // A radius of half the height, 70 of 140, turns both ends into half circles.
    image.SetShape(kButtonHeight / 2);
    auto& button = object->AddComponent<engine::ui::Button>();
    SetPressTints(button);
    // The caption is kSpacing narrower than the button, 628 of the default 660, which leaves 16
    // units free at each end. It does not wrap, so a long text stays on one line.
    auto& caption = Label(object->transform(), "Label", label, {width - kSpacing, kButtonHeight}, {},
                          kButtonTextSize, text);
    caption.SetBold(true);
    caption.SetWrap(false);
    caption.SetFace(engine::ui::TextFace::Display);
    return button;
}

engine::ui::Button& Theme::PrimaryButton(engine::Transform& parent, const std::string& name,
                                         const std::string& label, Vec2 position, float width) {
    // PillButton has already set a shape without a shadow. The call below sets it anew and so has
    // to repeat the radius to keep the pill form.
    auto& button = PillButton(parent, name, label, position, width, kAccent, kTextOnAccent);
    // The accent button floats a little above the panel.
    if (auto* image = button.sceneObject().GetComponent<engine::ui::Image>())
        image->SetShape(kButtonHeight / 2, {kAccent.r, kAccent.g, kAccent.b, 0.28f}, {0, -8}, 24);
    return button;
}

engine::ui::Button& Theme::SecondaryButton(engine::Transform& parent, const std::string& name,
                                           const std::string& label, Vec2 position, float width) {
    return PillButton(parent, name, label, position, width, kMuted, kTextPrimary);
}

engine::ui::Button& Theme::CloseButton(engine::Transform& parent, Vec2 position) {
    auto object = Element(parent, "Close", {kTouchTarget, kTouchTarget}, position);
    auto& image = object->AddComponent<engine::ui::Image>();
    image.SetColor(kMuted);
    // The element is a square of 120, so a radius of 60 makes it a circle.
    image.SetShape(kTouchTarget / 2);
    auto& button = object->AddComponent<engine::ui::Button>();
    SetPressTints(button);
    // No child here is named "Label" or "Name", so ButtonsAutomation falls back to the first text
    // and reports the cross itself as the label. The offset of 4 moves the glyph slightly up.
    Label(object->transform(), "Cross", "\u00D7", {kTouchTarget, kTouchTarget}, {0, 4}, 72, kTextSecondary);
    return button;
}

// The row object holds the toggle, the tap graphic and the animation. The label and the track are
// its children, and the fill and the knob are children of the track, so both are placed relative
// to the track's centre.
engine::ui::Toggle& Theme::Switch(engine::Transform& parent, const std::string& name,
                                  const std::string& label, Vec2 position, float width) {
    const float height = kTouchTarget + 20;
    auto row = Element(parent, name, {width, height}, position);
    // The row's own graphic takes the taps; it is the card colour, so it does not show.
    row->AddComponent<engine::ui::Image>().SetColor(kSurface);
    auto& toggle = row->AddComponent<engine::ui::Toggle>();
    SetPressTints(toggle);

    // In a row 780 wide the label is 780 - 132 - 32 = 616 wide and centred at -82, so it runs from
    // the left edge at -390 to 226. The track runs from 258 to 390, which leaves a gap of
    // kSpacing.
    auto& text = Label(row->transform(), "Label", label, {width - kSwitchTrack.x - kSpacing, height},
                       {-(kSwitchTrack.x + kSpacing) / 2, 0}, kBodySize, kTextPrimary);
    text.SetAlignment(engine::ui::TextAlign::Left);
    text.SetWrap(false);

    const Vec2 trackAt{(width - kSwitchTrack.x) / 2, 0};
    auto track = Element(row->transform(), "Track", kSwitchTrack, trackAt);
    auto& trackImage = track->AddComponent<engine::ui::Image>();
    trackImage.SetColor(kTrackOff);
    trackImage.SetShape(kSwitchTrack.y / 2);
    // Track, fill and knob all give up their hits, so a tap on the switch meets the row's graphic
    // just like a tap beside it.
    trackImage.SetHitTarget(false);
    auto fill = Element(track->transform(), "Fill", kSwitchTrack);
    auto& fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage.SetColor(kAccent);
    fillImage.SetShape(kSwitchTrack.y / 2);
    fillImage.SetHitTarget(false);
    // The fill covers the whole track and serves as the checkmark, which is how the track appears
    // to change colour when the toggle is on.
    toggle.SetCheckmark(&fillImage);
    toggle.SetTargetGraphic(&trackImage);

    // Starts on the left, the off side. At 26 from the centre the knob reaches 56 of the track's
    // half width of 66, so 10 units stay free at the end.
    auto knob = Element(track->transform(), "Knob", {kSwitchKnob, kSwitchKnob}, {-kSwitchTravel, 0});
    auto& knobImage = knob->AddComponent<engine::ui::Image>();
    knobImage.SetColor(kSurface);
    knobImage.SetShape(kSwitchKnob / 2, Color::FromBytes(0, 0, 0, 50), {0, -3}, 8);
    knobImage.SetHitTarget(false);

    auto& anim = row->AddComponent<UIToggleAnim>();
    // The animated checkmark is the knob, not the fill given to the toggle as its checkmark above.
    anim.checkmark = RectTransform::Of(*knob).ref<RectTransform>();
    anim.distance = kSwitchTravel;
    return toggle;
}

// Has the same height and card-coloured tap graphic as a Switch row, so both kinds line up in one
// list.
engine::ui::Button& Theme::RowButton(engine::Transform& parent, const std::string& name,
                                     const std::string& label, Vec2 position, float width) {
    const float height = kTouchTarget + 20;
    auto row = Element(parent, name, {width, height}, position);
    row->AddComponent<engine::ui::Image>().SetColor(kSurface);
    auto& button = row->AddComponent<engine::ui::Button>();
    SetPressTints(button);
    // In a row 780 wide the label is 660 wide and centred at -60, running from -390 to 270. The
    // chevron below is 60 wide and centred at 360, running from 330 to 390, so the two never
    // overlap.
    auto& text = Label(row->transform(), "Label", label, {width - kTouchTarget, height},
                       {-kTouchTarget / 2, 0}, kBodySize, kTextPrimary);
    text.SetAlignment(engine::ui::TextAlign::Left);
    text.SetWrap(false);
    Label(row->transform(), "Chevron", "\u203A", {kTouchTarget / 2, height},
          {(width - kTouchTarget / 2) / 2, 4}, 72, kTextSecondary);
    return button;
}
