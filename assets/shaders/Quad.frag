#version 300 es
// highp: texture coordinates must address single texels of atlases thousands of
// pixels wide, and float targets keep values above 1.
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
