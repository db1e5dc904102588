#pragma once
// A GLSL ES 3.00 program loaded from the packaged "shaders/NAME.vert" and
// "shaders/NAME.frag", compiled once and cached by name. Where the device has a program
// folder (GraphicsDevice::SetProgramFolder), the linked program is kept there as the
// driver's binary and later runs load it instead of compiling.
//
// Naming contract between shaders and materials:
//   in vec2 a_position;  in vec2 a_uv;     the unit quad (-0.5..0.5, uv 0..1, v up)
//   in mat4 i_model;                       per instance: the quad's world matrix
//   uniform mat4 u_viewProjection;         the camera
//   in vec4 i_Name_ST;   in vec4 i_Name;   in float i_Name;
//       per instance, from the material: scale (xy) and offset (zw) of texture
//       property "_Name", colour "_Name", float "_Name" ("i" + the property name)
//   uniform sampler2D _Name; uniform vec4 _Name_ST; uniform vec4 _Name; uniform float _Name;
//       per draw, from the material
// Quads whose materials agree on every per-draw property are drawn as one instanced
// draw; per-instance properties may differ freely.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PropertyKind { Float, Color, TextureST, Texture };

class Shader {
public:
    struct Binding {
        int property = -1; // ShaderProperty id of the material property
        PropertyKind kind = PropertyKind::Float;
        int location = -1;
        int offset = 0;      // per instance: first float within an instance record
        int textureUnit = 0; // textures
    };

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // The live device's shader of that name, compiling it on first use; null (logged
    // once) when there is no device or the files are missing or do not compile.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // The live device's compiled shaders that nothing but the cache holds go (a later
    // Find compiles them again): the driver keeps a program's machine code and its
    // variants for as long as the program lives.
    static void ReleaseUnused();
    // Compiles sources directly (not cached). Null (logged) on failure.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string_view vertex,
                                              std::string_view fragment);

    const std::string& name() const { return shaderName; }

    // Engine use.
    unsigned program() const { return glProgram; }
    int viewProjectionLocation() const { return viewProjection; }
    int modelLocation() const { return model; }
    const std::vector<Binding>& uniforms() const { return perDraw; }
    const std::vector<Binding>& instanced() const { return perInstance; }
    // Floats per instance record: the 16 of the model matrix, then the instanced bindings.
    int instanceFloats() const { return instanceSize; }

private:
    Shader() = default;
    bool Link(std::string_view vertex, std::string_view fragment);
    // Links from a kept program file in the current context; false (nothing left) otherwise.
    bool LoadKept(const std::filesystem::path& file);
    void ReadUniforms();
    void ReadAttributes();

    std::string shaderName;
    unsigned glProgram = 0;
    unsigned generation = 0;
    int viewProjection = -1;
    int model = -1;
    int instanceSize = 16;
    std::vector<Binding> perDraw;
    std::vector<Binding> perInstance;
};

} // namespace engine
