/*
 * Ends the home screens' routines and puts the transition dialog in their place, then unloads the
 * fixed and pop-up layers on leaving.
 */
#include "Procedures/GPTransition.h"

#include "Frame/GameProcedure.h"
#include "UI/UIManagement.h"
#include "engine/ui/Canvas.h"

void GPTransition::OnEnter() {
    // Image loads and other routines of the home screens end here.
    GameProcedure::Instance().StopAllRoutines();
    auto& ui = UIManagement::Instance();
    // A missing root or canvas skips only this setting; the dialog below is shown either way.
    if (auto* canvas = ui.root ? ui.root->GetComponent<engine::ui::Canvas>() : nullptr)
        canvas->SetMatchWidthOrHeight(1.0f);
    ui.Show(DIALOG_TYPE::TRANSITION, DIALOG_LAYER_TYPE::FIXED, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
}

void GPTransition::OnExit() {
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::FIXED);
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::POP_UP);
}
