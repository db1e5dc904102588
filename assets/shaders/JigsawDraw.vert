#version 300 es
// A draw piece of the cut: a quad centred on the piece's cell of the piece picture (the
// picture's own size, one texel a picture pixel), reaching only as far past the cell as
// the piece can: a tab's length on a side with a tab, two pixels on a flat side or one
// with a blank. The four sides' shapes and flags vary per piece.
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

// How far a tab reaches out of its side, in cells: its knob's top lies at most 0.36
// out (the joint masks' shapes), and the ramp of its outline half a pixel further.
const float kTabReach = 0.45;

void main() {
    v_invert = vec4(i_Invert1, i_Invert2, i_Invert3, i_Invert4);
    v_shape = vec4(i_Shape1, i_Shape2, i_Shape3, i_Shape4);
    // The quad's scale is its tile, two cells each way, in target texels.
    v_cellTexels = 0.5 * vec2(length(i_model[0].xyz), length(i_model[1].xyz));
    // Past the cell on each side (top, right, bottom, left), in cells, with two pixels
    // to spare.
    vec4 tab = step(0.5, v_shape) * (1.0 - step(0.5, v_invert));
    vec2 pixel = 2.0 / v_cellTexels;
    vec4 reach = min(vec4(0.5), tab * kTabReach + 2.0 * pixel.yxyx);
    // In cells from the piece's centre: the cell itself is -0.5 .. 0.5.
    v_cell = mix(-0.5 - reach.wz, 0.5 + reach.yx, a_uv);
    vec4 centre = u_viewProjection * i_model * vec4(0.0, 0.0, 0.0, 1.0);
    v_centre = 0.5 * centre.xy / centre.w + 0.5;
    gl_Position = u_viewProjection * i_model * vec4(0.5 * v_cell, 0.0, 1.0);
}
