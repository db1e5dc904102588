/*
 * Answers the automation interface's questions about a split-screen game. Both fields first go
 * through SplitGame, and where that finds no such game they give a JSON null.
 */
#include "Board/SplitAutomation.h"

#include "Board/GPGame.h"
#include "Board/GSOnSplit.h"
#include "Board/GameStatus.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "engine/platform/Script.h"

#include <nlohmann/json.hpp>

namespace {

// The state of a split-screen game on screen, or null.
const GameStatusBase* SplitGame() {
    const auto status = GPGame::gameStatus;
    // Region and Regions use the state's context without a check of their own, so a state that has
    // none must count as no game here.
    if (!status || !status->state || !status->state->context || !GameStatusBase::MainCamera() ||
        !Local::split_screen())
        return nullptr;
    return status->state.get();
}

} // namespace

void SplitAutomation::Register() {
    engine::Script::RegisterStateField("region", [] { return Region(); });
    engine::Script::RegisterStateField("regions", [] { return Regions(); });
}

nlohmann::json SplitAutomation::Region() {
    const GameStatusBase* state = SplitGame();
    if (!state)
        return {};
    if (const auto* playing = dynamic_cast<const GSOnSplit*>(state))
        return playing->cuttentId;
    // Between the states that play a region the record names it.
    const auto played = PlayerSingle::GetPlayed(state->context->currentImgID);
    // A picture without a record gives null, just as when no game is up.
    return played ? nlohmann::json(played->currentId) : nlohmann::json();
}

nlohmann::json SplitAutomation::Regions() {
    const GameStatusBase* state = SplitGame();
    return state ? nlohmann::json(state->context->splitCellGroups.size()) : nlohmann::json();
}
