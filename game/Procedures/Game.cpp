/*
 * Wires the process together. Register fills the procedure factory and sets up templates, scenes
 * and automation, then installs the back-key and low-memory handlers, which look up the dialog
 * manager and the current procedure only when they are called. Reset clears static state that
 * would otherwise outlive a game and ends by registering the procedures again; it runs none of
 * Register's other steps itself.
 */
#include "Procedures/Game.h"

#include "Ads/AdsAutomation.h"
#include "Ads/AdsManagement.h"
#include "Board/BetweenRegionsInterstitial.h"
#include "Board/GPGame.h"
#include "Board/GSOnStart.h"
#include "Board/UIDragItem.h"
#include "Board/UIGamePage.h"
#include "Catalogue/CatalogueAutomation.h"
#include "Frame/EventMgr.h"
#include "Frame/GPFactory.h"
#include "Frame/GameProcedure.h"
#include "Frame/Global.h"
#include "Frame/ThreadMgr.h"
#include "Procedures/Automation.h"
#include "Procedures/GPCheck.h"
#include "Procedures/GPHome.h"
#include "Procedures/GPLauncher.h"
#include "Procedures/GPTransition.h"
#include "Screens/UIPlayer.h"
#include "Services/FirebaseManagement.h"
#include "Services/ServicesAutomation.h"
#include "UI/UIConfirmDelete.h"
#include "UI/UIManagement.h"
#include "Views/Scenes.h"
#include "Views/Views.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"

void Game::RegisterProcedures() {
    GPFactory::Register<GPLauncher>(GP_TYPE::LAUNCHER);
    GPFactory::Register<GPCheck>(GP_TYPE::CHECK_RESOURCES);
    GPFactory::Register<GPHome>(GP_TYPE::HOME);
    GPFactory::Register<GPTransition>(GP_TYPE::TRANSITION);
    GPFactory::Register<GPGame>(GP_TYPE::GAME);
}

void Game::Register() {
    RegisterProcedures();
    Views::RegisterTemplates();
    Scenes::Register();
    Automation::Register();
    CatalogueAutomation::Register();
    ServicesAutomation::Register();
    AdsAutomation::Register();
    // The back key: the dialog in front goes back; when none can, the game leaves.
    engine::Application::SetBackHandler([] {
        if (!UIManagement::Instance().Back())
            engine::Application::Quit(0);
    });
    // Short of memory at home, the last game's leftovers go at once.
    engine::Application::SetLowMemoryHandler([] {
        auto& procedures = GameProcedure::Instance();
        // HasProcedure guards current(), as a warning can come before the first procedure. Outside
        // home nothing is released, because a running game still uses its states and cut target. A
        // null context is accepted: LetGoOfLastGame then skips only the cut.
        if (procedures.HasProcedure() && procedures.current().type() == GP_TYPE::HOME)
            GPHome::LetGoOfLastGame(procedures.current().GetContext().get());
    });
}

void Game::Reset() {
    engine::Engine::Reset();
    auto& threads = ThreadMgr::Instance();
    threads.callbacks.Clear();
    threads.callbackpairs.Clear();
    threads.tomorrow.reset();
    EventMgr::Instance().Clear();
    Global::isbackground = false;
    // The fields from here to selected2 are static, so destroying the scene's objects does not
    // empty them; a new static field of this kind has to be added here too.
    GPGame::gameStatus.reset();
    GSOnStart::isGameOver = false;
    GSOnStart::currentId = 0;
    UIGamePage::rewardedAd = {};
    UIGamePage::dragItems.clear();
    UIGamePage::edgeItems.clear();
    UIGamePage::ishint = false;
    UIDragItem::isExit = false;
    BetweenRegionsInterstitial::ShowInterstitialPartition = nullptr;
    UIConfirmDelete::selectedCount = nullptr;
    UIConfirmDelete::ownListConfirm = nullptr;
    UIPlayer::selected2.clear();
    FirebaseManagement::Reset();
    AdsManagement::Reset();
    RegisterProcedures();
}
