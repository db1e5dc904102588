#version 300 es
// A board piece or its drop shadow. Both take their shape from the mask atlas
// (_MainTex) and a piece its colours from the picture (_Picture), so a whole board of
// pieces and shadows shares one draw; per instance come the tile (_MainTex_ST), the tint
// (_Color), whether the quad is a shadow (_Shadow: 0 a piece, 1 a shadow, up to 2 a
// lifted piece's softer shadow) and the sides whose rim is bevelled (_Bevel: 1 left, 2
// right, 4 top, 8 bottom, summed; 0 none).
//
// The atlas's tiles are two cells each way with the cell in the middle, and the atlas is
// twice the picture each way: the tile (scale s, offset o, in atlas coordinates) covers
// the picture from o - s / 2 to o + 3 s / 2, at the picture's own texel size, so a point
// of the tile at atlas coordinates u shows the picture at 2 u - (o + s / 2).
//
// Only the atlas coordinates vary over the quad; everything else is the instance's and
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
// The tile's centre in atlas coordinates, and half the cell in atlas texels (the tile is
// two cells wide).
flat out vec2 v_centre;
flat out vec2 v_halfCell;
flat out vec4 v_color;
// _Shadow and _Bevel.
flat out vec2 v_kind;
// One step towards the light (the screen's top left, whatever the piece's turn), in
// atlas texture coordinates: the bevel's reach.
flat out vec2 v_towardsLight;

void main() {
    v_uv = a_uv * i_MainTex_ST.xy + i_MainTex_ST.zw;
    v_centre = i_MainTex_ST.zw + 0.5 * i_MainTex_ST.xy;
    vec2 atlas = vec2(textureSize(_MainTex, 0));
    vec2 tile = atlas * i_MainTex_ST.xy;
    v_halfCell = 0.25 * tile;
    v_color = i_Color;
    v_kind = vec2(i_Shadow, i_Bevel);
    vec2 light = vec2(-0.7071, 0.7071);
    vec2 across = normalize(i_model[0].xy + vec2(1e-9, 0.0));
    vec2 up = normalize(i_model[1].xy + vec2(0.0, 1e-9));
    float reach = max(1.5, 0.035 * min(v_halfCell.x, v_halfCell.y) * 2.0);
    v_towardsLight = vec2(dot(light, across), dot(light, up)) * reach / atlas;
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
