#pragma once
// A resumed game plays in the split-screen mode it was saved with, not the player's own
// setting: Force keeps the player's setting in the context and switches the stored one;
// Restore (when the home page is shown again) puts the player's setting back. Forcing
// twice before a restore keeps the player's setting, not the first game's mode.

#include "Shared/Context.h"
#include "Storage/Local.h"

class SplitOverride {
public:
    static void Force(Context& context, bool split) {
        if (!context.resetSplit)
            context.currentSplit = Local::split_screen();
        Local::split_screen(split);
        context.resetSplit = true;
    }
    static void Restore(Context& context) {
        if (!context.resetSplit)
            return;
        Local::split_screen(context.currentSplit);
        context.resetSplit = false;
    }
};
