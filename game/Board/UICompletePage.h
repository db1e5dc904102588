#pragma once
// The completion page (dialog COMPLETE, on the dynamic layer above the game page): the
// finished picture, what was achieved, and the way back to the home screens. The win
// sound is the completion state's.

#include "UI/UIBase.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine::ui {
class RawImage;
class Text;
} // namespace engine::ui

class UICompletePage : public UIBase {
public:
    // The largest the white frame grows to, and the margin it leaves round the picture.
    static constexpr engine::Vec2 kFrameMax{900, 900};
    static constexpr float kFrameInset = 36;

    // Set on the template: the picture view, the frame round it (fitted to the picture,
    // which keeps its proportions), and the line under the title.
    engine::Ref<engine::ui::RawImage> image;
    engine::Ref<engine::SceneObject> frame;
    engine::Ref<engine::ui::Text> summary;

    // Shows the finished picture of the current game.
    void Show(std::shared_ptr<Context> shared) override;
    // Back to the home screens, storing the progress, and the game page goes.
    void OnClose();
    // The back key does what the close button does.
    bool OnBack() override;

private:
    void FitPicture();
};
