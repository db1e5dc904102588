#version 300 es
// A picture shown on the board: its scale and offset and the tint vary per instance.
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in vec4 i_MainTex_ST;
in vec4 i_Color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv * i_MainTex_ST.xy + i_MainTex_ST.zw;
    v_color = i_Color;
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
