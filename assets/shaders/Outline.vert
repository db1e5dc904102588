#version 300 es
// An outline piece of split-screen play: a piece's cell of the piece picture, read as
// the board's pieces read it (Piece.vert), with the tile (_MainTex_ST), the tint (_Color)
// and the piece's size measure (_Side) per instance, so all outline pieces draw together.
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in vec4 i_MainTex_ST;
in vec4 i_Color;
in float i_Side;
uniform mat4 u_viewProjection;
uniform sampler2D _MainTex;
out vec2 v_uv;
out vec4 v_color;
out float v_side;
// The cell's centre and size in picture coordinates.
flat out vec2 v_centre;
flat out vec2 v_cell;
// The sign that turns the field into this piece's own distance, the field's range R in
// texels, and the cell's smaller side in texels.
flat out vec3 v_field;

void main() {
    vec2 s = i_MainTex_ST.xy;
    vec2 o = i_MainTex_ST.zw;
    v_uv = o - 0.5 * s + a_uv * 2.0 * s;
    v_centre = o + 0.5 * s;
    v_cell = s;
    v_color = i_Color;
    v_side = i_Side;
    vec2 index = floor(o / s + 0.5);
    vec2 cellTexels = s * vec2(textureSize(_MainTex, 0));
    float side = min(cellTexels.x, cellTexels.y);
    v_field = vec3(mod(index.x + index.y, 2.0) < 0.5 ? 1.0 : -1.0, max(1.5, 0.05 * side) + 2.0, side);
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
