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
// the picture from o - s / 2 to o + 3 s / 2, at the picture's own texel size.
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
// The same point of the picture.
out vec2 v_picture;
// Atlas texels from the tile's centre, and half the cell (the tile is two cells wide).
out vec2 v_tile;
flat out vec2 v_halfCell;
out vec4 v_color;
flat out float v_shadow;
flat out float v_bevel;
// One step towards the light (the screen's top left, whatever the piece's turn), in
// atlas texture coordinates: the bevel's reach.
flat out vec2 v_towardsLight;
flat out vec2 v_texel;

void main() {
    v_uv = a_uv * i_MainTex_ST.xy + i_MainTex_ST.zw;
    v_picture = a_uv * 2.0 * i_MainTex_ST.xy + i_MainTex_ST.zw - 0.5 * i_MainTex_ST.xy;
    vec2 atlas = vec2(textureSize(_MainTex, 0));
    vec2 tile = atlas * i_MainTex_ST.xy;
    v_tile = (a_uv - 0.5) * tile;
    v_halfCell = 0.25 * tile;
    v_color = i_Color;
    v_shadow = i_Shadow;
    v_bevel = i_Bevel;
    vec2 light = vec2(-0.7071, 0.7071);
    vec2 across = normalize(i_model[0].xy + vec2(1e-9, 0.0));
    vec2 up = normalize(i_model[1].xy + vec2(0.0, 1e-9));
    float reach = max(1.5, 0.035 * min(v_halfCell.x, v_halfCell.y) * 2.0);
    v_towardsLight = vec2(dot(light, across), dot(light, up)) * reach / atlas;
    v_texel = 1.0 / atlas;
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
