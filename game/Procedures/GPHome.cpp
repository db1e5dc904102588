#include "Procedures/GPHome.h"

#include "Storage/Local.h"
#include "UI/UIManagement.h"

void GPHome::OnEnter() {
    if (context)
        Local::RestoreSplitScreen(*context);
    UIManagement::Instance().Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::FIXED,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}

void GPHome::OnExit() {
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::FIXED);
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::DYNAMIC);
}
