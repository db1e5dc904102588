/*
 * Lays out the category tabs from left to right at a running x, then widens the row to fit them.
 */
#include "Screens/UIAreaView.h"

#include "Screens/UIAreaText.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

float UIAreaView::TabWidth(const std::string& name) {
    // A five-letter name gives 25 * 5 + 100 = 225 units.
    return 25.0f * static_cast<float>(engine::Utf8::Utf16Length(name)) + 100.0f;
}

void UIAreaView::CreateItem(const GroupIndex& groups) {
    auto* row = content.get();
    if (!row)
        return;
    auto* group = row->sceneObject().GetComponent<engine::ui::ToggleGroup>();
    float x = tabGap;
    engine::ui::Toggle* first = nullptr;
    for (const auto& [id, category] : groups) {
        auto tab = engine::Resources::Instantiate(tabTemplate, &row->sceneObject().transform());
        if (!tab)
            return;
        auto& rect = engine::ui::RectTransform::Of(*tab);
        const float width = TabWidth(category.name);
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({width, 100});
        rect.SetAnchoredPosition({x, 0});
        x += width + tabGap;
        auto* text = tab->GetComponent<UIAreaText>();
        if (!text)
            text = &tab->AddComponent<UIAreaText>();
        text->groupName = category.name;
        text->LoadGroup(group, false);
        if (!first)
            first = tab->GetComponent<engine::ui::Toggle>();
    }
    // x already includes the closing gap: tabs of 225 and 200 units with gaps of 24 end at 24 +
    // 225 + 24 + 200 + 24 = 497.
    row->SetSizeDelta({x, row->sizeDelta().y});
    // Switched on last and with notification, when every tab has its listener, so its event asks
    // for the first category's list.
    if (first)
        first->SetIsOn(true);
}
