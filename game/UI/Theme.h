#pragma once
// The game's look in one place: colours, sizes and type for a 1080 x 2340 portrait
// screen, and the few builders every template uses (pages, dimmed dialog backdrops,
// rounded panels, buttons with labels, texts, on/off switches). Every template and page
// takes its colours and sizes from here, so the game keeps one calm, warm look.
//
// Units are canvas units of the UI root (the height is always 2340), y upwards. Builders
// put a new element under `parent`, anchored at the parent's centre unless an anchor is
// given, and return its main component; the element is on the UI object layer.

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
} // namespace engine::ui

class Theme {
public:
    // ---- colours ------------------------------------------------------------------
    // The one warm accent: primary buttons, switches that are on, indicators.
    static constexpr engine::Color kAccent = engine::Color::FromBytes(251, 130, 3);
    static constexpr engine::Color kAccentSoft = engine::Color::FromBytes(255, 226, 191);
    // A calm warm paper behind every page, and the white of panels and cards.
    static constexpr engine::Color kBackground = engine::Color::FromBytes(246, 241, 233);
    static constexpr engine::Color kSurface = engine::Color::FromBytes(255, 255, 255);
    // Secondary buttons, switch tracks that are off, dividers.
    static constexpr engine::Color kMuted = engine::Color::FromBytes(240, 234, 226);
    static constexpr engine::Color kTrackOff = engine::Color::FromBytes(221, 213, 203);
    static constexpr engine::Color kTextPrimary = engine::Color::FromBytes(60, 52, 46);
    static constexpr engine::Color kTextSecondary = engine::Color::FromBytes(133, 122, 112);
    static constexpr engine::Color kTextOnAccent = engine::Color::FromBytes(255, 255, 255);
    // The dimming over the page behind an open dialog, and soft shadows.
    static constexpr engine::Color kScrim = engine::Color::FromBytes(38, 30, 24, 120);
    static constexpr engine::Color kShadow = engine::Color::FromBytes(60, 40, 20, 56);
    // A toast: dark, so it reads over any page.
    static constexpr engine::Color kToast = engine::Color::FromBytes(52, 45, 40, 235);

    // ---- sizes --------------------------------------------------------------------
    static constexpr engine::Vec2 kScreen{1080, 2340};
    // Nothing a finger presses is smaller than this on either side.
    static constexpr float kTouchTarget = 120;
    static constexpr float kMargin = 60;
    static constexpr float kSpacing = 32;
    static constexpr float kPanelWidth = 900;
    static constexpr float kPanelRadius = 56;
    static constexpr engine::Vec2 kPanelShadowOffset{0, -14};
    static constexpr float kPanelShadowBlur = 44;
    static constexpr float kButtonHeight = 140;
    static constexpr float kButtonWidth = 660;
    static constexpr float kCardRadius = 36;
    // On/off switches: the track, the knob, and how far the knob sits from the centre.
    static constexpr engine::Vec2 kSwitchTrack{132, 76};
    static constexpr float kSwitchKnob = 60;
    static constexpr float kSwitchTravel = 26;

    // ---- type (the bundled sans, bold for titles and buttons) ---------------------
    static constexpr float kDisplaySize = 96;
    static constexpr float kTitleSize = 64;
    static constexpr float kBodySize = 44;
    static constexpr float kButtonTextSize = 48;
    static constexpr float kCaptionSize = 38;

    // ---- builders -----------------------------------------------------------------
    // A bare element: a layout rectangle of `size` whose pivot sits `position` from
    // `anchor` (0..1 of the parent).
    static engine::Ref<engine::SceneObject> Element(engine::Transform& parent, const std::string& name,
                                                    engine::Vec2 size, engine::Vec2 position = {},
                                                    engine::Vec2 anchor = {0.5f, 0.5f});
    // A full-screen page object (for a template's root), filled with the page
    // background.
    static engine::Ref<engine::SceneObject> Page(engine::Transform* parent, const std::string& name);
    // A dialog's root: a full-screen object dimming what lies below it. The dimming takes
    // the taps that miss the panel, so the page below never reacts to them.
    static engine::Ref<engine::SceneObject> Backdrop(engine::Transform* parent, const std::string& name);
    // A white rounded panel with a soft shadow that pops in each time it is shown.
    static engine::ui::Image& Panel(engine::Transform& parent, engine::Vec2 size, engine::Vec2 position = {});
    static engine::ui::Text& Title(engine::Transform& parent, const std::string& text, engine::Vec2 position,
                                   float width = kPanelWidth - 2 * kMargin);
    static engine::ui::Text& Body(engine::Transform& parent, const std::string& text, engine::Vec2 position,
                                  engine::Vec2 size);
    // A pill-shaped button with a centred label: primary in the accent, secondary quiet.
    static engine::ui::Button& PrimaryButton(engine::Transform& parent, const std::string& name,
                                             const std::string& label, engine::Vec2 position,
                                             float width = kButtonWidth);
    static engine::ui::Button& SecondaryButton(engine::Transform& parent, const std::string& name,
                                               const std::string& label, engine::Vec2 position,
                                               float width = kButtonWidth);
    // A round close button (a cross) for a panel's upper-right corner.
    static engine::ui::Button& CloseButton(engine::Transform& parent, engine::Vec2 position);
    // A settings row of `width` x kTouchTarget+: a label on the left and a switch on the
    // right. The whole row is the toggle's touch area; the accent fill of the track shows
    // while on and the knob slides (UIToggleAnim on the row's object).
    static engine::ui::Toggle& Switch(engine::Transform& parent, const std::string& name,
                                      const std::string& label, engine::Vec2 position, float width);
    // A plain row that acts as a button: a label on the left and a chevron on the right.
    static engine::ui::Button& RowButton(engine::Transform& parent, const std::string& name,
                                         const std::string& label, engine::Vec2 position, float width);

private:
    static engine::ui::Button& PillButton(engine::Transform& parent, const std::string& name,
                                          const std::string& label, engine::Vec2 position, float width,
                                          engine::Color fill, engine::Color text);
    static engine::ui::Text& Label(engine::Transform& parent, const std::string& name,
                                   const std::string& text, engine::Vec2 size, engine::Vec2 position,
                                   float fontSize, engine::Color color);
};
