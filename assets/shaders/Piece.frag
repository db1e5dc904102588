#version 300 es
// highp: tile coordinates must address single texels of atlases thousands of pixels wide.
precision highp float;
uniform sampler2D _MainTex; // the mask atlas: the pieces' shapes
uniform sampler2D _Picture;
in vec2 v_uv;
in vec2 v_picture;
in vec2 v_tile;
flat in vec2 v_halfCell;
in vec4 v_color;
flat in float v_shadow;
flat in float v_bevel;
flat in vec2 v_towardsLight;
flat in vec2 v_texel;
out vec4 fragColor;

void main() {
    // Level 0 named: the textures have no other, and the software rasterizer then skips
    // working out a level per pixel.
    float mask = textureLod(_MainTex, v_uv, 0.0).a;
    if (v_shadow > 0.5) {
        // A shadow keeps only the piece's outline: the mask is the piece's shape.
        // A lifted piece's shadow is softer: the shape spread over a few texels.
        float shape = mask;
        float soft = v_shadow - 1.0;
        if (soft > 0.0) {
            // Nine taps over a square of the spread's size, the middle weighed most.
            vec2 spread = soft * 0.05 * 2.0 * min(v_halfCell.x, v_halfCell.y) * v_texel;
            float sum = 4.0 * shape;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    if (i != 0 || j != 0)
                        sum += (i == 0 || j == 0 ? 2.0 : 1.0) * texture(_MainTex, v_uv + vec2(i, j) * spread).a;
            shape = sum / 16.0;
        }
        fragColor = vec4(1.0, 1.0, 1.0, shape) * v_color;
        return;
    }
    vec4 picture = textureLod(_Picture, v_picture, 0.0);
    // Along a cut the neighbours' coverages add up to one. Drawn over each other as they
    // are, part of whatever lies behind would show through (a dark line between placed
    // pieces). With the coverage doubled, one of two neighbours is opaque at every pixel
    // of their cut, and at a cell's corner, where four pieces share a pixel, with it
    // taken four times; every piece carries the picture's own colour there. A free edge
    // only moves outwards by half a pixel and keeps a smooth ramp.
    vec2 corner = abs(abs(v_tile) - v_halfCell);
    float gain = max(corner.x, corner.y) < 1.5 ? 4.0 : 2.0;
    float piece = min(1.0, gain * mask * picture.a);
    vec3 colour = picture.rgb;
    // The side of the cell this point lies towards (the quarter of the tile it lies in,
    // cut along the diagonals: a knob or a socket lies in its own side's quarter).
    vec2 along = v_tile / v_halfCell;
    int side = abs(along.x) >= abs(along.y) ? (along.x < 0.0 ? 1 : 2) : (along.y > 0.0 ? 4 : 8);
    if ((int(v_bevel + 0.5) & side) != 0) {
        // A loose piece's rim catches the light on the side towards it and falls into
        // shade on the other, so a dark piece reads on a dark cloth and a light one on a
        // light cloth. Placed pieces have none: the finished picture shows no seams, and
        // a group none along the cuts between its own pieces.
        float lit = texture(_MainTex, v_uv - v_towardsLight).a - texture(_MainTex, v_uv + v_towardsLight).a;
        colour = colour * (1.0 - 0.3 * max(-lit, 0.0)) + vec3(0.22) * max(lit, 0.0);
    }
    fragColor = vec4(colour, piece) * v_color;
}
