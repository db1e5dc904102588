#version 300 es
// An outline piece of split-screen play: a piece's tile of the mask atlas, with
// the tile (_MainTex_ST), the tint (_Color) and the piece's size measure (_Side) per
// instance, so all outline pieces draw together.
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in vec4 i_MainTex_ST;
in vec4 i_Color;
in float i_Side;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out float v_side;

void main() {
    v_uv = a_uv * i_MainTex_ST.xy + i_MainTex_ST.zw;
    v_color = i_Color;
    v_side = i_Side;
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
