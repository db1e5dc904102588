#version 300 es
// A draw piece of the cut: a quad two cells wide and high centred on the piece's cell
// (its tile of the mask atlas). The four sides' shapes and flags vary per piece.
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in float i_Invert1;
in float i_Invert2;
in float i_Invert3;
in float i_Invert4;
in float i_Shape1;
in float i_Shape2;
in float i_Shape3;
in float i_Shape4;
uniform mat4 u_viewProjection;
out vec2 v_cell;
flat out vec4 v_invert;
flat out vec4 v_shape;

void main() {
    // In cells from the piece's centre: the cell itself is -0.5 .. 0.5.
    v_cell = a_uv * 2.0 - 1.0;
    v_invert = vec4(i_Invert1, i_Invert2, i_Invert3, i_Invert4);
    v_shape = vec4(i_Shape1, i_Shape2, i_Shape3, i_Shape4);
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
