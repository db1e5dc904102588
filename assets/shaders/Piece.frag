#version 300 es
// highp: tile coordinates must address single texels of atlases thousands of pixels wide.
precision highp float;
uniform sampler2D _MainTex; // the mask atlas
uniform sampler2D _Picture;
in vec2 v_uv;
in vec2 v_picture;
in vec2 v_tile;
flat in vec2 v_halfCell;
in vec4 v_color;
in float v_shadow;
out vec4 fragColor;

void main() {
    // Level 0 named: the textures have no other, and the software rasterizer then skips
    // working out a level per pixel.
    vec4 picture = textureLod(_Picture, v_picture, 0.0);
    vec3 colour = picture.rgb;
    float shape = textureLod(_MainTex, v_uv, 0.0).a * picture.a;
    // Along a cut the neighbours' coverages add up to one. Drawn over each other as they
    // are, part of whatever lies behind would show through (a dark line between placed
    // pieces). With the coverage doubled, one of two neighbours is opaque at every pixel
    // of their cut, and at a cell's corner, where four pieces share a pixel, with it
    // taken four times; every piece carries the picture's own colour there. A free edge
    // only moves outwards by half a pixel and keeps a smooth ramp.
    vec2 corner = abs(abs(v_tile) - v_halfCell);
    float gain = max(corner.x, corner.y) < 1.5 ? 4.0 : 2.0;
    float piece = min(1.0, gain * shape);
    // A shadow keeps only the piece's outline.
    fragColor = mix(vec4(colour, piece), vec4(1.0, 1.0, 1.0, shape), v_shadow) * v_color;
}
