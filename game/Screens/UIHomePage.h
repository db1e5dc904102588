#pragma once
// The home page (dialog HOME, template "View/UIHome", fixed layer while the home
// procedure runs): three full-width pages side by side, the library, the daily puzzles
// and the player's own puzzles, switched by the three tab toggles along the bottom. A
// switch slides the new page in from the side of its tab and the old one out the other
// way, recolours the tab labels and animates the page title. The page also opens the
// settings dialog and shows the buttons of the own list's delete mode.
//
// A second switch while a slide runs finishes the running slide at once first, so no
// page is ever left off screen.

#include "UI/UIBase.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenSequence.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {
class RectTransform;
class Text;
class Toggle;
} // namespace engine::ui

class UIHomePage : public UIBase {
public:
    static constexpr std::string_view kPath = "View/UIHome";
    static constexpr engine::Color kChosen = engine::Color::FromBytes(251, 130, 3);
    static constexpr engine::Color kNotChosen = engine::Color::FromBytes(143, 150, 163);
    static constexpr float kTitleSeconds = 0.5f;
    static constexpr float kDaySeconds = 2.0f;

    engine::Ref<engine::ui::RectTransform> MenuObj;
    engine::Ref<engine::ui::RectTransform> DailyObj;
    engine::Ref<engine::ui::RectTransform> PlayerObj;
    engine::Ref<engine::SceneObject> DeleteObj;
    engine::Ref<engine::SceneObject> Del;
    engine::Ref<engine::SceneObject> Clo;
    engine::Ref<engine::SceneObject> setting;
    engine::Ref<engine::ui::Text> TitleTxt;
    engine::Ref<engine::ui::Text> DailyText;
    engine::Ref<engine::ui::Text> MenuTxt;
    engine::Ref<engine::ui::Text> DailyTxt;
    engine::Ref<engine::ui::Text> PlayerTxt;
    engine::Ref<engine::SceneObject> menuToggle;
    engine::Ref<engine::SceneObject> playerToggle;
    float switchSpeed = 200;
    std::unique_ptr<engine::TweenSequence> sequence;
    engine::Ref<engine::ui::RectTransform> tempObj;
    engine::Ref<engine::ui::RectTransform> currentObj;
    bool startMoveAnimator = false;
    bool startInverseMoveAnimator = false;

    void Show(std::shared_ptr<Context> shared) override;
    void Hide() override;
    void Close() override;
    void SetLock(bool locked) override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void OpenMenu(bool isOn);
    void OpenDaily(bool isOn);
    void OpenPlayer(bool isOn);
    void Open();
    void OpenSetting();

    // The page shown now (the incoming one while a slide runs).
    engine::ui::RectTransform* shownPage() const { return currentObj.get(); }
    bool isSliding() const { return startMoveAnimator || startInverseMoveAnimator; }
    // How far a page slides: the page's width (1080 on the reference screen).
    float PageWidth() const;

private:
    void TxtAnimator(std::string dest);
    void FinishSlide();
    void StartSlide(engine::ui::RectTransform& incoming, bool fromLeft);
    void Colour(engine::ui::Text* text, bool chosen);

    bool built = false;
    bool listening = false;
};
