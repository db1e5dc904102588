#version 300 es
// highp: picture coordinates must address single texels of pictures thousands of pixels wide.
precision highp float;
uniform sampler2D _MainTex; // the piece picture: the colours, and the cut's field in alpha
in vec2 v_uv;
flat in vec2 v_centre;
flat in vec2 v_cell;
flat in vec4 v_color;
flat in vec3 v_kind;
flat in vec3 v_range;
flat in vec2 v_towardsLight;
out vec4 fragColor;

// This piece's signed distance (texels, positive inside) at picture point p, from the
// field's stored value there. Only the cells next to this one can hold it: another cell
// of its colour shows inside its tile only in the diagonal cells and where a diagonal
// piece's tab pokes into an edge neighbour's cell, all of it beyond the diamond that
// reaches the four neighbours' centres (every tab keeps to its side's triangle of both
// cells). Outside the picture nothing is stored: its border is worked out here.
float Inside(vec2 p, float stored, vec2 size) {
    float own = v_kind.z * (stored * 255.0 - 128.0) / 127.0 * v_range.x;
    vec2 cell = (p - v_centre) / v_cell;
    float diamond = (1.0 - abs(cell.x) - abs(cell.y)) * 0.7071 * v_range.z;
    vec2 texel = p * size;
    vec2 border = min(texel, size - texel);
    return min(min(own, diamond), min(border.x, border.y));
}

// Coverage of a pixel at a signed distance: a one-texel ramp centred on the outline.
float Cover(float inside) {
    return clamp(inside + 0.5, 0.0, 1.0);
}

// The software rasterizer runs both sides of every branch for every pixel (it only masks
// the results), so a shader costs the sum of all its paths; only a loop ends early, once
// none of a block's pixels wants another round. Every read therefore goes through one
// loop of as many rounds as the pixel needs: one, or nine for a lifted piece's soft
// shadow. The bevel needs none: the field's own slope gives the rim's direction.
void main() {
    float shadow = v_kind.x;
    float soft = shadow - 1.0;
    vec2 size = vec2(textureSize(_MainTex, 0));
    int reads = soft > 0.0 ? 9 : 1;
    // A lifted piece's shadow is softer: the shape spread over a few texels.
    vec2 spread = soft * 0.05 * v_range.z / size;
    // The distance at the pixel, and for a soft shadow the weighed sum of eight more
    // coverages over a square of the spread's size (the middle weighs most).
    float inside = 0.0, around = 0.0;
    vec3 picture = vec3(0.0);
    int k = 0;
    do {
        int tap = k - 1;
        float flip = (tap & 1) == 0 ? -1.0 : 1.0;
        vec2 ring = tap < 2 ? vec2(flip, 0.0) : (tap < 4 ? vec2(0.0, flip) : vec2(flip, tap < 6 ? -1.0 : 1.0));
        vec2 at = v_uv + (k == 0 ? vec2(0.0) : ring * spread);
        // Level 0 named: the texture has no other, and the software rasterizer then skips
        // working out a level per pixel.
        vec4 read = textureLod(_MainTex, at, 0.0);
        float here = Inside(at, read.a, size);
        if (k == 0) {
            inside = here;
            picture = read.rgb;
        } else {
            around += (tap < 4 ? 2.0 : 1.0) * Cover(here);
        }
    } while (++k < reads);
    // The slope of the distance across the picture, from its screen-space slope: the
    // rim's inward direction. Zero in the flat interior, where the bevel is nothing.
    vec2 dx = dFdx(v_uv * size), dy = dFdy(v_uv * size);
    vec2 slope = inverse(transpose(mat2(dx, dy))) * vec2(dFdx(inside), dFdy(inside));
    float toLight = dot(slope, v_towardsLight) * inversesqrt(max(dot(slope, slope), 1e-12));
    if (shadow > 0.5) {
        // A shadow keeps only the piece's outline.
        float shape = soft > 0.0 ? (4.0 * Cover(inside) + around) / 16.0 : Cover(inside);
        fragColor = vec4(1.0, 1.0, 1.0, shape) * v_color;
        return;
    }
    // The side of the cell this point lies towards (the quarter of the tile it lies in,
    // cut along the diagonals: a knob or a socket lies in its own side's quarter).
    vec2 along = v_uv - v_centre;
    along /= v_cell;
    int side = abs(along.x) >= abs(along.y) ? (along.x < 0.0 ? 1 : 2) : (along.y > 0.0 ? 4 : 8);
    // A loose piece's rim catches the light on the side towards it and falls into shade on
    // the other, so a dark piece reads on a dark cloth and a light one on a light cloth:
    // the coverage a reach away from the light less the coverage a reach towards it.
    // Placed pieces have none: the finished picture shows no seams, and a group none along
    // the cuts between its own pieces.
    float bevelled = (int(v_kind.y + 0.5) & side) != 0 ? 1.0 : 0.0;
    float step = v_range.y * toLight;
    float lit = bevelled * (Cover(inside - step) - Cover(inside + step));
    // Along a cut the neighbours' coverages add up to one. Drawn over each other as they
    // are, part of whatever lies behind would show through (a dark line between placed
    // pieces). With the coverage doubled, one of two neighbours is opaque at every pixel
    // of their cut, and each carries the picture's own colour there. A free edge only
    // moves outwards by half a pixel and keeps a smooth ramp.
    float piece = min(1.0, 2.0 * Cover(inside));
    vec3 colour = picture * (1.0 - 0.3 * max(-lit, 0.0)) + vec3(0.22) * max(lit, 0.0);
    fragColor = vec4(colour, piece) * v_color;
}
