#include "Procedures/GPHome.h"

#include "Board/GPGame.h"
#include "Board/UIExchangePage.h"
#include "Storage/Local.h"
#include "UI/UIManagement.h"
#include "engine/core/Memory.h"
#include "engine/core/WorkerQueue.h"

void GPHome::OnEnter() {
    if (context)
        Local::RestoreSplitScreen(*context);
    UIManagement::Instance().Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::FIXED,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
    framesToRelease = 2;
}

void GPHome::OnUpdate() {
    if (framesToRelease > 0 && --framesToRelease == 0)
        LetGoOfLastGame(context.get());
}

void GPHome::OnExit() {
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::FIXED);
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::DYNAMIC);
}

void GPHome::LetGoOfLastGame(Context* context) {
    GPGame::gameStatus.reset();
    if (context)
        UIExchangePage::ReleaseLastCut(*context);
    // The walk of the free lists takes several milliseconds on a large heap, and arriving
    // home is when the previews start loading: a worker does it, off the frame.
    engine::WorkerQueue::Post([] { engine::Memory::ReturnFreePages(); });
}
