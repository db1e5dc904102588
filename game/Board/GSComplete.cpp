#include "Board/GSComplete.h"

#include "Audio/AudioMgr.h"
#include "Board/BetweenRegionsInterstitial.h"
#include "Board/GSOnSplit.h"
#include "Board/GSOnSplitRotation.h"
#include "Board/GameStatus.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIManagement.h"

namespace {
constexpr float kFinished = 100.0f;
constexpr int kSingleRegionPieces = 24;
} // namespace

GSComplete::GSComplete(std::shared_ptr<Context> shared) : GameStatusBase(std::move(shared)) {
    RequestChange();
}

void GSComplete::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    auto played = PlayerSingle::GetPlayed(context->currentImgID);
    if (!played)
        return;
    if (Local::split_screen()) {
        played->currentId += 1;
        PlayerSingle::SetPlayed(context->currentImgID, *played);
        if (played->currentId < static_cast<int>(context->splitCellGroups.size())) {
            BetweenRegionsInterstitial::Request();
            AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_GAME_WIN_1);
            context->isProgress = true;
            if (context->isRotation)
                status.state = std::make_shared<GSOnSplitRotation>(std::move(shared));
            else
                status.state = std::make_shared<GSOnSplit>(std::move(shared));
            return;
        }
        // The last region stays the recorded one.
        played->currentId -= 1;
        // The smallest puzzle has a single region: its end is its only break.
        if (played->number == kSingleRegionPieces)
            BetweenRegionsInterstitial::Request();
    }
    played->progress = kFinished;
    PlayerSingle::SetPlayed(context->currentImgID, *played);
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_GAME_WIN_0);
    UIManagement::Instance().Show(DIALOG_TYPE::COMPLETE, DIALOG_LAYER_TYPE::DYNAMIC,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}
