#include "Screens/UIHomePage.h"

#include "UI/Theme.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

namespace {

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto page = Theme::Page(parent, "UIHome");
    page->AddComponent<UIHomePage>();
    auto title = Theme::Element(page->transform(), "Title", {960, 140}, {0, -190}, {0.5f, 1});
    auto& text = title->AddComponent<engine::ui::Text>();
    text.SetText("Jigsaw");
    text.SetFontSize(Theme::kDisplaySize);
    text.SetBold(true);
    text.SetColor(Theme::kTextPrimary);
    return page;
}

} // namespace

void UIHomePage::RegisterTemplate() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
