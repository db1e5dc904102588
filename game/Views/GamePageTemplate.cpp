/*
 * Builds the game page and the two kinds of tray item, and registers all three. BuildPage creates
 * the root and its UIGamePage, then passes the script and a reference to it through the Build
 * functions, which add the tray, the picture card, the corner buttons and the settings bar. Each
 * function stores the parts the page needs in the script's fields and connects controls to the
 * page's methods. Their order matters, because later siblings lie over earlier ones. Items are not
 * created here: the page gets their template names.
 */
#include "Views/GamePageTemplate.h"

#include "Board/UIDragItem.h"
#include "Board/UIGamePage.h"
#include "Board/UITrayArea.h"
#include "UI/Theme.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // Toggle.h uses it inline

#include <string>

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;
using PageRef = engine::Ref<UIGamePage>;

// The tray: as high as the strip the board keeps free (20.9 % of 2340), reaching a
// little below the screen so that only its upper corners are rounded.
constexpr float kTrayHeight = 489;
constexpr float kTrayOverhang = 60;
constexpr float kStripHeight = 320;
constexpr float kStripGap = 16; // between the strip and the screen's lower edge
constexpr float kHeaderY = -86; // the header row's centre, from the tray's top
constexpr float kPillHeight = Theme::kTouchTarget;
constexpr float kPillText = 40;
constexpr float kBadge = 76;
// Tray items: the card, and the frame the piece's tile (two cells each way) is fitted in.
constexpr float kItemCard = 280;
// Slightly larger than the card, by 5 units on each side: the piece's own cell takes about half of
// the tile, 145 units, and the rest is room for tabs.
constexpr float kPieceFrame = 290;
// The round buttons of the upper corners.
constexpr float kRoundButton = 132;
constexpr float kCornerInset = 54;
// The settings bar: its travel is the page's.
constexpr float kSettingsHeight = -UIGamePage::kSettingTravel;
constexpr Vec2 kPictureCard{400, 400};

constexpr Color kHeaderText = Theme::kTextSecondary;
constexpr Color kCardShadow = Color::FromBytes(60, 40, 20, 40);

// Takes no hits, so a label lying on a button or toggle leaves the tap to the control beneath it.
// The text stays on one line.
engine::ui::Text& AddText(engine::SceneObject& object, const std::string& text, float size, Color color,
                          bool bold = true) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetWrap(false);
    label.SetHitTarget(false);
    return label;
}

// Leaves the image's hit setting untouched, so callers switch it off for pure decoration and leave
// it alone where the image has to catch taps.
engine::ui::Image& AddImage(engine::SceneObject& object, Color color, float radius = 0) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetShape(radius);
    return image;
}

// A label filling `parent`.
engine::ui::Text& Caption(engine::Transform& parent, const std::string& text, float size, Color color) {
    auto object = Theme::Element(parent, "Label", {}, {});
    RectTransform::Of(*object).StretchToParent();
    return AddText(*object, text, size, color);
}

// ---- Tray items -----------------------------------------------------------------------

engine::Ref<engine::SceneObject> BuildItem(engine::Transform* parent, Color card) {
    auto object = engine::SceneObject::Create("Item", parent);
    object->SetLayer(5);
    auto& rect = RectTransform::Of(*object);
    // Anchored to the left middle of its parent, so an item's x counts from the left end of the
    // strip's content.
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetSizeDelta({kItemCard, kItemCard});
    auto& image = AddImage(*object, card, Theme::kCardRadius);
    image.SetShape(Theme::kCardRadius, kCardShadow, {0, -6}, 18);
    auto& item = object->AddComponent<UIDragItem>();
    // The piece's shadow, a little down and to the right, outlines light pieces.
    auto shadow = Theme::Element(object->transform(), "Shadow", {kPieceFrame, kPieceFrame}, {5, -5});
    auto& shadowImage = shadow->AddComponent<engine::ui::Image>();
    // Shadow and piece both let hits through to the card, the object that carries UIDragItem. The
    // shadow is created first and so lies under the piece.
    shadowImage.SetHitTarget(false);
    item.shadow = shadowImage.ref<engine::ui::Image>();
    auto piece = Theme::Element(object->transform(), "Piece", {kPieceFrame, kPieceFrame});
    auto& pieceImage = piece->AddComponent<engine::ui::Image>();
    pieceImage.SetHitTarget(false);
    item.image = pieceImage.ref<engine::ui::Image>();
    return object;
}

// ---- The tray -------------------------------------------------------------------------

// A pill toggle of the header, right-aligned `right` units from the tray's right edge.
engine::ui::Toggle& PillToggle(engine::Transform& tray, const std::string& name, const std::string& label,
                               float width, float right) {
    // Anchored to the tray's upper-right corner, hence the negative x. The picture pill has right
    // = 48 + 230 + 20 = 298 and width 250, so its centre is at -423 and it spans -298 to -548.
    auto object = Theme::Element(tray, name, {width, kPillHeight}, {-right - width / 2, kHeaderY}, {1, 1});
    auto& back = AddImage(*object, Theme::kMuted, kPillHeight / 2);
    auto& toggle = object->AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&back);
    auto on = Theme::Element(object->transform(), "On", {width, kPillHeight});
    auto& onImage = AddImage(*on, Theme::kAccent, kPillHeight / 2);
    onImage.SetHitTarget(false);
    // The checkmark is an overlay covering the whole pill, not a small tick. The caption is
    // created after it, so the text stays readable on top.
    toggle.SetCheckmark(&onImage);
    auto& text = Caption(object->transform(), label, kPillText, Theme::kTextPrimary);
    // The text colour follows the change event alone. The label starts in its off colour, so a
    // toggle switched on without that event would keep the wrong one.
    toggle.onValueChanged.Add([label = text.ref<engine::ui::Text>()](bool isOn) {
        if (auto* t = label.get())
            t->SetColor(isOn ? Theme::kTextOnAccent : Theme::kTextPrimary);
    });
    return toggle;
}

void BuildHint(engine::Transform& tray, UIGamePage& script, const PageRef& page, float width, float right) {
    auto object = Theme::Element(tray, "Hint", {width, kPillHeight}, {-right - width / 2, kHeaderY}, {1, 1});
    auto& back = AddImage(*object, Theme::kAccent, kPillHeight / 2);
    back.SetShape(kPillHeight / 2, {Theme::kAccent.r, Theme::kAccent.g, Theme::kAccent.b, 0.3f}, {0, -6}, 18);
    auto& button = object->AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&back);
    button.onClick.Add([page] {
        if (auto* p = page.get())
            p->HintBtn();
    });
    auto& label = Caption(object->transform(), "\u2605 Hint", kPillText, Theme::kTextOnAccent);
    RectTransform::Of(label.sceneObject()).SetOffsetMax({-24, 0}); // clear of the badge

    // The count badge on the upper-right corner, inside the tray's top edge.
    auto badge =
        Theme::Element(object->transform(), "Badge", {kBadge, kBadge}, {width / 2 - 6, kPillHeight / 2 - 14});
    // With a width of 230 the badge's centre is 109 right of the pill's centre and its edge at
    // 147, 32 past the pill; the tray's margin of 48 leaves 16. It also rises 24 above the pill,
    // and the tray's mask would cut it off if the pill's half height plus 24 exceeded the 86 units
    // up to the tray's edge.
    auto& badgeImage = AddImage(*badge, Theme::kSurface, kBadge / 2);
    badgeImage.SetShape(kBadge / 2, Theme::kShadow, {0, -3}, 10);
    badgeImage.SetHitTarget(false);
    auto& count = Caption(badge->transform(), "0", 38, Theme::kAccent);

    // The advertisement mark: hints come from watching an advertisement.
    auto ads = Theme::Element(object->transform(), "Ads", {84, 48}, {-width / 2 + 36, kPillHeight / 2 - 14});
    AddImage(*ads, Theme::kTextPrimary, 24).SetHitTarget(false);
    Caption(ads->transform(), "AD", 28, Theme::kTextOnAccent);
    // Hidden until it is switched on through the script's hintAds field.
    ads->SetActive(false);

    script.hintBtn = button.ref<engine::ui::Button>();
    // Despite its name this field takes the badge's whole object, so hiding it hides the count as
    // well.
    script.hintImage = badge;
    script.hintTxt = count.ref<engine::ui::Text>();
    script.hintAds = ads;
}

void BuildTray(engine::Transform& page, UIGamePage& script, const PageRef& pageRef) {
    // The tray's colour goes on under the gesture bar, down to the screen's edge.
    auto base = Theme::Element(page, "TrayBase", {0, 0}, {0, 0}, {0.5f, 0});
    // Anchors at both lower corners make the width follow the page; the size's x of 0 then means
    // no extra width. The tray and the strip below use the same arrangement.
    RectTransform::Of(*base).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(*base).SetPivot({0.5f, 0});
    AddImage(*base, Theme::kBackground).SetHitTarget(false);
    base->AddComponent<engine::ui::SafeArea>().SetMode(engine::ui::SafeArea::Mode::Bleed);
    auto tray =
        Theme::Element(page, "Tray", {0, kTrayHeight + kTrayOverhang}, {0, -kTrayOverhang}, {0.5f, 0});
    auto& trayRect = RectTransform::Of(*tray);
    trayRect.SetAnchors({0, 0}, {1, 0});
    // With the pivot on the lower edge, a y of -60 drops that edge 60 below the screen. The tray
    // is 489 + 60 = 549 high, so 489 units remain visible.
    trayRect.SetPivot({0.5f, 0});
    auto& panel = AddImage(*tray, Theme::kBackground, Theme::kPanelRadius);
    panel.SetShape(Theme::kPanelRadius, Theme::kShadow, {0, 10}, Theme::kPanelShadowBlur);
    // Cuts off whatever reaches past the tray, the scrolled items included.
    tray->AddComponent<engine::ui::RectMask>();
    // Reports the pointer entering and leaving the tray as a whole, which the page receives as
    // PointerEnter and PointerExit.
    auto& area = tray->AddComponent<UITrayArea>();
    area.onEnter.Add([pageRef] {
        if (auto* p = pageRef.get())
            p->PointerEnter();
    });
    area.onExit.Add([pageRef] {
        if (auto* p = pageRef.get())
            p->PointerExit();
    });

    // How many pieces wait: the number over a small caption.
    auto count =
        Theme::Element(tray->transform(), "Count", {200, 64}, {Theme::kMargin + 100, kHeaderY + 18}, {0, 1});
    // The box is 200 wide and centred at kMargin + 100, so left-aligned text begins exactly at the
    // margin. The page writes the number through trayCount.
    auto& countText = AddText(*count, "", 52, Theme::kTextPrimary);
    countText.SetAlignment(engine::ui::TextAlign::Left);
    script.trayCount = countText.ref<engine::ui::Text>();
    auto caption = Theme::Element(tray->transform(), "CountCaption", {200, 40},
                                  {Theme::kMargin + 100, kHeaderY - 30}, {0, 1});
    AddText(*caption, "pieces left", 30, kHeaderText, false).SetAlignment(engine::ui::TextAlign::Left);

    // The header is laid out from the right edge: hint from 48 to 278, picture from 298 to 548,
    // edges from 568 to 798. Each pill's right value adds up the widths and gaps before it, so a
    // changed width moves the ones to its left.
    constexpr float kHintWidth = 230, kPictureWidth = 250, kEdgeWidth = 230, kGap = 20, kRight = 48;
    BuildHint(tray->transform(), script, pageRef, kHintWidth, kRight);
    auto& see =
        PillToggle(tray->transform(), "See", "\u25A3 Picture", kPictureWidth, kRight + kHintWidth + kGap);
    auto& hide = PillToggle(tray->transform(), "Hide", "\u25A2 Edges", kEdgeWidth,
                            kRight + kHintWidth + kPictureWidth + 2 * kGap);
    // This is the second listener on the toggle; the one from PillToggle, which recolours the
    // label, stays in place.
    see.onValueChanged.Add([pageRef](bool on) {
        if (auto* p = pageRef.get())
            p->See(on);
    });
    hide.onValueChanged.Add([pageRef](bool on) {
        if (auto* p = pageRef.get())
            p->HideCellEdge(on);
    });
    script.see = see.ref<engine::ui::Toggle>();
    script.hide = hide.ref<engine::ui::Toggle>();

    auto strip = Theme::Element(tray->transform(), "Strip", {0, kStripHeight}, {0, kTrayOverhang + kStripGap},
                                {0.5f, 0});
    // The strip starts 60 + 16 = 76 above the tray's lower edge, which is 16 above the screen's,
    // and ends 336 above the screen's edge. The header row is centred at 489 - 86 = 403, so a
    // taller strip would soon run into the pills.
    auto& stripRect = RectTransform::Of(*strip);
    stripRect.SetAnchors({0, 0}, {1, 0});
    stripRect.SetPivot({0.5f, 0});
    auto content =
        Theme::Element(strip->transform(), "Content", {0, UIGamePage::kContentHeight}, {}, {0, 0.5f});
    auto& contentRect = RectTransform::Of(*content);
    // The content starts with no width. With anchor and pivot on the left, it grows to the right
    // when it is widened, and its first item keeps its place.
    contentRect.SetPivot({0, 0.5f});

    // The scroll view sits on the tray, but its viewport is the strip, so the header pills are not
    // part of what scrolls.
    auto& scroll = tray->AddComponent<engine::ui::ScrollView>();
    scroll.SetViewport(&stripRect);
    scroll.SetContent(&contentRect);
    scroll.SetVertical(false);
    scroll.SetHorizontal(true);
    script.scrollRect = scroll.ref<engine::ui::ScrollView>();
}

// ---- Upper corners, settings, reference picture ---------------------------------------

engine::SceneObject& RoundButton(engine::Transform& page, const std::string& name, const std::string& glyph,
                                 Vec2 anchor, float x) {
    // The caller passes x with its sign, positive from the left corner and negative from the
    // right; y is the same for both, so the buttons stay level.
    auto object = Theme::Element(page, name, {kRoundButton, kRoundButton},
                                 {x, -kCornerInset - kRoundButton / 2}, anchor);
    auto& image = AddImage(*object, Theme::kSurface, kRoundButton / 2);
    image.SetShape(kRoundButton / 2, Theme::kShadow, {0, -6}, 22);
    Caption(object->transform(), glyph, 60, Theme::kTextPrimary);
    // Returned without a control: the caller adds a Button or a Toggle, whichever the corner
    // needs.
    return *object;
}

void BuildCorners(engine::Transform& page, UIGamePage& script, const PageRef& pageRef) {
    auto& close = RoundButton(page, "Close", "\u2715", {0, 1}, kCornerInset + kRoundButton / 2);
    close.AddComponent<engine::ui::Button>().onClick.Add([pageRef] {
        if (auto* p = pageRef.get())
            p->OnClose();
    });
    auto& setting = RoundButton(page, "Setting", "\u2699", {1, 1}, -kCornerInset - kRoundButton / 2);
    // A toggle and not a button, because its value stands for the bar being open or shut and is
    // passed on to Setting.
    auto& toggle = setting.AddComponent<engine::ui::Toggle>();
    toggle.onValueChanged.Add([pageRef](bool on) {
        if (auto* p = pageRef.get())
            p->Setting(on);
    });
    script.set = toggle.ref<engine::ui::Toggle>();

    // Split-screen play: the region in play and the whole puzzle's share, between the
    // corner buttons.
    auto region = Theme::Element(page, "Region", {560, kRoundButton - 36},
                                 {0, -kCornerInset - kRoundButton / 2}, {0.5f, 1});
    // Its height of 96 is centred on the same line as the 132-unit round buttons. It lets hits
    // through and stays hidden until the page activates it.
    AddImage(*region, Theme::kSurface, (kRoundButton - 36) / 2).SetHitTarget(false);
    script.regionText =
        Caption(region->transform(), "", kPillText, Theme::kTextPrimary).ref<engine::ui::Text>();
    region->SetActive(false);
}

void BuildSettings(engine::Transform& page, UIGamePage& script, const PageRef& pageRef) {
    auto scrim = Theme::Element(page, "SettingPanel", {}, {});
    RectTransform::Of(*scrim).StretchToParent();
    // Hits stay on here: with the bar open, a tap beside it lands on the scrim and calls SetToggle
    // instead of reaching the board.
    AddImage(*scrim, Theme::kScrim);
    scrim->AddComponent<engine::ui::SafeArea>().SetMode(engine::ui::SafeArea::Mode::Bleed);
    scrim->AddComponent<engine::ui::Button>().onClick.Add([pageRef] {
        if (auto* p = pageRef.get())
            p->SetToggle();
    });
    scrim->SetActive(false);
    script.SettingPanel = scrim;

    // The bar rests just above the screen and slides down by its own height; its panel
    // reaches a little higher, so its upper corners never show.
    const float width = Theme::kPanelWidth + 60;
    // A sibling of the scrim, not its child, so switching the scrim off does not take the bar with
    // it, for instance in the middle of a slide.
    auto screen = Theme::Element(page, "SettingScreen", {}, {});
    RectTransform::Of(*screen).StretchToParent();
    screen->AddComponent<engine::ui::SafeArea>().SetMode(engine::ui::SafeArea::Mode::Outset);
    auto container =
        Theme::Element(screen->transform(), "SettingContainer", {width, kSettingsHeight}, {}, {0.5f, 1});
    // The container's lower edge is pinned to the top of its parent, so at position 0 the bar lies
    // wholly above it. Moving it by kSettingTravel, which has to be negative as the height is its
    // opposite, brings the bar exactly into view.
    RectTransform::Of(*container).SetPivot({0.5f, 0});
    auto panelObject =
        Theme::Element(container->transform(), "Panel", {width, kSettingsHeight + 80}, {0, 0}, {0.5f, 0});
    RectTransform::Of(*panelObject).SetPivot({0.5f, 0});
    auto& panel = AddImage(*panelObject, Theme::kSurface, Theme::kPanelRadius);
    panel.SetShape(Theme::kPanelRadius, Theme::kShadow, Theme::kPanelShadowOffset, Theme::kPanelShadowBlur);

    // Heights count from the container's centre, so kSettingsHeight / 2 - 290 means 290 below its
    // upper edge; the sound switch is at 440 below, and the Done button 130 above the lower edge.
    auto& title = Theme::Title(container->transform(), "Settings", {0, kSettingsHeight / 2 - 290});
    title.SetAlignment(engine::ui::TextAlign::Center);
    auto& sound = Theme::Switch(container->transform(), "Audio", "\u266A  Sound",
                                {0, kSettingsHeight / 2 - 440}, Theme::kPanelWidth - 2 * Theme::kMargin);
    // The new value is not passed on, as Audio takes no argument; the page holds the toggle itself
    // in its audio field.
    sound.onValueChanged.Add([pageRef](bool) {
        if (auto* p = pageRef.get())
            p->Audio();
    });
    script.audio = sound.ref<engine::ui::Toggle>();
    Theme::PrimaryButton(container->transform(), "Done", "Done", {0, -kSettingsHeight / 2 + 130})
        .onClick.Add([pageRef] {
            if (auto* p = pageRef.get())
                p->SetToggle();
        });
    script.settingContainer = container;
}

void BuildPictureCard(engine::Transform& page, UIGamePage& script) {
    auto card = Theme::Element(page, "PictureCard", kPictureCard,
                               {-kCornerInset, -(kCornerInset + kRoundButton + 40)}, {1, 1});
    // Pivot and anchor are both the upper-right corner, so the card keeps that corner when it is
    // resized. Its top is at 54 + 132 + 40 = 226, 40 units below the settings button.
    RectTransform::Of(*card).SetPivot({1, 1});
    auto& back = AddImage(*card, Theme::kSurface, Theme::kCardRadius);
    back.SetShape(Theme::kCardRadius, Theme::kShadow, {0, -8}, 26);
    back.SetHitTarget(false); // the board stays playable under it
    auto picture = Theme::Element(card->transform(), "Picture", kPictureCard);
    auto& raw = picture->AddComponent<engine::ui::RawImage>();
    raw.SetHitTarget(false);
    card->SetActive(false);
    script.pictureCard = card;
    script.pictureImage = raw.ref<engine::ui::RawImage>();
}

engine::Ref<engine::SceneObject> BuildPage(engine::Transform* parent) {
    auto page = engine::SceneObject::Create("UIGame", parent);
    page->SetLayer(5);
    RectTransform::Of(*page).StretchToParent();
    auto& script = page->AddComponent<UIGamePage>();
    // The handlers copy this reference and look the page up when they run, so one that fires with
    // no page left does nothing.
    const PageRef pageRef = script.ref<UIGamePage>();
    script.fillTemplate = std::string(GamePageTemplate::kFillItem);
    script.returnTemplate = std::string(GamePageTemplate::kReturnItem);
    // The tray comes first, so everything built after it lies over it where they overlap.
    BuildTray(page->transform(), script, pageRef);
    BuildPictureCard(page->transform(), script);
    // The settings' dimming and bar come after the corner buttons, so they lie over them:
    // with the bar open, a tap at the close button's place cannot end the game.
    BuildCorners(page->transform(), script, pageRef);
    BuildSettings(page->transform(), script, pageRef);
    return page;
}

} // namespace

// The two item templates differ in the card's colour alone. The lambdas supply it, because a
// registered builder receives nothing but the parent.
void GamePageTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), BuildPage);
    engine::Resources::RegisterTemplate(
        std::string(kFillItem), [](engine::Transform* parent) { return BuildItem(parent, Theme::kSurface); });
    engine::Resources::RegisterTemplate(std::string(kReturnItem), [](engine::Transform* parent) {
        return BuildItem(parent, Theme::kAccentSoft);
    });
}
