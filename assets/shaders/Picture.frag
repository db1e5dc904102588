#version 300 es
// The picture's colours under the tint, and the tint's alpha alone: the piece picture's
// alpha holds the pieces' shapes, not the picture's coverage. Drawn through Quad.vert.
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() {
    fragColor = vec4(texture(_MainTex, v_uv).rgb * v_color.rgb, v_color.a);
}
