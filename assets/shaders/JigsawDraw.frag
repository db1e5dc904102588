#version 300 es
// Cuts a piece out of its window: the picture where the pixel belongs to the piece,
// transparent elsewhere, with a one-pixel anti-aliased outline (output 0), and the
// piece's coverage alone (output 1, the silhouette, when the target has a second
// texture: a mask, read from its red channel).
//
// Each side mask holds the signed distance (in cells, negative inside) from the outline
// of "cell half-plane plus that side's tab", in the side's own frame (the piece turned so
// that the side is on top: a along it, e outwards). A piece carrying the blank of a side
// reads the mask at (-a, -e) and negates it: its neighbour's tab seen from across the
// side. Both pieces turn the same value into coverage with the same ramp, so along a
// shared side their alphas add up to one.
//
// Every tab stays inside the triangle of the tile its side owns, so a pixel needs the
// mask of that side only; the other three sides are straight edges there.
precision highp float;
uniform sampler2D _MainTex;
uniform sampler2D _Side1; // top
uniform sampler2D _Side2; // right
uniform sampler2D _Side3; // bottom
uniform sampler2D _Side4; // left
in vec2 v_uv;
in vec2 v_cell;
flat in vec4 v_invert;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 silhouette;

float SideDistance(sampler2D mask, vec2 side, float invert) {
    float flip = invert > 0.5 ? -1.0 : 1.0;
    // Explicit level: the lookup sits in control flow that differs between pixels.
    return flip * textureLod(mask, side * flip + 0.5, 0.0).r;
}

void main() {
    vec2 c = v_cell;
    // Pixels per cell, across and up: the ramp is one pixel wide at any size.
    float perCellX = 1.0 / length(vec2(dFdx(c.x), dFdy(c.x)));
    float perCellY = 1.0 / length(vec2(dFdx(c.y), dFdy(c.y)));
    // Distances outside each straight side: top, right, bottom, left.
    vec4 outside = vec4(c.y - 0.5, c.x - 0.5, -c.y - 0.5, -c.x - 0.5);
    if (c.y >= abs(c.x))
        outside.x = SideDistance(_Side1, vec2(c.x, outside.x), v_invert.x);
    else if (c.x >= abs(c.y))
        outside.y = SideDistance(_Side2, vec2(-c.y, outside.y), v_invert.y);
    else if (-c.y >= abs(c.x))
        outside.z = SideDistance(_Side3, vec2(-c.x, outside.z), v_invert.z);
    else
        outside.w = SideDistance(_Side4, vec2(c.y, outside.w), v_invert.w);
    vec4 cover = clamp(0.5 - outside * vec4(perCellY, perCellX, perCellY, perCellX), 0.0, 1.0);
    float coverage = cover.x * cover.y * cover.z * cover.w;
    vec4 colour = texture(_MainTex, v_uv);
    fragColor = vec4(colour.rgb, colour.a * coverage);
    silhouette = vec4(coverage, coverage, coverage, 1.0);
}
