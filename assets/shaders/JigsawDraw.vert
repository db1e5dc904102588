#version 300 es
// A draw piece of the cut: a quad two cells wide and high centred on the piece's cell,
// showing that window of the picture. The window and the four side flags vary per
// piece; the picture and the side masks are shared by every piece that uses them.
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in vec4 i_MainTex_ST;
in float i_Invert1;
in float i_Invert2;
in float i_Invert3;
in float i_Invert4;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec2 v_cell;
flat out vec4 v_invert;

void main() {
    v_uv = a_uv * i_MainTex_ST.xy + i_MainTex_ST.zw;
    // In cells from the piece's centre: the cell itself is -0.5 .. 0.5.
    v_cell = a_uv * 2.0 - 1.0;
    v_invert = vec4(i_Invert1, i_Invert2, i_Invert3, i_Invert4);
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
