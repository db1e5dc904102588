#pragma once
// A card of the player's own list: the preview, the name, the progress and piece-count
// texts and the rotation badge. Tapping it resumes an unfinished picture at once, or
// opens the difficulty dialog for a finished one. In delete mode an overlay takes the
// taps and selects or unselects the card instead.

#include "Shared/Picture.h"
#include "Shared/PlayerRecords.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class RawImage;
class Text;
class Toggle;
} // namespace engine::ui

class UIPreviewItemPlayer : public engine::Component {
public:
    std::int32_t groupId = 0;
    std::string id;
    std::int32_t number = 0;
    std::string icon;
    engine::Ref<engine::SceneObject> deleteObj;
    Played played;
    Picture picture;
    engine::Ref<engine::SceneObject> load;
    engine::Ref<engine::SceneObject> confirmBtn;
    engine::Ref<engine::ui::Toggle> deleteBtn;
    engine::Ref<engine::ui::Text> progressTxt;
    engine::Ref<engine::ui::Text> numberTxt;
    engine::Ref<engine::SceneObject> isRotation;
    engine::Ref<engine::ui::Text> nameText;

    void OnEnabled() override;
    void ShowDelete();
    void HideDelete();
    void OnDelete();
    void OnClickBtn();

    engine::ui::RawImage* image() const;
    bool loaded() const;
    bool selected() const;
    bool inDeleteMode() const;
};
