#version 300 es
// Cuts a piece's shape out of its tile: the piece's coverage of each pixel, with a
// one-pixel anti-aliased outline, into the mask atlas (an 8-bit mask, written from the
// red output). The picture itself is not copied: pieces read it through their own
// coordinates and take only their shape from this mask.
//
// Each side's mask holds the signed distance (in cells, negative inside) from the outline
// of "cell half-plane plus that side's tab", in the side's own frame (the piece turned so
// that the side is on top: a along it, e outwards). A piece carrying the blank of a side
// reads the mask at (-a, -e) and negates it: its neighbour's tab seen from across the
// side. Both pieces turn the same value into coverage with the same ramp, so along a
// shared side their alphas add up to one.
//
// Every tab stays inside the triangle of the tile its side owns, so a pixel needs the
// mask of that side only (one lookup); the other three sides are straight edges there.
precision highp float;
// The masks of the four shapes (the flat side, then the three tabs), stacked bottom to
// top in one texture: every draw piece reads the same one, so a whole cut is one draw.
uniform sampler2D _Joints;
in vec2 v_cell;
flat in vec4 v_invert;
flat in vec4 v_shape;
out vec4 coverageOut;

const float kShapes = 4.0;
const float kHalfTexel = 0.5 / 256.0; // of a mask's 256 x 256 texels

// The distance outside the side's outline, at side coordinates (a, e): one lookup in
// the side's own mask, kept inside that mask's part of the texture (as clamping to its
// edge would).
float SideDistance(vec2 side, float shape, float invert) {
    float flip = invert > 0.5 ? -1.0 : 1.0;
    vec2 at = clamp(side * flip + 0.5, kHalfTexel, 1.0 - kHalfTexel);
    return flip * textureLod(_Joints, vec2(at.x, (shape + at.y) / kShapes), 0.0).r;
}

void main() {
    vec2 c = v_cell;
    // Pixels per cell, across and up: the ramp is one pixel wide at any size.
    float perCellX = 1.0 / length(vec2(dFdx(c.x), dFdy(c.x)));
    float perCellY = 1.0 / length(vec2(dFdx(c.y), dFdy(c.y)));
    // Distances outside each straight side: top, right, bottom, left.
    vec4 outside = vec4(c.y - 0.5, c.x - 0.5, -c.y - 0.5, -c.x - 0.5);
    // The side whose triangle of the tile holds the pixel, in its own coordinates.
    vec4 pick;
    vec2 side;
    if (c.y >= abs(c.x)) {
        pick = vec4(1.0, 0.0, 0.0, 0.0);
        side = vec2(c.x, outside.x);
    } else if (c.x >= abs(c.y)) {
        pick = vec4(0.0, 1.0, 0.0, 0.0);
        side = vec2(-c.y, outside.y);
    } else if (-c.y >= abs(c.x)) {
        pick = vec4(0.0, 0.0, 1.0, 0.0);
        side = vec2(-c.x, outside.z);
    } else {
        pick = vec4(0.0, 0.0, 0.0, 1.0);
        side = vec2(c.y, outside.w);
    }
    float d = SideDistance(side, dot(v_shape, pick), dot(v_invert, pick));
    outside = mix(outside, vec4(d), pick);
    vec4 cover = clamp(0.5 - outside * vec4(perCellY, perCellX, perCellY, perCellX), 0.0, 1.0);
    float coverage = cover.x * cover.y * cover.z * cover.w;
    coverageOut = vec4(coverage, coverage, coverage, 1.0);
}
