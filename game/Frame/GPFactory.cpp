#include "Frame/GPFactory.h"

#include "Board/GPGame.h"
#include "Catalogue/GPCheck.h"
#include "Frame/GPHome.h"
#include "Frame/GPLauncher.h"
#include "Frame/GPNull.h"
#include "Frame/GPTransition.h"

std::shared_ptr<GameProcedureBase> GPFactory::GetProcedure(GP_TYPE type, std::shared_ptr<Context> context) {
    std::shared_ptr<GameProcedureBase> procedure;
    switch (type) {
    case GP_TYPE::LAUNCHER:
        procedure = std::make_shared<GPLauncher>(std::move(context));
        break;
    case GP_TYPE::CHECK_RESOURCES:
        procedure = std::make_shared<GPCheck>(std::move(context));
        break;
    case GP_TYPE::HOME:
        procedure = std::make_shared<GPHome>(std::move(context));
        break;
    case GP_TYPE::TRANSITION:
        procedure = std::make_shared<GPTransition>(std::move(context));
        break;
    case GP_TYPE::GAME:
        procedure = std::make_shared<GPGame>(std::move(context));
        break;
    default:
        procedure = std::make_shared<GPNull>(std::move(context));
        break;
    }
    procedure->OnInit();
    return procedure;
}
