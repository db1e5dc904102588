#version 300 es
// A board piece or its drop shadow. Both read the piece picture (_MainTex): the picture's
// colours, and in alpha the cut's signed distance field, from which a piece takes its
// shape (see JigsawDraw.frag and PieceField). A whole board of pieces and shadows shares
// one draw; per instance come the tile (_MainTex_ST), the tint (_Color), whether the quad
// is a shadow (_Shadow: 0 a piece, 1 a shadow, up to 2 a lifted piece's softer shadow) and
// the sides whose rim is bevelled (_Bevel: 1 left, 2 right, 4 top, 8 bottom, summed; 0
// none).
//
// The tile (scale s = one cell, offset o = the cell's corner, in picture coordinates)
// names the cell; the quad is two cells each way with the cell in its middle, so it shows
// the picture from o - s / 2 to o + 3 s / 2, at the picture's own texel size. Of the quad
// only the diamond that reaches the four neighbours' centres is drawn (its corners moved
// to the middles of its sides): a piece never reaches beyond it, and beyond it lie its
// diagonal neighbours, which the field gives this piece's own colour (see Inside in
// Piece.frag). That is half the quad's pixels.
//
// Only the picture coordinates vary over the quad; everything else is the instance's and
// goes flat: the software rasterizer interpolates every varying component at every
// pixel, and works out in the fragment shader whatever is left there for every pixel.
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
// The cell's centre in picture coordinates, and the picture's size in texels.
flat out vec4 v_centre;
flat out vec4 v_color;
// _Shadow, _Bevel, and the shadow's spread in texels.
flat out vec3 v_kind;
// The field's decoding into this piece's own distance (texels, positive inside) from the
// stored value: scale and offset (the sign is the cell's colour: even cells keep the
// field, odd ones turn it over).
flat out vec2 v_field;
// The bevel's reach in texels; cells per unit of picture coordinates.
flat out float v_reach;
flat out vec2 v_perCell;

void main() {
    vec2 s = i_MainTex_ST.xy;
    vec2 o = i_MainTex_ST.zw;
    vec2 size = vec2(textureSize(_MainTex, 0));
    // The quad's corners to the middles of its sides: the diamond, in the quad's own units.
    vec2 corner = 0.5 * vec2(a_position.x - a_position.y, a_position.x + a_position.y);
    v_uv = o - 0.5 * s + (corner + 0.5) * 2.0 * s;
    v_centre = vec4(o + 0.5 * s, size);
    v_color = i_Color;
    vec2 index = floor(o / s + 0.5);
    float sign = mod(index.x + index.y, 2.0) < 0.5 ? 1.0 : -1.0;
    vec2 cellTexels = s * size;
    float side = min(cellTexels.x, cellTexels.y);
    float reach = max(1.5, 0.035 * side);
    // The field reaches 2 texels past the bevel and the softest shadow's spread.
    float range = max(1.5, 0.05 * side) + 2.0;
    // own = sign * (stored * 255 - 128) / 127 * range
    v_field = vec2(sign * 255.0 / 127.0 * range, -sign * 128.0 / 127.0 * range);
    v_reach = reach;
    v_perCell = 1.0 / s;
    // A lifted piece's shadow is softer: the shape spread over a few texels.
    v_kind = vec3(i_Shadow, i_Bevel, max(i_Shadow - 1.0, 0.0) * 0.05 * side);
    gl_Position = u_viewProjection * i_model * vec4(corner, 0.0, 1.0);
}
