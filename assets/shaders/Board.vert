#version 300 es
// The board's area: the picture's place on the table. Per draw come the picture's ghost
// (_MainTex) and the tablecloth (_Cloth, with the part of the pattern the area covers).
in vec2 a_position;
in vec2 a_uv;
in mat4 i_model;
uniform mat4 u_viewProjection;
uniform vec4 _Cloth_ST;
out vec2 v_uv;
out vec2 v_cloth;

void main() {
    v_uv = a_uv;
    v_cloth = a_uv * _Cloth_ST.xy + _Cloth_ST.zw;
    gl_Position = u_viewProjection * i_model * vec4(a_position, 0.0, 1.0);
}
