#version 300 es
// Cuts the pieces' shapes into the piece picture: a copy of the picture whose alpha holds
// one signed distance field for all pieces. The cells are coloured like a checkerboard
// (even: column + row even, counted from the bottom left); the field is the distance, in
// texels, to the outline of the union of the even pieces: positive inside an even piece,
// negative inside an odd one, clamped to +-R (R = 5 % of the cell's smaller side, at
// least 1.5 texels: past the bevel's reach and a lifted shadow's spread; + 2 texels) and
// stored as (128 + 127 f / R) / 255, so that the outline itself (f = 0) is exact. Each
// draw piece writes its own cell, and the picture's colour there, so the whole target is
// written once.
//
// A texel of the cell is the piece's own, or lies in a tab of the edge neighbour across
// the side whose triangle holds it (tabs keep to their side's triangle, away from the
// other sides). The field there is the same either way: where the piece owns the texel,
// f is its own distance inward; in the neighbour's tab the neighbour's distance is the
// negated side distance, and the neighbour is of the other colour, so f is again minus
// this piece's distance times its colour's sign.
//
// A piece and its four edge neighbours always differ in colour and the field is
// continuous across every cut, so a piece reads its own coverage from the filtered field
// (Piece.frag): its distance is f for an even piece and -f for an odd one.
//
// Each side's mask holds the signed distance (in cells, negative inside) from the outline
// of "cell half-plane plus that side's tab", in the side's own frame (the piece turned so
// that the side is on top: a along it, e outwards). A piece carrying the blank of a side
// reads the mask at (-a, -e) and negates it: its neighbour's tab seen from across the
// side. Every tab stays inside the triangle of the tile its side owns, so a pixel needs
// the mask of that side only (one lookup); the other three sides are straight edges there.
precision highp float;
// The picture as cut.
uniform sampler2D _MainTex;
// The masks of the four shapes (the flat side, then the three tabs), stacked bottom to
// top in one texture: every draw piece reads the same one, so a whole cut is one draw.
uniform sampler2D _Joints;
in vec2 v_cell;
flat in vec4 v_invert;
flat in vec4 v_shape;
flat in vec2 v_cellTexels;
flat in vec2 v_centre;
out vec4 pieceOut;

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
    outside = mix(outside, vec4(d), pick) * v_cellTexels.yxyx;
    // The piece's own distance, in texels (negative inside).
    float distance = max(max(outside.x, outside.y), max(outside.z, outside.w));
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 index = floor(v_centre * size / v_cellTexels);
    float even = mod(index.x + index.y, 2.0) < 0.5 ? 1.0 : -1.0;
    float range = max(1.5, 0.05 * min(v_cellTexels.x, v_cellTexels.y)) + 2.0;
    float field = clamp(-even * distance / range, -1.0, 1.0);
    vec3 colour = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb;
    pieceOut = vec4(colour, (128.0 + 127.0 * field) / 255.0);
}
