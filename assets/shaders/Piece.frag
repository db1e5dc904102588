#version 300 es
// highp: tile coordinates must address single texels of atlases thousands of pixels wide.
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec2 v_tile;
flat in vec2 v_halfCell;
in vec4 v_color;
in float v_shadow;
out vec4 fragColor;

void main() {
    vec4 texel = texture(_MainTex, v_uv);
    // Along a cut the neighbours' coverages add up to one. Drawn over each other as they
    // are, part of whatever lies behind would show through (a dark line between placed
    // pieces). With the coverage doubled, one of two neighbours is opaque at every pixel
    // of their cut, and at a cell's corner, where four pieces share a pixel, with it
    // taken four times; every piece carries the picture's own colour there. A free edge
    // only moves outwards by half a pixel and keeps a smooth ramp.
    vec2 corner = abs(abs(v_tile) - v_halfCell);
    float gain = max(corner.x, corner.y) < 1.5 ? 4.0 : 2.0;
    float piece = min(1.0, gain * texel.a);
    // A shadow keeps only the piece's outline: the atlas's alpha is the piece's shape.
    fragColor = mix(vec4(texel.rgb, piece), vec4(1.0, 1.0, 1.0, texel.a), v_shadow) * v_color;
}
