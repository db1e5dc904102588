#version 300 es
// UI quads: texture, tint, a clip rectangle in target pixels (masks) and a shape (the
// quad's size in pixels, corner radius and edge feather) all vary per instance, so a
// whole panel of untextured controls draws in one call.
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
in vec4 i_MainTex_ST;
in vec4 i_Color;
in vec4 i_ClipRect;
in vec4 i_Shape;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
flat out vec4 v_clip;
flat out vec4 v_shape;

void main() {
    v_uv = a_uv * i_MainTex_ST.xy + i_MainTex_ST.zw;
    v_color = i_Color;
    v_local = a_position * i_Shape.xy;
    v_clip = i_ClipRect;
    v_shape = i_Shape;
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
