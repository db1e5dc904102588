#version 300 es
// highp: picture coordinates must address single texels of pictures thousands of pixels wide.
precision highp float;
uniform sampler2D _MainTex; // the piece picture: the colours, and the cut's field in alpha
in vec2 v_uv;
flat in vec4 v_centre;
flat in vec4 v_color;
flat in vec3 v_kind;
flat in vec2 v_field;
flat in float v_reach;
flat in vec2 v_perCell;
out vec4 fragColor;

// This piece's signed distance (texels, positive inside) at picture point p, from the
// field's stored value there (the quad is only the diamond in which no other piece of this
// piece's colour shows: see Piece.vert). Outside the picture nothing is stored: its border
// is worked out here.
float Inside(vec2 p, float stored) {
    float own = stored * v_field.x + v_field.y;
    vec2 border = min(p, 1.0 - p) * v_centre.zw;
    return min(own, min(border.x, border.y));
}

// Coverage of a pixel at a signed distance: a one-texel ramp centred on the outline.
float Cover(float inside) {
    return clamp(inside + 0.5, 0.0, 1.0);
}

// The software rasterizer runs both sides of every branch for every pixel (it only masks
// the results), so a shader costs the sum of all its paths: one read, and only arithmetic
// besides. The field's distance gives the rim's direction for the bevel (its slope) and a
// lifted piece's soft shadow (the shape blurred across its outline).
void main() {
    float shadow = v_kind.x;
    // Level 0 named: the texture has no other, and the software rasterizer then skips
    // working out a level per pixel.
    vec4 read = textureLod(_MainTex, v_uv, 0.0);
    float inside = Inside(v_uv, read.a);
    float cover = Cover(inside);
    // The rim's inward direction: the distance's slope on the screen.
    vec2 slope = vec2(dFdx(inside), dFdy(inside));
    if (shadow > 0.5) {
        // A shadow keeps only the piece's outline; a lifted piece's is softer: the shape
        // blurred by a spread a side, (1, 2, 1) / 4 across its outline.
        float spread = v_kind.z;
        float shape = (Cover(inside - spread) + 2.0 * cover + Cover(inside + spread)) * 0.25;
        fragColor = vec4(1.0, 1.0, 1.0, shape) * v_color;
        return;
    }
    // A loose piece's rim catches the light on the side towards it and falls into shade on
    // the other, so a dark piece reads on a dark cloth and a light one on a light cloth:
    // the coverage a reach away from the light less the coverage a reach towards it, along
    // the rim's inward direction (whatever the piece's turn; zero in the flat interior,
    // where the bevel is nothing). The light comes from
    // the screen's top left. Placed pieces have none: the finished picture shows no seams,
    // and a group none along the cuts between its own pieces. The side of the cell a point
    // lies towards is the quarter of the tile it lies in, cut along the diagonals (a knob
    // or a socket lies in its own side's quarter).
    float toLight = dot(slope, vec2(-0.7071, 0.7071)) * inversesqrt(max(dot(slope, slope), 1e-12));
    vec2 along = (v_uv - v_centre.xy) * v_perCell;
    int side = abs(along.x) >= abs(along.y) ? (along.x < 0.0 ? 1 : 2) : (along.y > 0.0 ? 4 : 8);
    float step = (int(v_kind.y + 0.5) & side) != 0 ? v_reach * toLight : 0.0;
    float lit = Cover(inside - step) - Cover(inside + step);
    // Along a cut the neighbours' coverages add up to one. Drawn over each other as they
    // are, part of whatever lies behind would show through (a dark line between placed
    // pieces). With the coverage doubled, one of two neighbours is opaque at every pixel
    // of their cut, and each carries the picture's own colour there. A free edge only
    // moves outwards by half a pixel and keeps a smooth ramp.
    vec3 colour = read.rgb * (1.0 - 0.3 * max(-lit, 0.0)) + vec3(0.22) * max(lit, 0.0);
    fragColor = vec4(colour, min(1.0, 2.0 * cover)) * v_color;
}
