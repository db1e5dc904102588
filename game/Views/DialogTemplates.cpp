/*
 * Builds the three question dialogs and registers each under its own name. All follow one path: a
 * backdrop root, the dialog's script on that root, a panel, then the badge, texts and buttons
 * placed from the panel's centre. The script has to exist before the buttons, since BindClick ties
 * each button to one of its methods. The dialogs share Badge and the text width kInner.
 */
#include "Views/DialogTemplates.h"

#include "UI/Theme.h"
#include "UI/UIConfirm.h"
#include "UI/UIConfirmDelete.h"
#include "UI/UINotNetwork.h"
#include "Views/TemplateBinding.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

constexpr float kInner = Theme::kPanelWidth - 2 * Theme::kMargin;

// A round badge with a bold sign, the dialog's mood at a glance.
void Badge(engine::Transform& panel, const char* sign, Vec2 position) {
    auto badge = Theme::Element(panel, "Badge", {168, 168}, position);
    auto& circle = badge->AddComponent<engine::ui::Image>();
    circle.SetColor(Theme::kAccentSoft);
    // Half of 168, which rounds the square into a full circle.
    circle.SetShape(84);
    circle.SetHitTarget(false);
    auto mark = Theme::Element(badge->transform(), "Sign", {168, 168}, {0, 4});
    auto& text = mark->AddComponent<engine::ui::Text>();
    text.SetText(sign);
    text.SetFontSize(104);
    text.SetBold(true);
    text.SetColor(Theme::kAccent);
    text.SetHitTarget(false);
}

engine::Ref<engine::SceneObject> BuildNotNetwork(engine::Transform* parent) {
    auto root = Theme::Backdrop(parent, "UINotNetwork");
    auto& script = root->AddComponent<UINotNetwork>();
    auto& panel = Theme::Panel(root->transform(), {Theme::kPanelWidth, 820}).transform();
    Badge(panel, "!", {0, 250});
    Theme::Title(panel, "No connection", {0, 105});
    Theme::Body(panel, "We could not reach the picture library. Check your connection and try again.",
                {0, -45}, {kInner, 150});
    // On a panel 820 high the lower edge is at -410, so a centre at kRetryY = -250 leaves 160
    // units below it.
    BindClick(Theme::PrimaryButton(panel, "Retry", "Retry", {0, DialogTemplates::kRetryY}), script,
              &UINotNetwork::OnRetry);
    return root;
}

engine::Ref<engine::SceneObject> BuildConfirm(engine::Transform* parent) {
    auto root = Theme::Backdrop(parent, "UIConfirm");
    auto& script = root->AddComponent<UIConfirm>();
    auto& panel = Theme::Panel(root->transform(), {Theme::kPanelWidth, 980}).transform();
    // The cross calls OnCancel2, not OnCancel: in this dialog OnCancel belongs to the restart
    // button further down, so swapping the two would make a dismissal start the puzzle afresh.
    BindClick(Theme::CloseButton(panel, {Theme::kPanelWidth / 2 - 100, 390}), script, &UIConfirm::OnCancel2);
    Badge(panel, "\u21BB", {0, 300});
    Theme::Title(panel, "Continue this puzzle?", {0, 150});
    Theme::Body(panel, "Your pieces are where you left them. Carry on, or start again with a new layout.",
                {0, 10}, {kInner, 150});
    BindClick(Theme::PrimaryButton(panel, "Continue", "Continue", {0, -180}), script, &UIConfirm::OnConfirm);
    BindClick(Theme::SecondaryButton(panel, "Restart", "Start afresh", {0, -350}), script,
              &UIConfirm::OnCancel);
    return root;
}

engine::Ref<engine::SceneObject> BuildConfirmDelete(engine::Transform* parent) {
    auto root = Theme::Backdrop(parent, "UIConfirmDelete");
    auto& script = root->AddComponent<UIConfirmDelete>();
    auto& panel = Theme::Panel(root->transform(), {Theme::kPanelWidth, 760}).transform();
    Badge(panel, "\u2715", {0, 220});
    auto& question = Theme::Title(panel, UIConfirmDelete::Question(0), {0, 75});
    // The title is built with the question for 0; this reference lets the script put another text
    // in its place.
    script.text = question.ref<engine::ui::Text>();
    Theme::Body(panel, "Their saved progress goes too.", {0, -35}, {kInner, 80});
    // Two buttons and the gap between them fill kInner exactly. If kInner were 800 and the spacing
    // 40, half would be 380 and the centres would lie at -210 and 210, leaving the buttons 40
    // apart and their outer edges at -400 and 400.
    const float half = (kInner - Theme::kSpacing) / 2;
    BindClick(Theme::SecondaryButton(panel, "Keep", "Keep", {-(half + Theme::kSpacing) / 2, -220}, half),
              script, &UIConfirmDelete::OnCancel);
    BindClick(Theme::PrimaryButton(panel, "Delete", "Delete", {(half + Theme::kSpacing) / 2, -220}, half),
              script, &UIConfirmDelete::OnConfirm);
    return root;
}

} // namespace

void DialogTemplates::Register() {
    engine::Resources::RegisterTemplate(std::string(kNotNetwork), BuildNotNetwork);
    engine::Resources::RegisterTemplate(std::string(kConfirm), BuildConfirm);
    engine::Resources::RegisterTemplate(std::string(kConfirmDelete), BuildConfirmDelete);
}
