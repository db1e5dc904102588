#pragma once
// The board's one link search, for full-screen play, split-screen play and the restore:
// which resting groups a moving group fits beside, and the link itself.
//
// A drop looks only at the grid neighbours of the moving group's pieces (at most four
// each), found through the board's piece index (Context.cells), so its cost does not
// grow with the board. A neighbour's group takes part when it is on the board and can
// still be played: not the moving group, not frozen (placed, or emptied by a link), not
// off the board (parked or pulled back into the tray: its pieces' recorded positions say
// nothing of where it lies), not hidden (by the edge filter, or a region not in play),
// and turned as the moving group is. Such a neighbour that does not fit is passed by and
// the search goes on.

#include "engine/core/Math.h"

#include <optional>
#include <string>

class Context;
class JigsawCellGroup;

class LinkSearch {
public:
    struct Fit {
        JigsawCellGroup* group = nullptr;
        // How far the moving group must move to lie beside it.
        engine::Vec3 offset;
    };

    // How a link is carried out: in play with the sound, the saved positions and the
    // flash (the picture's id names the record), or silently for the restore.
    struct Announce {
        bool loud = false;
        std::string currentImgID;
    };

    // The first group the moving one fits within `dock` (planar distance between where a
    // piece lies and where its neighbour says it belongs), in the order of the moving
    // group's pieces and their left, right, upper and lower neighbours.
    static std::optional<Fit> FirstFit(const Context& context, const JigsawCellGroup& moving, float dock);

    // Links the moving group with every group it fits: it moves to join the first, and
    // every other group that then fits the joined pieces moves to join them as well. The
    // joined pieces end up in the first group; every group that gave its pieces away is
    // emptied and frozen. Returns that first group, or null when nothing fits.
    static JigsawCellGroup* LinkAll(const Context& context, JigsawCellGroup& moving, float dock,
                                    const Announce& announce);
};
