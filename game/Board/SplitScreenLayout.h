#pragma once
// The regions of split-screen play. With split screen on, a board is played region by
// region: rectangles of whole columns and rows, each played with the board camera moved
// and zoomed onto it. For every grid the game offers this fixes the regions, the camera
// position of each and the one zoom of all of them; it also makes the outline pieces
// that mark where the pieces of the regions still to come belong.
//
// Regions are numbered row band by row band, through the column bands from left to
// right within each. The camera figures are 32-bit float expressions of
//   S = ratio x W x 0.5   the full-board orthographic size (W: the picture's width)
//   B = -S / 9            the full-board camera height
//   k = 2.1666667 - ratio how far the screen's proportions lie from 2340 / 1080
//   ch                    the cell height
// evaluated term by term in the written order, so every device frames a region the
// same way.

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

#include <map>
#include <optional>
#include <vector>

class GSInitialized;
class JigsawCellGroup;

class SplitScreenLayout {
public:
    // An inclusive range of columns or rows.
    struct Band {
        int first = 0;
        int last = 0;
        bool Holds(int i) const { return i >= first && i <= last; }
    };
    // The inputs of the camera figures.
    struct Terms {
        float S = 0;
        float B = 0;
        float k = 0;
        float ch = 0;
        // From the screen's height-to-width ratio, the picture's width and the cell height.
        static Terms Of(float ratio, int pictureWidth, int cellHeight);
    };

    std::vector<Band> columns; // left to right
    std::vector<Band> rows;    // top to bottom
    // The camera position of each region, by region number.
    std::map<int, engine::Vec2> cameraPos;
    // The orthographic size while a region is played.
    float zoom = 0;

    // The layout of a grid of `pieces`, or nothing for a piece count outside the table.
    static std::optional<SplitScreenLayout> Of(int pieces, const Terms& terms);

    int regionCount() const { return static_cast<int>(columns.size() * rows.size()); }
    // The region holding the piece in `column`, `row`; -1 outside the grid.
    int RegionOf(int column, int row) const;
    // The groups of each region, in the order of `cellGroups`, by the grid place of each
    // group's first piece. Every region has a list, possibly empty.
    std::map<int, std::vector<engine::Ref<JigsawCellGroup>>>
    Assign(const std::map<int, engine::Ref<JigsawCellGroup>>& cellGroups) const;

    // The board set-up's two split-screen steps: the regions, the camera positions and
    // the zoom (also set on the board camera at once) into the set-up state and the
    // context; and one outline piece per board piece under "Root/CellsEdges", parked
    // outside the view.
    static void Apply(GSInitialized& setUp);
    static void CreateEdges(GSInitialized& setUp);
};
