#version 300 es
// A board piece or its drop shadow. Both read the piece picture (_MainTex): the picture's
// colours, and in alpha the cut's signed distance field, from which a piece takes its
// shape (see JigsawDraw.frag). A whole board of pieces and shadows shares one draw; per
// instance come the tile (_MainTex_ST), the tint (_Color), whether the quad is a shadow
// (_Shadow: 0 a piece, 1 a shadow, up to 2 a lifted piece's softer shadow) and the sides
// whose rim is bevelled (_Bevel: 1 left, 2 right, 4 top, 8 bottom, summed; 0 none).
//
// The tile (scale s = one cell, offset o = the cell's corner, in picture coordinates)
// names the cell; the quad is two cells each way with the cell in its middle, so it shows
// the picture from o - s / 2 to o + 3 s / 2, at the picture's own texel size.
//
// Only the picture coordinates vary over the quad; everything else is the instance's and
// goes flat: the software rasterizer interpolates every varying component at every pixel.
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in vec4 i_MainTex_ST;
in vec4 i_Color;
in float i_Shadow;
in float i_Bevel;
uniform mat4 u_viewProjection;
uniform sampler2D _MainTex;
out vec2 v_uv;
// The cell's centre and size in picture coordinates.
flat out vec2 v_centre;
flat out vec2 v_cell;
flat out vec4 v_color;
// _Shadow, _Bevel, and the sign that turns the field into this piece's own distance (1
// for an even cell, -1 for an odd one).
flat out vec3 v_kind;
// The field's range R and the bevel's reach, in texels; the cell's smaller side in texels.
flat out vec3 v_range;
// The direction towards the light (the screen's top left, whatever the piece's turn), in
// picture texels.
flat out vec2 v_towardsLight;

void main() {
    vec2 s = i_MainTex_ST.xy;
    vec2 o = i_MainTex_ST.zw;
    v_uv = o - 0.5 * s + a_uv * 2.0 * s;
    v_centre = o + 0.5 * s;
    v_cell = s;
    v_color = i_Color;
    vec2 index = floor(o / s + 0.5);
    v_kind = vec3(i_Shadow, i_Bevel, mod(index.x + index.y, 2.0) < 0.5 ? 1.0 : -1.0);
    vec2 cellTexels = s * vec2(textureSize(_MainTex, 0));
    float side = min(cellTexels.x, cellTexels.y);
    float reach = max(1.5, 0.035 * side);
    v_range = vec3(reach + 2.0, reach, side);
    vec2 light = vec2(-0.7071, 0.7071);
    vec2 across = normalize(i_model[0].xy + vec2(1e-9, 0.0));
    vec2 up = normalize(i_model[1].xy + vec2(0.0, 1e-9));
    v_towardsLight = normalize(vec2(dot(light, across), dot(light, up)));
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
