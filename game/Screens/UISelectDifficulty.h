#pragma once
// The difficulty dialog (DIFFICULTY, template "View/UISelectDifficulty", dynamic layer):
// the picture's preview, the piece-count wheel, the rotation toggle, start and close.
// Its caller has put the picture's preview into the context's texture and its group and
// id into currentGroupID and currentImgID; start writes the grid of the centre entry and
// loads the transition scene.

#include "UI/UIBase.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine::ui {
class Image;
class RawImage;
class RectTransform;
class Toggle;
} // namespace engine::ui

class UISelectDifficulty : public UIBase {
public:
    static constexpr std::string_view kPath = "View/UISelectDifficulty";
    // The grey of the rotation icon while rotation is off.
    static constexpr float kIconOff = 0.8f;

    engine::Ref<engine::ui::RawImage> preview;
    engine::Ref<engine::ui::Toggle> rotion;
    engine::Ref<engine::ui::Image> rotationIcon;
    engine::Ref<engine::ui::RectTransform> LoopRect;

    void Show(std::shared_ptr<Context> shared) override;
    void OnEnterGame();
    void IsRotation(bool isOn);
    void OnClose();
    // The back key does what the close button does.
    bool OnBack() override;

    std::int32_t chosenNumber() const { return number; }

private:
    std::int32_t number = 20;
    bool starting = false;
    std::shared_ptr<Context> procedureContext;
};
