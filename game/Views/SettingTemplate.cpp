/*
 * Builds the settings dialog in code and registers that builder under the template's path. Build
 * adds the UISetting script first, because each control is then bound to one of its handlers. Rows
 * are placed by a running y that drops one pitch at a time.
 */
#include "Views/SettingTemplate.h"

#include "UI/Theme.h"
#include "UI/UISetting.h"
#include "Views/TemplateBinding.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vec2;

constexpr float kRowWidth = Theme::kPanelWidth - 2 * Theme::kMargin;
constexpr float kRowPitch = 160;

void Divider(engine::Transform& panel, float y) {
    auto line = Theme::Element(panel, "Divider", {kRowWidth, 3}, {0, y});
    auto& image = line->AddComponent<engine::ui::Image>();
    image.SetColor(Theme::kMuted);
    // The line is decoration, so it must not take touches meant for the rows.
    image.SetHitTarget(false);
}

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto root = Theme::Backdrop(parent, "UISetting");
    auto& script = root->AddComponent<UISetting>();
    auto& panel = Theme::Panel(root->transform(), {Theme::kPanelWidth, 1040}).transform();
    Theme::Title(panel, "Settings", {0, 420});
    BindClick(Theme::CloseButton(panel, {Theme::kPanelWidth / 2 - 100, 420}), script, &UISetting::OnClose);

    // Row centres run 255, 95, -65, -225, -385. Each divider lies half a pitch below its row, the
    // first at 255 - 80 = 175, and the last row has none.
    float y = 255;
    auto& sound = Theme::Switch(panel, "Sound", "Sound effects", {0, y}, kRowWidth);
    // The script keeps references to the sound and split-screen switches; the lock switch below is
    // only bound to its handler.
    script.audio = sound.ref<engine::ui::Toggle>();
    BindValue(sound, script, &UISetting::OnSound);
    Divider(panel, y - kRowPitch / 2);

    y -= kRowPitch;
    auto& split = Theme::Switch(panel, "Play", "Split screen", {0, y}, kRowWidth);
    script.play = split.ref<engine::ui::Toggle>();
    BindValue(split, script, &UISetting::OnPlay);
    Divider(panel, y - kRowPitch / 2);

    y -= kRowPitch;
    BindValue(Theme::Switch(panel, "Lock", "Lock screen", {0, y}, kRowWidth), script, &UISetting::OnLock);
    Divider(panel, y - kRowPitch / 2);

    y -= kRowPitch;
    BindClick(Theme::RowButton(panel, "Ads", "Remove ads", {0, y}, kRowWidth), script, &UISetting::OnAds);
    Divider(panel, y - kRowPitch / 2);

    y -= kRowPitch;
    BindClick(Theme::RowButton(panel, "Restore", "Restore purchases", {0, y}, kRowWidth), script,
              &UISetting::OnRestore);
    return root;
}

} // namespace

void SettingTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
