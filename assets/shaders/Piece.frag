#version 300 es
// highp: tile coordinates must address single texels of atlases thousands of pixels wide.
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
in float v_shadow;
out vec4 fragColor;

void main() {
    vec4 texel = texture(_MainTex, v_uv);
    // A shadow keeps only the piece's outline: the atlas's alpha is the piece's shape.
    vec4 shape = vec4(1.0, 1.0, 1.0, texel.a);
    fragColor = mix(texel, shape, v_shadow) * v_color;
}
