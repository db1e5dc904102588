/*
 * Turns the choices made in the difficulty dialog into the settings of the next game. Showing it
 * fetches the shared context, displays its texture, looks up the picture's catalogue record and
 * clears the rotation and progress flags. The toggle then writes rotation straight into that
 * context, and start reads the piece count off the wheel, stores the matching grid and loads the
 * transition scene. Start needs the context that showing the dialog fetched.
 */
#include "Screens/UISelectDifficulty.h"

#include "Audio/AudioMgr.h"
#include "Board/PieceGrids.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Shared/Context.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <charconv>

void UISelectDifficulty::Show(std::shared_ptr<Context> shared) {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_POP_UP);
    UIBase::Show(std::move(shared));
    procedureContext = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!procedureContext)
        return;
    if (auto* image = preview.get())
        image->SetTexture(procedureContext->texture);
    const auto pictures = procedureContext->group2Pictures.find(procedureContext->currentGroupID);
    if (pictures)
        for (const auto& picture : *pictures)
            if (picture.uniqid == procedureContext->currentImgID) {
                procedureContext->picture = picture;
                break;
            }
    // Cleared on each showing, so flags left by an earlier resumed or rotated game do not carry
    // over into this one.
    procedureContext->isRotation = false;
    procedureContext->isProgress = false;
}

// The argument is ignored: the toggle's own state decides, and a missing toggle counts as off.
void UISelectDifficulty::IsRotation(bool) {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
    const bool on = rotion && rotion->isOn();
    if (auto* icon = rotationIcon.get())
        icon->SetColor(on ? engine::Color{1, 1, 1, 1} : engine::Color{kIconOff, kIconOff, kIconOff, 1});
    if (procedureContext)
        procedureContext->isRotation = on;
}

void UISelectDifficulty::OnEnterGame() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
    auto* wheel = LoopRect.get();
    if (!wheel || !procedureContext)
        return;
    auto& transform = wheel->sceneObject().transform();
    if (transform.childCount() == 0)
        return;
    // The wheel's last child is taken as the centre entry, and that entry's first child carries
    // the label.
    auto& centre = transform.GetChild(transform.childCount() - 1);
    if (centre.childCount() == 0)
        return;
    const auto* label = centre.GetChild(0).sceneObject().GetComponent<engine::ui::Text>();
    const std::string text = label ? label->text() : std::string();
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole label must be a number: "36" passes, while "36x" stops before the end and is
    // refused.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        engine::Log::Warning("difficulty: the centre entry \"" + text + "\" is not a piece count");
        return;
    }
    number = parsed;
    const auto grid = GridOf(number);
    // A count the cut does not know would start the last game's grid (or none at all).
    if (!grid) {
        engine::Log::Warning("difficulty: no piece grid of " + text + " pieces");
        return;
    }
    if (starting)
        return; // a second tap while the transition scene loads
    // Set only after every check has passed, so a refused tap leaves the button usable.
    starting = true;
    procedureContext->piecesX = grid->columns;
    procedureContext->piecesY = grid->rows;
    SceneMgr::AutoLoadScene(SCENE_ID::TRANSITION, [](engine::SceneLoad&) {
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::TRANSITION);
    });
}

void UISelectDifficulty::OnClose() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
    UIManagement::Instance().Close(DIALOG_TYPE::DIFFICULTY);
}

bool UISelectDifficulty::OnBack() {
    OnClose();
    return true;
}
