/*
 * Turns shader sources into linked GL programs and into the binding lists that tie their variables
 * to material properties. Find looks in the device's cache, reads the sources and passes them to
 * FromSource, whose Link loads a kept binary or compiles. After a successful link ReadUniforms
 * fills the per-draw list and ReadAttributes lays out the instance record. The GL calls need a
 * current context, and each program is tied to the device generation it was made under, which the
 * destructor checks before deleting it.
 */
#include "engine/render/Shader.h"

#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderProperty.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// The size test must come first: for a text shorter than the suffix the unsigned subtraction would
// wrap.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so there is room for a terminator even when the driver reports no log.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    // Going through c_str cuts the text at its first NUL, so the terminator counted in the
    // reported length does not end up in the message.
    return log.c_str();
}

// Returns a shader object the caller must delete, or 0 after logging the driver's message under
// the shader's name and stage.
GLuint Compile(GLenum stage, std::string_view source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a NUL.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("shader " + name + (stage == GL_VERTEX_SHADER ? ".vert: " : ".frag: ") +
                   InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A per-draw or per-instance binding for a material property, from the GLSL variable
// name with any instance prefix removed.
bool PropertyBinding(std::string_view variable, GLenum type, Shader::Binding& binding) {
    if (type == GL_SAMPLER_2D)
        binding.kind = PropertyKind::Texture;
    else if (type == GL_FLOAT_VEC4 && EndsWith(variable, "_ST")) {
        // This case has to precede the plain vec4 one, which would take it for a colour. Cutting
        // the suffix gives "_MainTex_ST" the property id of "_MainTex", the same as its sampler,
        // so the two differ by kind alone.
        binding.kind = PropertyKind::TextureST;
        variable.remove_suffix(3);
    } else if (type == GL_FLOAT_VEC4)
        binding.kind = PropertyKind::Color;
    else if (type == GL_FLOAT)
        binding.kind = PropertyKind::Float;
    else
        return false;
    binding.property = ShaderProperty::Id(variable);
    return true;
}

// Floats a property takes in an instance record: colours and scale/offset pairs are both vec4.
// Textures are turned away by ReadAttributes before it asks.
int FloatCount(PropertyKind kind) {
    return kind == PropertyKind::Float ? 1 : 4;
}

// ---- linked programs kept as the driver's binaries ------------------------------------
// A file holds kProgramMagic, the binary's format (4 bytes) and the binary. Its name is a
// hash of the sources and the driver, so an edited shader or another driver never loads
// a stale program; a binary the driver refuses is compiled again and replaced.

constexpr char kProgramMagic[4] = {'J', 'G', 'P', 'B'};

// One FNV-1a pass over a text, starting from the hash of the texts before it, so calls can be
// chained. Without the final step "ab" then "c" would hash like "a" then "bc".
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash ^ 0xff; // separates consecutive texts
}

// Empty when the device keeps no programs or the driver has no binary format.
std::filesystem::path ProgramFile(std::string_view vertex, std::string_view fragment) {
    const auto* device = GraphicsDevice::Current();
    if (!device || device->programs().empty())
        return {};
    // This asks the driver, so a context must be current here.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return {};
    // Chaining starts from the 64-bit FNV offset basis. The order of the texts is part of the file
    // name: changing it orphans every program kept so far.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string_view text : {vertex, fragment, std::string_view(device->driver())})
        hash = Fnv1a(hash, text);
    // 16 hex digits, ".bin" and the terminator take 21 bytes.
    char name[24];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return device->programs() / name;
}

// Links `program` from a kept binary; false (the file removed when unusable) otherwise.
bool LoadProgram(GLuint program, const std::filesystem::path& file) {
    // A missing file is the normal first-run case and returns before the removal below.
    const auto bytes = File::ReadBytes(file);
    if (!bytes)
        return false;
    GLenum format = 0;
    constexpr std::size_t kHeader = sizeof kProgramMagic + sizeof format;
    GLint ok = GL_FALSE;
    // The strict comparison demands at least one byte of binary after the header. A short file or
    // one with another magic leaves ok false and is removed like a refused binary.
    if (bytes->size() > kHeader && std::memcmp(bytes->data(), kProgramMagic, sizeof kProgramMagic) == 0) {
        // Copied bytewise, as the file buffer promises no alignment or type for a GLenum.
        std::memcpy(&format, bytes->data() + sizeof kProgramMagic, sizeof format);
        glProgramBinary(program, format, bytes->data() + kHeader,
                        static_cast<GLsizei>(bytes->size() - kHeader));
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
    }
    if (ok)
        return true;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return false;
}

// Writes a linked program in the layout LoadProgram reads. Failing here costs only the kept file:
// the program itself stays usable, so nothing is returned.
void KeepProgram(GLuint program, const std::filesystem::path& file) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return;
    GLenum format = 0;
    std::vector<std::uint8_t> bytes(sizeof kProgramMagic + sizeof format + static_cast<std::size_t>(length));
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format,
                       bytes.data() + sizeof kProgramMagic + sizeof format);
    if (written <= 0)
        return;
    std::memcpy(bytes.data(), kProgramMagic, sizeof kProgramMagic);
    std::memcpy(bytes.data() + sizeof kProgramMagic, &format, sizeof format);
    // The driver may write fewer bytes than it announced. The tail is cut so that LoadProgram
    // passes the exact binary length back.
    bytes.resize(sizeof kProgramMagic + sizeof format + static_cast<std::size_t>(written));
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !File::WriteBytes(file, bytes))
        Log::Warning("shader: cannot keep the linked program in " + file.string());
}

// Compiles and links a program in the current context; 0 (logged) when either fails.
GLuint LinkSources(std::string_view vertex, std::string_view fragment, const std::string& name,
                   bool retrievable) {
    // Both stages are compiled before either result is tested, so one run logs the errors of both.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    if (!vs || !fs) {
        // GL ignores deleting 0, so the stage that failed needs no test.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations and the retrievable hint take effect at the next link, so they must be
    // set before glLinkProgram. Fixed locations let the quad batch use the same ones for every
    // program; the mat4 i_model takes four consecutive locations from kModelLocation.
    glBindAttribLocation(program, QuadBatch::kPositionLocation, "a_position");
    glBindAttribLocation(program, QuadBatch::kUvLocation, "a_uv");
    glBindAttribLocation(program, QuadBatch::kModelLocation, "i_model");
    if (retrievable)
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does, so a later
    // glDeleteProgram frees everything.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("shader " + name + ": " + InfoLog(program, true));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

Shader::~Shader() {
    // Once the device of this generation is gone its program names mean nothing, and the same
    // number could belong to a newer device's program.
    if (GraphicsDevice::IsLive(generation)) {
        // The quad batch has to drop this shader before the name is deleted, since GL may give the
        // name to another program. A failed Link leaves 0, which glDeleteProgram ignores.
        if (auto* device = GraphicsDevice::Current())
            device->quads().Forget(*this);
        glDeleteProgram(glProgram);
    }
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto* device = GraphicsDevice::Current();
    if (!device) {
        Log::Error("shader " + std::string(name) + ": no graphics device");
        return nullptr;
    }
    auto& shaders = device->shaders();
    // The entry found may be null, which is a failure remembered from an earlier call.
    if (const auto found = shaders.find(name); found != shaders.end())
        return found->second;
    const std::string base = "shaders/" + std::string(name);
    // A shader with a fragment stage only draws through the plain quad's vertex stage.
    auto vertex = Assets::ReadText(base, {".vert"});
    if (!vertex)
        vertex = Assets::ReadText("shaders/Quad", {".vert"});
    const auto fragment = Assets::ReadText(base, {".frag"});
    std::shared_ptr<Shader> shader;
    if (!vertex || !fragment)
        Log::Error("shader " + std::string(name) + ": not found");
    else
        shader = FromSource(std::string(name), *vertex, *fragment);
    // Failures are stored too, so a broken shader is neither read nor compiled again on each
    // lookup. The missing-device case above is not stored and can succeed later.
    shaders.emplace(std::string(name), shader);
    return shader;
}

void Shader::ReleaseUnused() {
    auto* device = GraphicsDevice::Current();
    if (!device)
        return;
    // A shader that failed stays cached as null, so its error is not logged again.
    std::erase_if(device->shaders(),
                  [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string_view vertex,
                                           std::string_view fragment) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Shader> shader(new Shader());
    shader->shaderName = std::move(name);
    if (!shader->Link(vertex, fragment))
        return nullptr;
    return shader;
}

// Tries in order: the kept file, a compile in the compile context followed by loading the file it
// wrote, and a compile in the current context. Each successful path reads uniforms and attributes
// exactly once, which matters because both append to the lists.
bool Shader::Link(std::string_view vertex, std::string_view fragment) {
    // A program kept by an earlier run skips the compiler, and the memory its first use
    // takes for the rest of the run (several MiB in some drivers). A program not kept yet
    // is compiled in the device's compile context, kept, and loaded from its file here.
    const auto kept = ProgramFile(vertex, fragment);
    if (!kept.empty()) {
        if (LoadKept(kept))
            return true;
        auto* device = GraphicsDevice::Current();
        if (device->BeginCompile()) {
            const GLuint compiled = LinkSources(vertex, fragment, shaderName, true);
            if (compiled)
                KeepProgram(compiled, kept);
            // Deleted before EndCompile, while the context that created it is still in use. From
            // here on only the file carries the program over.
            glDeleteProgram(compiled);
            device->EndCompile();
            // The sources themselves are at fault, so compiling them again below would only log
            // the same errors twice.
            if (!compiled)
                return false;
            if (LoadKept(kept))
                return true;
        }
    }
    // Reached when no program is kept, when the compile context could not be entered, or when the
    // freshly written file did not load.
    glProgram = LinkSources(vertex, fragment, shaderName, !kept.empty());
    generation = GraphicsDevice::CurrentGeneration();
    if (!glProgram)
        return false;
    if (!kept.empty())
        KeepProgram(glProgram, kept);
    ReadUniforms();
    ReadAttributes();
    return true;
}

// The generation is recorded together with the new name, so the destructor can judge it. On
// failure glProgram returns to 0 and Link can start over.
bool Shader::LoadKept(const std::filesystem::path& file) {
    glProgram = glCreateProgram();
    generation = GraphicsDevice::CurrentGeneration();
    if (LoadProgram(glProgram, file)) {
        ReadUniforms();
        ReadAttributes();
        return true;
    }
    glDeleteProgram(glProgram);
    glProgram = 0;
    return false;
}

void Shader::ReadUniforms() {
    // glUniform1i below writes to the program in use, so this one must be current. It stays in use
    // afterwards.
    glUseProgram(glProgram);
    GLint count = 0;
    glGetProgramiv(glProgram, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(glProgram, static_cast<GLuint>(i), sizeof buffer, nullptr, &size, &type, buffer);
        const std::string_view variable(buffer);
        const GLint location = glGetUniformLocation(glProgram, buffer);
        if (variable == "u_viewProjection") {
            viewProjection = location;
            continue;
        }
        Binding binding;
        binding.location = location;
        if (!PropertyBinding(variable, type, binding)) {
            Log::Warning("shader " + shaderName + ": uniform " + std::string(variable) +
                         " has no material type");
            continue;
        }
        // Samplers get units 0, 1, 2 in the order the driver lists them. The unit is stored in the
        // program, so once is enough, but linking and loading a binary both reset uniforms, so it
        // is done after either.
        if (binding.kind == PropertyKind::Texture) {
            binding.textureUnit = nextUnit++;
            glUniform1i(location, binding.textureUnit);
        }
        perDraw.push_back(binding);
    }
}

void Shader::ReadAttributes() {
    GLint count = 0;
    glGetProgramiv(glProgram, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(glProgram, static_cast<GLuint>(i), sizeof buffer, nullptr, &size, &type, buffer);
        std::string_view variable(buffer);
        if (variable == "i_model") {
            // The location was bound before linking, so it is known without asking.
            model = QuadBatch::kModelLocation;
            continue;
        }
        // Built-ins such as gl_InstanceID may be listed too; lacking the "i_" prefix, they are
        // skipped without a warning.
        if (variable == "a_position" || variable == "a_uv" || !variable.starts_with("i_"))
            continue;
        variable.remove_prefix(1); // "i_Color" -> "_Color"
        Binding binding;
        // The lookup needs the full name in buffer, not the shortened view.
        binding.location = glGetAttribLocation(glProgram, buffer);
        if (!PropertyBinding(variable, type, binding) || binding.kind == PropertyKind::Texture) {
            Log::Warning("shader " + shaderName + ": attribute " + std::string(buffer) +
                         " has no material type");
            continue;
        }
        // The record starts with the matrix's 16 floats. A first vec4 gets offset 16, a float
        // after it 20, and the record is then 21 floats long. The order is the driver's, so
        // writers must use these offsets and not the order in the source.
        binding.offset = instanceSize;
        instanceSize += FloatCount(binding.kind);
        perInstance.push_back(binding);
    }
}

} // namespace engine
