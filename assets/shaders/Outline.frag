#version 300 es
// The place of a piece still to come: a faint fill of the piece's shape and a brighter
// rim along its outline, so that neighbouring places read as separate pieces instead of
// one flat slab. The shape is the piece's own distance in the piece picture's field
// (as Piece.frag reads it); the rim is where the shape ends within a few texels (one
// texel is one board unit), about 3 % of the cell.
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
in float v_side;
flat in vec2 v_centre;
flat in vec2 v_cell;
flat in vec3 v_field;
out vec4 fragColor;

const float kFill = 0.3;

void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    float stored = texture(_MainTex, v_uv).a;
    float own = v_field.x * (stored * 255.0 - 128.0) / 127.0 * v_field.y;
    vec2 cell = (v_uv - v_centre) / v_cell;
    float diamond = (1.0 - abs(cell.x) - abs(cell.y)) * 0.7071 * v_field.z;
    vec2 texel = v_uv * size;
    vec2 border = min(texel, size - texel);
    float inside = min(min(own, diamond), min(border.x, border.y));
    // _Side is min(cw, ch) / 180000. The field holds distances up to R, so a wider rim
    // than R - 0.5 would read as no rim at all in the middle of a large piece.
    float rim = min(max(1.5, v_side * 180000.0 * 0.03), v_field.y - 0.5);
    float shape = clamp(inside + 0.5, 0.0, 1.0);
    float inner = clamp(inside - rim + 0.5, 0.0, 1.0);
    float edge = clamp(shape - inner, 0.0, 1.0);
    fragColor = vec4(v_color.rgb, v_color.a * max(edge, kFill * shape));
}
