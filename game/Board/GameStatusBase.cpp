/*
 * Helpers shared by the game states: asking for a state change, finding the camera, measuring the
 * unsafe screen rows, and moving progress and turns between the board and the play record. The
 * record functions look the picture up by the context's currentImgID, and both Store functions
 * write only when the value has changed. TurnsOf and ApplyTurns are two ends of one text format
 * and must change together.
 */
#include "Board/GameStatusBase.h"

#include "Board/JigsawCellGroup.h"
#include "Shared/Context.h"
#include "Storage/PlayerSingle.h"

#include "Board/BoardScene.h"
#include "Frame/EventMgr.h"
#include "Frame/ThreadMgr.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

void GameStatusBase::RequestChange() {
    ThreadMgr::Instance().callbacks.Enqueue(
        [] { EventMgr::Instance().Dispatch<>(EVENT_ID::CHANGE_GAME_STATUS); });
}

// Looks the camera up by name on each call, so callers must be ready for null.
engine::Camera* GameStatusBase::MainCamera() {
    auto* object = engine::SceneObject::Find(BoardScene::kCamera);
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

GameStatusBase::UnsafeShares GameStatusBase::Unsafe() {
    const float height = engine::ui::Canvas::ScreenSize().y;
    // Guards the divisions below; without a screen height no row counts as unsafe.
    if (height <= 0)
        return {};
    // On a screen 2000 pixels high, a top inset of 100 gives 0.05, while one of 900 would give
    // 0.45 and is cut to 0.25.
    const engine::SafeArea area = engine::Application::safeArea();
    // Never more than a quarter of the screen each, whatever the system reports.
    return {std::clamp(static_cast<float>(area.top) / height, 0.0f, 0.25f),
            std::clamp(static_cast<float>(area.bottom) / height, 0.0f, 0.25f)};
}

float GameStatusBase::PlacedPercent(const Context& shared) {
    // Pieces, not groups: a group emptied by a link is frozen too, and a placed group may
    // hold many pieces.
    if (shared.cellGroups.empty())
        return 0;
    // With 48 groups at set-up and 12 pieces in frozen groups the result is 25. Emptied groups add
    // no cells but still count in the total, which therefore stays the number of pieces.
    std::size_t placed = 0;
    for (const auto& [index, group] : shared.cellGroups)
        if (const JigsawCellGroup* g = group.get(); g && g->freeze)
            placed += g->cells.size();
    return static_cast<float>(placed) / static_cast<float>(shared.cellGroups.size()) * 100.0f;
}

// One digit per piece, at the position of the piece's index: on a 2 x 2 board with only piece 2
// turned once, the text is 0010. All pieces of a joined group get the group's turn.
std::string GameStatusBase::TurnsOf(const Context& shared) {
    std::string turns(static_cast<std::size_t>(std::max(0, shared.piecesX * shared.piecesY)), '0');
    for (const auto& [index, group] : shared.cellGroups)
        if (const JigsawCellGroup* g = group.get())
            for (const auto& cell : g->cells)
                if (const JigsawCell* piece = cell.get();
                    piece && piece->index >= 0 && static_cast<std::size_t>(piece->index) < turns.size())
                    turns[static_cast<std::size_t>(piece->index)] = static_cast<char>('0' + g->Turn());
    return turns;
}

// The text is accepted or refused as a whole. For four pieces 0130 fits, while 013 (too short) and
// 0140 (4 is no turn) leave every group unturned.
void GameStatusBase::ApplyTurns(const Context& shared, const std::string& turns) {
    const bool fits =
        turns.size() == static_cast<std::size_t>(std::max(0, shared.piecesX * shared.piecesY)) &&
        std::all_of(turns.begin(), turns.end(), [](char c) { return c >= '0' && c <= '3'; });
    for (const auto& [index, group] : shared.cellGroups)
        if (JigsawCellGroup* g = group.get()) {
            const bool known = fits && g->index >= 0 && static_cast<std::size_t>(g->index) < turns.size();
            g->SetTurn(known ? turns[static_cast<std::size_t>(g->index)] - '0' : 0);
        }
}

void GameStatusBase::StoreTurns(const Context& shared) {
    auto played = PlayerSingle::GetPlayed(shared.currentImgID);
    if (!played)
        return;
    // Equal text means nothing to save, so the record is not written again.
    std::string turns = TurnsOf(shared);
    if (played->turns == turns)
        return;
    played->turns = std::move(turns);
    PlayerSingle::SetPlayed(shared.currentImgID, *played);
}

void GameStatusBase::StoreProgress(const Context& shared) {
    auto played = PlayerSingle::GetPlayed(shared.currentImgID);
    if (!played)
        return;
    const float progress = PlacedPercent(shared);
    // Exact comparison is enough here: the same number of placed pieces always yields the same
    // float.
    if (played->progress == progress)
        return;
    played->progress = progress;
    PlayerSingle::SetPlayed(shared.currentImgID, *played);
}
