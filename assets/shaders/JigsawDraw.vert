#version 300 es
// A draw piece of the cut: a quad over the piece's cell of the piece picture (the
// picture's own size, one texel a picture pixel), and nothing past it: the cells cover
// the target exactly, so every texel is drawn once, by its cell's piece, whoever owns it
// (see JigsawDraw.frag). The four sides' shapes and flags vary per piece.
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
// The cell's size in texels, and its centre in the target's normalized coordinates.
flat out vec2 v_cellTexels;
flat out vec2 v_centre;

void main() {
    v_invert = vec4(i_Invert1, i_Invert2, i_Invert3, i_Invert4);
    v_shape = vec4(i_Shape1, i_Shape2, i_Shape3, i_Shape4);
    // The quad's scale is its tile, two cells each way, in target texels.
    v_cellTexels = 0.5 * vec2(length(i_model[0].xyz), length(i_model[1].xyz));
    // In cells from the piece's centre: the cell is -0.5 .. 0.5.
    v_cell = a_uv - 0.5;
    vec4 centre = u_viewProjection * i_model * vec4(0.0, 0.0, 0.0, 1.0);
    v_centre = 0.5 * centre.xy / centre.w + 0.5;
    gl_Position = u_viewProjection * i_model * vec4(0.5 * v_cell, 0.0, 1.0);
}
