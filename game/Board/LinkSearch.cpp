/*
 * Finds loose groups that lie close enough to where the picture puts them beside a given group,
 * and merges them. FirstFit looks from each piece to its four grid neighbours, using recorded
 * positions, and LinkAll repeats it until nothing more fits.
 */
#include "Board/LinkSearch.h"

#include "Board/JigsawCellGroup.h"
#include "Shared/Context.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr Int2 kBeside[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool Playable(const JigsawCellGroup& group, int turn) {
    return !group.freeze && !group.cells.empty() && !group.IsOffBoard() &&
           group.sceneObject().activeInHierarchy() && group.Turn() == turn;
}

// Moves `giver` by `offset` and hands its pieces to `taker`.
void Join(JigsawCellGroup& giver, JigsawCellGroup& taker, engine::Vec3 offset,
          const LinkSearch::Announce& announce, bool first) {
    if (announce.loud && first) {
        giver.SetToLinkPosition(offset, announce.currentImgID);
    } else {
        giver.SetToLinkPositionSplit(offset);
        if (announce.loud) {
            // One snap sound for the whole drop.
            giver.SaveCells(announce.currentImgID);
            giver.ShowMask();
        }
    }
    // Handed over after the move, since AddCell keeps each piece's world position.
    taker.AddCells(giver.cells);
    // Emptied, so that no later search or count takes it for a group on the board.
    giver.cells.clear();
    giver.freeze = true;
}

} // namespace

std::optional<LinkSearch::Fit> LinkSearch::FirstFit(const Context& context, const JigsawCellGroup& moving,
                                                    float dock) {
    const auto& pieces = context.cells;
    const int turn = moving.Turn();
    for (const auto& cellRef : moving.cells) {
        const JigsawCell* a = cellRef.get();
        if (!a)
            continue;
        const Int2 grid = a->Info.number;
        for (const Int2 step : kBeside) {
            const Int2 at{a->Info.pos.x + step.x, a->Info.pos.y + step.y};
            if (at.x < 0 || at.y < 0 || at.x >= grid.x || at.y >= grid.y)
                continue;
            // The piece list is indexed row by row: in a grid 4 wide, (1, 2) is entry 9.
            const auto n = static_cast<std::size_t>(at.x + at.y * grid.x);
            const JigsawCell* b = n < pieces.size() ? pieces[n].get() : nullptr;
            JigsawCellGroup* group = b ? JigsawCellGroup::Of(*b) : nullptr;
            if (!group || group == &moving || !Playable(*group, turn))
                continue;
            // If a belongs 100 to the right of b and the turn is 1, a is expected 100 below b. The
            // offset is what would carry a there, and only its x and y count.
            const engine::Vec3 expected =
                b->currentPos + JigsawCellGroup::Turned(a->rightPos - b->rightPos, turn);
            const engine::Vec3 offset = expected - a->currentPos;
            if (offset.xy().Length() < dock)
                return Fit{group, {offset.x, offset.y, 0}};
        }
    }
    return std::nullopt;
}

JigsawCellGroup* LinkSearch::LinkAll(const Context& context, JigsawCellGroup& moving, float dock,
                                     const Announce& announce) {
    const auto first = FirstFit(context, moving, dock);
    if (!first)
        return nullptr;
    JigsawCellGroup& joined = *first->group;
    // The moving group goes to its neighbour, which stays put. Afterwards moving is empty and
    // frozen, so callers carry on with the returned group.
    Join(moving, joined, first->offset, announce, true);
    // Every other group beside the joined pieces that fits them comes along.
    while (const auto next = FirstFit(context, joined, dock))
        Join(*next->group, joined, engine::Vec3{} - next->offset, announce, false);
    return &joined;
}
