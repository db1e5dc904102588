#include "Procedures/Game.h"

#include "Board/GPGame.h"
#include "Catalogue/CatalogueAutomation.h"
#include "Frame/GPFactory.h"
#include "Procedures/Automation.h"
#include "Procedures/GPCheck.h"
#include "Procedures/GPHome.h"
#include "Procedures/GPLauncher.h"
#include "Procedures/GPTransition.h"
#include "Services/ServicesAutomation.h"
#include "Views/Scenes.h"
#include "Views/Views.h"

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
}
