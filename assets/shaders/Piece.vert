#version 300 es
// A board piece or its drop shadow. Both sample the piece atlas, so a whole board of
// pieces and shadows shares one draw; per instance come the tile (_MainTex_ST), the tint
// (_Color) and whether the quad is a shadow (_Shadow, 0 or 1).
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in vec4 i_MainTex_ST;
in vec4 i_Color;
in float i_Shadow;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out float v_shadow;

void main() {
    v_uv = a_uv * i_MainTex_ST.xy + i_MainTex_ST.zw;
    v_color = i_Color;
    v_shadow = i_Shadow;
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
