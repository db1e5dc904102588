/*
 * Runs one game from entry to leaving: it opens the game page, builds the board through the first
 * state and then dispatches the pointer events each frame. State changes arrive as an event and go
 * to the static machine. Back stores the progress before it asks for the home scene.
 */
#include "Board/GPGame.h"

#include "Board/GSInitialized.h"
#include "Board/GameAds.h"
#include "Board/GameStatus.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "UI/UIManagement.h"
#include "engine/ui/Canvas.h"

void GPGame::OnEnter() {
    UIManagement::Instance().Show(DIALOG_TYPE::GAME, DIALOG_LAYER_TYPE::FIXED,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
    // GSInitialized builds the whole board in its constructor from the context's grid and
    // textures, so these must be set before a game is entered.
    auto initial = std::make_shared<GSInitialized>(context);
    gameStatus = std::make_shared<GameStatus>(std::move(initial));
    EventMgr::Instance().Rsgister(EVENT_ID::CHANGE_GAME_STATUS, std::function<void()>(ChangeGameState));
    GameAds::Request(GameAds::ShowBanner);
}

void GPGame::ChangeGameState() {
    // The local copy keeps the machine alive through Request even if gameStatus is replaced
    // meanwhile.
    if (auto status = gameStatus)
        status->Request();
}

void GPGame::OnUpdate() {
    auto& events = EventMgr::Instance();
    events.Dispatch<>(EVENT_ID::MOUSE_DOWN);
    events.Dispatch<>(EVENT_ID::MOUSE_DRAG);
    events.Dispatch<>(EVENT_ID::MOUSE_UP);
}

void GPGame::OnLateUpdate() {
    EventMgr::Instance().Dispatch<>(EVENT_ID::CAMERA_SCALE);
}

void GPGame::OnExit() {
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::FIXED);
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::DYNAMIC);
}

void GPGame::Back() {
    GameAds::Request(GameAds::HideBanner);
    auto& events = EventMgr::Instance();
    for (EVENT_ID id : {EVENT_ID::MOUSE_DOWN, EVENT_ID::MOUSE_DRAG, EVENT_ID::MOUSE_UP, EVENT_ID::DARG,
                        EVENT_ID::POINTER_ENTER, EVENT_ID::PICT_OVER})
        events.UnRsgister(id);
    // The context is reached through the current state; if a link is missing, nothing is stored.
    if (gameStatus && gameStatus->state && gameStatus->state->context)
        GameStatusBase::StoreProgress(*gameStatus->state->context);
    if (auto* root = UIManagement::Instance().root.get())
        if (auto* canvas = root->GetComponent<engine::ui::Canvas>())
            canvas->SetMatchWidthOrHeight(1);
    SceneMgr::AutoLoadScene(SCENE_ID::HOME, [](engine::SceneLoad&) {
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::HOME);
    });
}
