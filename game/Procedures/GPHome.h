#pragma once

#include "Frame/GameProcedureBase.h"

// The home screens.
class GPHome : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::HOME; }
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    // Lets go of what the last game left (its states and board, the kept cut target,
    // the picture and its atlases) and hands the freed heap back to the system. Only
    // while home shows: a new game builds all of it again. Also the answer to the
    // system's low-memory warning at home.
    static void LetGoOfLastGame(Context* context);

private:
    // Frames at home before the last game is let go of: the game scene's objects are
    // freed at the end of the frame that unloaded them.
    int framesToRelease = 0;
};
