#pragma once
// What a resumed picture writes into the context, the same from the library's question
// and from the player's own list: the picture and its record, the grid of the record's
// piece count and its rotation. Its split-screen mode replaces the player's own only once
// the game is really resumed (Local::ForceSplitScreen): at once from the own list, on "continue"
// from the library's question, so starting afresh or dismissing keeps the player's mode.

#include "Board/PieceGrids.h"
#include "Shared/Context.h"
#include "Shared/Picture.h"
#include "Shared/PlayerRecords.h"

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
        context.isRotation = played.type % 2 == 1;
    }
};
