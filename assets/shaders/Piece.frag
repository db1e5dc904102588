#version 300 es
// highp: tile coordinates must address single texels of atlases thousands of pixels wide.
precision highp float;
uniform sampler2D _MainTex; // the mask atlas: the pieces' shapes
uniform sampler2D _Picture;
in vec2 v_uv;
flat in vec2 v_centre;
flat in vec2 v_halfCell;
flat in vec4 v_color;
flat in vec2 v_kind;
flat in vec2 v_towardsLight;
out vec4 fragColor;

// The software rasterizer runs both sides of every branch for every pixel (it only masks
// the results), so a shader costs the sum of all its paths; only a loop ends early, once
// none of a block's pixels wants another round. Every read of the mask therefore goes
// through one loop, as many rounds as the pixel needs: one for a shadow and for a rim
// without bevel, three for a bevelled rim, nine for a lifted piece's soft shadow.
void main() {
    float shadow = v_kind.x;
    float soft = shadow - 1.0;
    vec2 atlas = vec2(textureSize(_MainTex, 0));
    // Atlas texels from the tile's centre.
    vec2 tile = (v_uv - v_centre) * atlas;
    // The side of the cell this point lies towards (the quarter of the tile it lies in,
    // cut along the diagonals: a knob or a socket lies in its own side's quarter).
    vec2 along = tile / v_halfCell;
    int side = abs(along.x) >= abs(along.y) ? (along.x < 0.0 ? 1 : 2) : (along.y > 0.0 ? 4 : 8);
    // A loose piece's rim catches the light on the side towards it and falls into shade on
    // the other, so a dark piece reads on a dark cloth and a light one on a light cloth.
    // Placed pieces have none: the finished picture shows no seams, and a group none along
    // the cuts between its own pieces.
    bool bevelled = shadow < 0.5 && (int(v_kind.y + 0.5) & side) != 0;
    int reads = soft > 0.0 ? 9 : (bevelled ? 3 : 1);
    // A lifted piece's shadow is softer: the shape spread over a few texels.
    vec2 spread = soft * 0.05 * 2.0 * min(v_halfCell.x, v_halfCell.y) / atlas;
    // The mask at the pixel, and the weighed sum of the other reads: for a soft shadow
    // eight taps over a square of the spread's size (the middle weighs most), for a
    // bevel the mask one step towards the light less the mask one step away from it.
    float mask = 0.0, around = 0.0;
    int k = 0;
    do {
        int tap = k - 1;
        float flip = (tap & 1) == 0 ? -1.0 : 1.0;
        vec2 ring = tap < 2 ? vec2(flip, 0.0) : (tap < 4 ? vec2(0.0, flip) : vec2(flip, tap < 6 ? -1.0 : 1.0));
        vec2 offset = k == 0 ? vec2(0.0) : (soft > 0.0 ? ring * spread : flip * v_towardsLight);
        float read = textureLod(_MainTex, v_uv + offset, 0.0).a;
        if (k == 0)
            mask = read;
        else
            around += (soft > 0.0 ? (tap < 4 ? 2.0 : 1.0) : -flip) * read;
    } while (++k < reads);
    if (shadow > 0.5) {
        // A shadow keeps only the piece's outline: the mask is the piece's shape.
        float shape = soft > 0.0 ? (4.0 * mask + around) / 16.0 : mask;
        fragColor = vec4(1.0, 1.0, 1.0, shape) * v_color;
        return;
    }
    // Level 0 named: the textures have no other, and the software rasterizer then skips
    // working out a level per pixel.
    vec4 picture = textureLod(_Picture, 2.0 * v_uv - v_centre, 0.0);
    // Along a cut the neighbours' coverages add up to one. Drawn over each other as they
    // are, part of whatever lies behind would show through (a dark line between placed
    // pieces). With the coverage doubled, one of two neighbours is opaque at every pixel
    // of their cut, and at a cell's corner, where four pieces share a pixel, with it
    // taken four times; every piece carries the picture's own colour there. A free edge
    // only moves outwards by half a pixel and keeps a smooth ramp.
    vec2 corner = abs(abs(tile) - v_halfCell);
    float gain = max(corner.x, corner.y) < 1.5 ? 4.0 : 2.0;
    float piece = min(1.0, gain * mask * picture.a);
    float lit = around;
    vec3 colour = picture.rgb * (1.0 - 0.3 * max(-lit, 0.0)) + vec3(0.22) * max(lit, 0.0);
    fragColor = vec4(colour, piece) * v_color;
}
