#pragma once
// What a resumed picture writes into the context, the same from the library's question
// and from the player's own list: the picture and its record, the grid of the record's
// piece count, its rotation, and its split-screen mode in place of the player's own
// (kept in currentSplit; the home page puts it back when it is shown again).

#include "Board/Context.h"
#include "Board/PieceGrids.h"
#include "Catalogue/Picture.h"
#include "Storage/Local.h"
#include "Storage/PlayerRecords.h"

class ResumeSettings {
public:
    static void Apply(Context& context, const Picture& picture, const Played& played) {
        context.picture = picture;
        context.isProgress = true;
        context.played = played;
        if (const auto grid = GridOf(played.number)) {
            context.piecesX = grid->columns;
            context.piecesY = grid->rows;
        }
        // A second resume before the home page was shown again keeps the player's own
        // setting, not the first resumed game's mode.
        if (!context.resetSplit)
            context.currentSplit = Local::split_screen();
        Local::split_screen(played.type > 1);
        context.resetSplit = true;
        context.isRotation = played.type % 2 == 1;
    }
};
