/*
 * Labels a category tab, joins it to its toggle group and turns switching on into a sound and an
 * event carrying groupName, which must therefore be set before LoadGroup.
 */
#include "Screens/UIAreaText.h"

#include "Audio/AudioMgr.h"
#include "Frame/EventMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

void UIAreaText::LoadGroup(engine::ui::ToggleGroup* toggleGroup, bool isOn) {
    auto& transform = sceneObject().transform();
    if (transform.childCount() > 0) {
        auto& first = transform.GetChild(0);
        if (auto* label = first.sceneObject().GetComponent<engine::ui::Text>())
            label->SetText(groupName);
        if (first.childCount() > 0)
            if (auto* label = first.GetChild(0).sceneObject().GetComponent<engine::ui::Text>())
                label->SetText(groupName);
    }
    auto* toggle = sceneObject().GetComponent<engine::ui::Toggle>();
    if (!toggle)
        return;
    toggle->SetGroup(toggleGroup);
    // Set silently and before the listener is added, so building the row plays no sound and
    // switches no list.
    toggle->SetIsOnWithoutNotify(isOn);
    toggle->onValueChanged.Add([self = ref<UIAreaText>()](bool on) {
        if (auto* tab = self.get())
            tab->toggleEvent(on);
    });
}

void UIAreaText::toggleEvent(bool isOn) {
    // The tab being switched off is ignored, so a change of category sends one event, from the new
    // tab.
    if (!isOn)
        return;
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_SWITCH);
    EventMgr::Instance().Dispatch<std::string>(EVENT_ID::ACTIVE_CONTENT, groupName);
}
