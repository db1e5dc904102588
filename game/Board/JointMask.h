#pragma once
// The geometry of a piece's side and the masks the draw shader cuts pieces with.
//
// A side is described in its own coordinates, as if the piece were turned so that this
// side is on top: `a` runs along the side (-0.5 .. 0.5 spans the cell), `e` points out
// of the piece (e = 0 is the straight cell edge, negative is inside the cell). The unit
// is one cell. Shape 0 is the straight edge; shapes 1..3 add a tab: a round knob on a
// narrow neck, rising smoothly out of the edge and back into it. Each is a different
// curve (a round knob; a wide, low one leaning back; a tall oval leaning forward).
//
// A mask holds, for the square -0.5 <= a, e <= 0.5, the signed distance in cells from
// the outline of "the cell's half-plane e < 0 plus the tab" (negative inside), clamped
// to +-kBand. The piece that carries the tab reads it as it is; its neighbour, across
// the same side, sees the same outline turned half a circle, so it reads the mask at
// (-a, -e) and negates it. Turned into coverage by the same ramp, the two values add
// up to exactly one at every point: tab and blank fit with no gap and no overlap.
//
// Every tab stays inside the triangle its side owns in the piece's tile (|a| + e below
// 0.5 by a margin), so at any pixel at most one side can differ from a straight edge.

#include "engine/core/Math.h"

#include <vector>

class JointMask {
public:
    static constexpr int kShapes = 4; // the flat side and three tabs
    static constexpr int kResolution = 256;
    // Distances are exact up to this far from the outline (in cells) and clamped beyond:
    // the one-pixel ramp of a cell at least 8 pixels wide has saturated by then.
    static constexpr float kBand = 0.0625f;

    // The outline of tab `shape` (1..3) from where it leaves the straight edge, on the
    // left, to where it rejoins it, as a fine polyline. Empty for shape 0.
    static std::vector<engine::Vec2> Outline(int shape);
    // Whether the side-local point lies in the half-plane plus the tab.
    static bool Inside(int shape, engine::Vec2 point);
    // The mask of `shape` as RGBA floats, kResolution x kResolution, bottom row (e = -0.5)
    // first; the distance is in R, G and B, alpha is 1. Computed on each call (1 MB a
    // shape): the masks live on the device, not in memory.
    static std::vector<float> DistanceField(int shape);
};
