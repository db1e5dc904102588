/*
 * Looks up the maker stored for an identifier, builds the procedure and runs its OnInit before
 * handing it out. A missing or empty maker gives a GPNull.
 */
#include "Frame/GPFactory.h"

#include "Frame/GPNull.h"

#include <map>

namespace {

std::map<GP_TYPE, GPFactory::Maker>& Makers() {
    // Never destroyed: a procedure may still be made during static teardown.
    static auto* makers = new std::map<GP_TYPE, GPFactory::Maker>();
    return *makers;
}

} // namespace

void GPFactory::Register(GP_TYPE type, Maker maker) {
    // Registering a type again replaces its maker.
    Makers()[type] = std::move(maker);
}

std::shared_ptr<GameProcedureBase> GPFactory::GetProcedure(GP_TYPE type, std::shared_ptr<Context> context) {
    std::shared_ptr<GameProcedureBase> procedure;
    if (auto found = Makers().find(type); found != Makers().end() && found->second)
        procedure = found->second(std::move(context));
    else
        procedure = std::make_shared<GPNull>(std::move(context));
    // On a change of procedure this runs before the outgoing one's OnExit.
    procedure->OnInit();
    return procedure;
}
