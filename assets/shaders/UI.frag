#version 300 es
precision highp float;
uniform sampler2D _MainTex;
// 1: the texture's alpha is not its coverage (the piece picture keeps the pieces' shapes
// there), so only its colours are shown, under the tint's alpha; 0: straight alpha.
uniform float _OpaqueTexture;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
flat in vec4 v_clip;
flat in vec4 v_shape;
out vec4 fragColor;

// Signed distance from a rectangle of half extents `halfSize` with corners rounded by `radius`.
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// 1 inside the shape, 0 outside: a one-pixel edge for rounded corners, a soft edge of
// `feather` pixels either side of the outline for shadows; plain quads cover fully.
float Coverage() {
    float radius = v_shape.z;
    float feather = v_shape.w;
    if (radius <= 0.0 && feather <= 0.0)
        return 1.0;
    vec2 halfSize = max(v_shape.xy * 0.5 - feather, vec2(0.0));
    float d = RoundedBox(v_local, halfSize, min(radius, min(halfSize.x, halfSize.y)));
    if (feather > 0.0)
        return 1.0 - smoothstep(-feather, feather, d);
    return clamp(0.5 - d, 0.0, 1.0);
}

void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < v_clip.x || p.y < v_clip.y || p.x > v_clip.z || p.y > v_clip.w)
        discard;
    vec4 texel = texture(_MainTex, v_uv);
    texel.a = mix(texel.a, 1.0, _OpaqueTexture);
    vec4 colour = texel * v_color;
    fragColor = vec4(colour.rgb, colour.a * Coverage());
}
