#version 300 es
// The picture's place on the table: the tablecloth a shade darker (_Color), a faint,
// greyed ghost of the picture over it (_Ghost, its share), and a thin light frame with
// a soft inner shade along the area's edges (_Frame, 0 or 1). In split-screen play the
// area is drawn once into a texture with its outlines, which a plain quad then shows.
precision highp float;
uniform sampler2D _MainTex;
uniform sampler2D _Cloth;
uniform vec4 _Color;
uniform float _Ghost;
uniform float _Frame;
in vec2 v_uv;
in vec2 v_cloth;
out vec4 fragColor;

void main() {
    vec3 cloth = texture(_Cloth, v_cloth).rgb * _Color.rgb;
    vec3 picture = texture(_MainTex, v_uv).rgb;
    float grey = dot(picture, vec3(0.299, 0.587, 0.114));
    // Greyed and warmed, so the ghost reads as a hint and never as a piece.
    vec3 ghost = mix(vec3(grey), picture, 0.35) * vec3(1.04, 1.0, 0.94);
    vec3 colour = mix(cloth, ghost, _Ghost);
    // Pixels of the target (the screen, or the bake) from the nearest edge.
    vec2 perPixel = max(fwidth(v_uv), vec2(1e-6));
    vec2 pixels = min(v_uv, 1.0 - v_uv) / perPixel;
    float edge = min(pixels.x, pixels.y);
    float line = 1.0 - smoothstep(1.0, 2.5, edge);
    float shade = 1.0 - smoothstep(0.0, 18.0, edge);
    colour = colour * (1.0 - 0.22 * shade * _Frame) + vec3(0.28) * line * _Frame;
    fragColor = vec4(colour, 1.0);
}
