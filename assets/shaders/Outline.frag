#version 300 es
// The place of a piece still to come: a faint fill of the piece's shape and a brighter
// rim along its outline, so that neighbouring places read as separate pieces instead of
// one flat slab. The silhouette's alpha is the shape; the rim is where the shape ends
// within a few texels (one atlas texel is one board unit), about 3 % of the cell.
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
in float v_side;
out vec4 fragColor;

const float kFill = 0.3;

void main() {
    float shape = texture(_MainTex, v_uv).a;
    // _Side is min(cw, ch) / 180000.
    float rim = max(1.5, v_side * 180000.0 * 0.03);
    vec2 reach = rim / vec2(textureSize(_MainTex, 0));
    vec2 diagonal = reach * 0.7071;
    float inner = min(
        min(texture(_MainTex, v_uv + vec2(reach.x, 0.0)).a, texture(_MainTex, v_uv - vec2(reach.x, 0.0)).a),
        min(texture(_MainTex, v_uv + vec2(0.0, reach.y)).a, texture(_MainTex, v_uv - vec2(0.0, reach.y)).a));
    inner = min(inner, min(min(texture(_MainTex, v_uv + diagonal).a, texture(_MainTex, v_uv - diagonal).a),
                           min(texture(_MainTex, v_uv + vec2(diagonal.x, -diagonal.y)).a,
                               texture(_MainTex, v_uv + vec2(-diagonal.x, diagonal.y)).a)));
    float edge = clamp(shape - inner, 0.0, 1.0);
    fragColor = vec4(v_color.rgb, v_color.a * max(edge, kFill * shape));
}
