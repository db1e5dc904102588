/*
 * Lets a script drive and observe the running game. Register installs the play command, the dialog
 * and procedure probes and their state fields, then has the other automation classes add theirs.
 * The probes read live state at each call and keep nothing between calls. Play checks its whole
 * input first, then fills the shared context and loads the transition scene, whose completion
 * changes the procedure.
 */
#include "Procedures/Automation.h"

#include "Board/BoardAutomation.h"
#include "Board/ExchangeAutomation.h"
#include "Board/GamePageAutomation.h"
#include "Board/PieceGrids.h"
#include "Board/SplitAutomation.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Screens/HomeAutomation.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "UI/ButtonsAutomation.h"
#include "UI/UIManagement.h"
#include "engine/platform/Script.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace {
std::string CurrentProcedure() {
    // Exists is asked first because Instance would create the procedure machine just by being
    // read.
    return GameProcedure::Exists() ? ToString(GameProcedure::Instance().current().type()) : "NONE";
}
// Every registered dialog, layer by layer, with whether it is shown and takes input.
nlohmann::json Dialogs() {
    auto& ui = UIManagement::Instance();
    nlohmann::json list = nlohmann::json::array();
    if (!ui.IsInitialized())
        return list;
    for (auto* layer : ui.layers())
        for (const auto& [dialog, component] : layer->type2Component) {
            const UIBase* script = component.get();
            // A dialog counts as active only if its layer is active too. One without a live script
            // is listed as not locked.
            list.push_back({{"name", ToString(dialog)},
                            {"layer", layer->name()},
                            {"active", layer->IsActive() && layer->IsActive(dialog)},
                            {"locked", script && script->IsLocked()}});
        }
    return list;
}

// A name found in several layers counts as shown if one of those entries is active.
bool DialogShown(const std::string& name) {
    for (const auto& dialog : Dialogs())
        if (dialog["name"] == name && dialog["active"] == true)
            return true;
    return false;
}
// play UNIQID PIECES [rotate] [full|split]: starts a catalogue picture the way the
// difficulty dialog's start button does.
std::unique_ptr<engine::ScriptCommand> Play(const engine::Script::Args& args) {
    int pieces = 0;
    if (args.size() < 2 || !engine::Script::ParseInt(args[1], pieces)) {
        engine::Script::Fail("usage: play UNIQID PIECES [rotate] [full|split]");
        return nullptr;
    }
    const auto grid = GridOf(pieces);
    auto context = GameProcedure::Exists() ? GameProcedure::Instance().GetCurrentProcedureContext() : nullptr;
    if (!grid || !context) {
        engine::Script::Fail(!grid ? "play: no grid of " + args[1] + " pieces"
                                   : "play: the catalogue is not loaded");
        return nullptr;
    }
    // Ordinary pictures are searched first, so an id present in both indexes resolves to the one
    // in id2picture.
    const Picture* picture = nullptr;
    for (const auto* index : {&context->id2picture, &context->id2suit})
        if (!picture)
            picture = index->find(args[0]);
    if (!picture) {
        engine::Script::Fail("play: no picture " + args[0] + " in the catalogue");
        return nullptr;
    }
    bool rotate = false;
    // Empty means no mode was asked for, and the player's setting is then left alone. When full
    // and split are both given, the last one wins.
    std::optional<bool> split;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "rotate")
            rotate = true;
        else if (args[i] == "full" || args[i] == "split")
            split = args[i] == "split";
        else {
            engine::Script::Fail("play: unknown word " + args[i]);
            return nullptr;
        }
    }
    // The mode asked for holds for this game only: the player's own setting comes back.
    if (split)
        Local::ForceSplitScreen(*context, *split);
    // Nothing in the context changes before this point, so a rejected command leaves it as it was.
    // It must be filled before the scene load, because the next procedure receives this same
    // context.
    context->picture = *picture;
    context->currentImgID = picture->uniqid;
    context->currentGroupID = picture->group_id;
    context->isRotation = rotate;
    context->isProgress = false;
    // The piece count only selects the grid; the game is given its columns and rows.
    context->piecesX = grid->columns;
    context->piecesY = grid->rows;
    SceneMgr::AutoLoadScene(SCENE_ID::TRANSITION, [](engine::SceneLoad&) {
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::TRANSITION);
    });
    // Null on success as well: the load carries on by itself, and a script can follow it through
    // the procedure probe.
    return nullptr;
}

} // namespace

void Automation::Register() {
    engine::Script::RegisterCommand("play", Play);
    engine::Script::RegisterProbe("dialog", {DialogShown, [] { return Dialogs().dump(); }});
    engine::Script::RegisterStateField("dialogs", [] { return Dialogs(); });
    engine::Script::RegisterProbe("procedure",
                                  {[](const std::string& name) { return CurrentProcedure() == name; },
                                   [] { return CurrentProcedure(); }});
    engine::Script::RegisterStateField("procedure", [] { return nlohmann::json(CurrentProcedure()); });
    ButtonsAutomation::Register();
    HomeAutomation::Register();
    ExchangeAutomation::Register();
    BoardAutomation::Register();
    GamePageAutomation::Register();
    SplitAutomation::Register();
}
