/*
 * Decides what follows once the pieces in play are placed. Handle loads the picture's play record;
 * in split-screen play it advances the region number and replaces the state while regions are
 * left. At the end it stores full progress, then Finish sweeps the light band over the picture and
 * opens the completion page. If the band or the picture is missing, the page opens at once.
 */
#include "Board/GSComplete.h"

#include "Audio/AudioMgr.h"
#include "Board/BetweenRegionsInterstitial.h"
#include "Board/BoardScene.h"
#include "Board/GSOnSplit.h"
#include "Board/GSOnSplitRotation.h"
#include "Board/GameStatus.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIManagement.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace {
constexpr float kFinished = 100.0f;
constexpr int kSingleRegionPieces = 24;

void ShowCompletePage() {
    UIManagement::Instance().Show(DIALOG_TYPE::COMPLETE, DIALOG_LAYER_TYPE::DYNAMIC,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}
} // namespace

GSComplete::GSComplete(std::shared_ptr<Context> shared) : GameStatusBase(std::move(shared)) {
    RequestChange();
}

void GSComplete::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    // Without a play record there is nothing to advance or mark finished, so no page opens either.
    auto played = PlayerSingle::GetPlayed(context->currentImgID);
    if (!played)
        return;
    if (Local::split_screen()) {
        // With four regions, a currentId of 2 becomes 3 and play goes on; 3 becomes 4, fails the
        // test below and is put back to 3 before the final store.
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
            // Leaves before progress is set to 100, which belongs to the last region.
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
    engine::SceneObject* root = engine::SceneObject::Find(BoardScene::kRoot);
    engine::Transform* band = root ? root->transform().Find(BoardScene::kSweep) : nullptr;
    engine::SceneObject* sweep = band ? &band->sceneObject() : nullptr;
    const auto& picture = context->sourceTexture;
    if (!sweep || !picture) {
        ShowCompletePage();
        return;
    }
    sweep->StartRoutine(
        Finish(sweep->ref(), static_cast<float>(picture->width()), static_cast<float>(picture->height())));
}

// The parameters are taken by value because the coroutine's frame outlives the call that starts
// it.
engine::Routine GSComplete::Finish(engine::Ref<engine::SceneObject> sweep, float width, float height) {
    sweep->transform().SetLocalScale({width, height, 1});
    sweep->SetActive(true);
    // The band's centre (the middle of its texture) crosses from beyond the left edge to
    // beyond the right one; the texture spans two board widths.
    const double start = engine::Time::time();
    for (float t = 0; t < 1.0f;) {
        // Clamped to 1, so the last pass sets exactly 0.75 - 1.25 = -0.5 however late the frame
        // is, and the loop then ends. At half time the offset is 0.125.
        t = std::min(1.0f, static_cast<float>((engine::Time::time() - start) / kFinishSeconds));
        if (auto* quad = sweep->GetComponent<engine::QuadRenderer>(); quad && quad->material())
            quad->material()->SetMainTextureOffset({0.75f - 1.25f * t, 0});
        co_await engine::NextFrame{};
    }
    sweep->SetActive(false);
    ShowCompletePage();
}
