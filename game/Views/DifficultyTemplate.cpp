/*
 * Builds the dialog for choosing a piece count and rotation, and the entry that its wheel is
 * filled with. Build lays the panel out from the top edge downwards, with each row's height
 * derived from the one above, and gives UISelectDifficulty references to the preview, the wheel,
 * the rotation switch and its icon. The wheel receives the entry template by name, so both
 * templates have to be registered before the dialog is used. The wheel object is kept inactive
 * while it is being configured.
 */
#include "Views/DifficultyTemplate.h"

#include "Screens/UIDifficulty.h"
#include "Screens/UIDifficultyItem.h"
#include "Screens/UISelectDifficulty.h"
#include "UI/Theme.h"
#include "Views/TemplateBinding.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;

constexpr float kPanelHeight = 1560;
constexpr Vec2 kPreview{780, 585};
constexpr float kEntry = 136;

engine::Ref<engine::SceneObject> BuildWheelItem(engine::Transform* parent) {
    auto item = engine::SceneObject::Create("Entry", parent);
    item->SetLayer(5);
    RectTransform::Of(*item).SetSizeDelta({kEntry, kEntry});
    auto& image = item->AddComponent<engine::ui::Image>();
    image.SetColor(Theme::kMuted);
    image.SetShape(kEntry / 2);
    image.SetHitTarget(false);
    auto label = Theme::Element(item->transform(), "Count", {kEntry, kEntry}, {0, 2});
    auto& text = label->AddComponent<engine::ui::Text>();
    text.SetFontSize(48);
    text.SetBold(true);
    text.SetFace(engine::ui::TextFace::Display);
    text.SetWrap(false);
    text.SetColor(Theme::kTextPrimary);
    text.SetHitTarget(false);
    // Added once the image and the label are in place; no references are handed to it here.
    item->AddComponent<UIDifficultyItem>();
    return item;
}

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto root = Theme::Backdrop(parent, "UISelectDifficulty");
    auto& script = root->AddComponent<UISelectDifficulty>();
    auto& panel = Theme::Panel(root->transform(), {Theme::kPanelWidth + 60, kPanelHeight}).transform();
    // Positions count from the panel's centre with y up, so the top edge is at 780 and the bottom
    // edge at -780.
    const float top = kPanelHeight / 2;
    // The title starts at the preview's left edge, level with the close button, and ends
    // well clear of it.
    const float closeX = (Theme::kPanelWidth + 60) / 2 - 100;
    // The title's box runs from titleLeft (-390) to titleRight, so its centre is the mean of the
    // two and its width their difference. Left alignment then puts the first letter at the
    // preview's edge.
    const float titleLeft = -kPreview.x / 2;
    const float titleRight = closeX - Theme::kTouchTarget / 2 - 60;
    Theme::Title(panel, "Choose your puzzle", {(titleLeft + titleRight) / 2, top - 100},
                 titleRight - titleLeft)
        .SetAlignment(engine::ui::TextAlign::Left);
    BindClick(Theme::CloseButton(panel, {closeX, top - 100}), script, &UISelectDifficulty::OnClose);

    // The preview's upper edge is at 780 - 220 = 560 and its centre at 560 - 292.5 = 267.5.
    auto previewObject = Theme::Element(panel, "Preview", kPreview, {0, top - 220 - kPreview.y / 2});
    auto& preview = previewObject->AddComponent<engine::ui::RawImage>();
    preview.SetCornerRadius(Theme::kCardRadius);
    preview.SetHitTarget(false);
    script.preview = preview.ref<engine::ui::RawImage>();

    // 150 units below the preview's lower edge: 780 - 220 - 585 - 150 = -175. The caption (-55)
    // and the switch (-385) are placed from this value, so a change to the preview's height moves
    // them all.
    const float wheelY = top - 220 - kPreview.y - 150;
    auto& caption = Theme::Body(panel, "Pieces", {0, wheelY + 120}, {600, 60});
    caption.SetFontSize(Theme::kCaptionSize);
    // The centre entry's ring: it marks the chosen count whatever the wheel shows.
    auto ring = Theme::Element(panel, "Ring", {kEntry + 24, kEntry + 24}, {0, wheelY});
    // The ring is 160 across and an entry 136, so a rim of 12 units shows around the centred
    // entry. It is created before the wheel and therefore lies under the entries.
    auto& ringImage = ring->AddComponent<engine::ui::Image>();
    ringImage.SetColor(Theme::kAccentSoft);
    ringImage.SetShape((kEntry + 24) / 2);
    ringImage.SetHitTarget(false);
    auto wheelObject = Theme::Element(panel, "Wheel", {Theme::kPanelWidth - 20, 190}, {0, wheelY});
    auto& surface = wheelObject->AddComponent<engine::ui::Image>();
    surface.SetColor({1, 1, 1, 0}); // takes the drags along the whole strip
    // Cuts off entries where they leave the strip.
    wheelObject->AddComponent<engine::ui::RectMask>();
    wheelObject->SetActive(false); // the wheel sets itself up when enabled, once configured
    auto& wheel = wheelObject->AddComponent<UIDifficulty>();
    wheel.itemTemplate = std::string(DifficultyTemplate::kWheelItem);
    for (const auto entry : DifficultyTemplate::kEntries)
        wheel.number.emplace_back(entry);
    // Despite the field's name these are three theme colours, not pictures.
    wheel.sprites = {Theme::kAccent, Theme::kAccentSoft, Theme::kMuted};
    script.LoopRect = RectTransform::Of(*wheelObject).ref<RectTransform>();
    // Has to stay after the template name, the entries and the colours are set: enabled any
    // earlier, the wheel would set itself up from an incomplete list.
    wheelObject->SetActive(true);

    auto& rotation =
        Theme::Switch(panel, "Rotation", "Rotate pieces", {0, wheelY - 210}, Theme::kPanelWidth - 120);
    script.rotion = rotation.ref<engine::ui::Toggle>();
    BindValue(rotation, script, &UISelectDifficulty::IsRotation);
    // The rotation icon, left of the label.
    auto icon = Theme::Element(rotation.sceneObject().transform(), "Icon", {84, 84},
                               {-(Theme::kPanelWidth - 120) / 2 + 42, 0});
    // The 42 in the position above is half the icon's width, which puts its left edge flush with
    // the left edge of the switch row.
    auto& iconImage = icon->AddComponent<engine::ui::Image>();
    iconImage.SetColor(
        {UISelectDifficulty::kIconOff, UISelectDifficulty::kIconOff, UISelectDifficulty::kIconOff, 1});
    iconImage.SetShape(42);
    iconImage.SetHitTarget(false);
    auto glyph = Theme::Element(icon->transform(), "Glyph", {84, 84}, {0, 2});
    auto& glyphText = glyph->AddComponent<engine::ui::Text>();
    glyphText.SetText("\u21BB");
    glyphText.SetFontSize(52);
    glyphText.SetBold(true);
    glyphText.SetColor(Theme::kAccent);
    glyphText.SetHitTarget(false);
    script.rotationIcon = iconImage.ref<engine::ui::Image>();
    // Moves the switch's label right by 110, past the 84 units of the icon with 26 to spare. The
    // label is found by its object name; if no child is called that, the shift is skipped.
    if (auto* label = rotation.sceneObject().transform().Find("Label"))
        RectTransform::Of(label->sceneObject())
            .SetAnchoredPosition(RectTransform::Of(label->sceneObject()).anchoredPosition() + Vec2{110, 0});

    BindClick(Theme::PrimaryButton(panel, "Start", "Start", {0, -top + 130}), script,
              &UISelectDifficulty::OnEnterGame);
    return root;
}

} // namespace

void DifficultyTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(UISelectDifficulty::kPath), Build);
    engine::Resources::RegisterTemplate(std::string(kWheelItem), BuildWheelItem);
}
