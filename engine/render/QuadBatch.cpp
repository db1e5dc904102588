/*
 * Turns a run of draw items into a single instanced draw call: uniforms come from the first item,
 * and each item adds one record of floats to a buffer that is refilled for every call. The static
 * quad buffer supplies the four corners. A vertex array per shader program remembers how both
 * buffers feed that program's attributes; it is built on first use and kept until Forget or
 * destruction. Construction and drawing need a current GL context.
 */
#include "engine/render/QuadBatch.h"

#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

// Triangle strip: position xy, uv.
constexpr float kQuad[] = {-0.5f, -0.5f, 0, 0, 0.5f, -0.5f, 1, 0, -0.5f, 0.5f, 0, 1, 0.5f, 0.5f, 1, 1};

// GL takes the offset into the bound buffer as a pointer that counts bytes: 2 floats become 8.
void* FloatOffset(int floats) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(floats) * sizeof(float));
}

} // namespace

QuadBatch::QuadBatch() : generation(GraphicsDevice::CurrentGeneration()) {
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
    glGenBuffers(1, &instanceBuffer);
    // Sampling this single texel gives 1 in every channel, so a shader that multiplies by its
    // texture keeps its colour.
    whiteTexture = std::make_unique<Texture>(1, 1);
    whiteTexture->Upload(Image(1, 1, {255, 255, 255, 255}));
}

QuadBatch::~QuadBatch() {
    // The GL names belong to the device generation they were made in; once that is gone, deleting
    // them could hit objects of a later one.
    if (!GraphicsDevice::IsLive(generation))
        return;
    for (const auto& [program, vertexArray] : vertexArrays)
        glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &quadBuffer);
    glDeleteBuffers(1, &instanceBuffer);
}

// Must run while program() still returns the name used as the key. GL may give a deleted program's
// name to a new one, which would then pick up a vertex array laid out for the old shader.
void QuadBatch::Forget(const Shader& shader) {
    const auto found = vertexArrays.find(shader.program());
    if (found == vertexArrays.end())
        return;
    glDeleteVertexArrays(1, &found->second);
    vertexArrays.erase(found);
}

unsigned QuadBatch::VertexArrayFor(const Shader& shader) {
    if (const auto found = vertexArrays.find(shader.program()); found != vertexArrays.end())
        return found->second;
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the time, so
    // the quad's attributes are set up before the instance buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), FloatOffset(0));
    glEnableVertexAttribArray(kUvLocation);
    glVertexAttribPointer(kUvLocation, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), FloatOffset(2));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(shader.instanceFloats() * sizeof(float));
    if (shader.modelLocation() >= 0)
        for (unsigned column = 0; column < 4; ++column) {
            // A mat4 attribute takes four consecutive locations, one per column: column 2 is
            // location 4 and starts 8 floats into the record.
            glEnableVertexAttribArray(kModelLocation + column);
            glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  FloatOffset(static_cast<int>(column) * 4));
            // Advances once per instance instead of once per vertex.
            glVertexAttribDivisor(kModelLocation + column, 1);
        }
    for (const auto& binding : shader.instanced()) {
        const auto location = static_cast<GLuint>(binding.location);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, binding.kind == PropertyKind::Float ? 1 : 4, GL_FLOAT, GL_FALSE,
                              stride, FloatOffset(binding.offset));
        glVertexAttribDivisor(location, 1);
    }
    vertexArrays.emplace(shader.program(), vertexArray);
    return vertexArray;
}

// Records lie back to back, so with a stride of 20 floats the third item starts at float 40. The
// model matrix is always copied to the start of the record, so the stride must have room for its
// 16 floats.
void QuadBatch::FillInstances(const Shader& shader, std::span<const DrawItem* const> items) {
    const auto stride = static_cast<std::size_t>(shader.instanceFloats());
    instances.resize(items.size() * stride);
    float* out = instances.data();
    for (const DrawItem* item : items) {
        std::copy(item->model.m.begin(), item->model.m.end(), out);
        for (const auto& binding : shader.instanced()) {
            float* at = out + binding.offset;
            const Material& material = *item->material;
            switch (binding.kind) {
            case PropertyKind::Float:
                *at = material.FloatAt(binding.property);
                break;
            case PropertyKind::Color: {
                const Color c = material.ColorAt(binding.property);
                at[0] = c.r, at[1] = c.g, at[2] = c.b, at[3] = c.a;
                break;
            }
            case PropertyKind::TextureST: {
                const Vec4 st = material.TextureSTAt(binding.property);
                at[0] = st.x, at[1] = st.y, at[2] = st.z, at[3] = st.w;
                break;
            }
            // A texture cannot travel as instance floats; BindUniforms binds it per draw.
            case PropertyKind::Texture:
                break;
            }
        }
        out += stride;
    }
}

// glUniform calls act on the program in use, so Draw selects it first.
void QuadBatch::BindUniforms(const Shader& shader, const DrawItem& first, const Mat4& viewProjection) const {
    const Material& material = *first.material;
    glUniformMatrix4fv(shader.viewProjectionLocation(), 1, GL_FALSE, viewProjection.m.data());
    for (const auto& binding : shader.uniforms()) {
        switch (binding.kind) {
        case PropertyKind::Texture: {
            const Texture* texture = material.TextureAt(binding.property);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(binding.textureUnit));
            glBindTexture(GL_TEXTURE_2D, (texture ? *texture : *whiteTexture).name());
            break;
        }
        case PropertyKind::TextureST: {
            const Vec4 st = material.TextureSTAt(binding.property);
            glUniform4f(binding.location, st.x, st.y, st.z, st.w);
            break;
        }
        case PropertyKind::Color: {
            const Color c = material.ColorAt(binding.property);
            glUniform4f(binding.location, c.r, c.g, c.b, c.a);
            break;
        }
        case PropertyKind::Float:
            glUniform1f(binding.location, material.FloatAt(binding.property));
            break;
        }
    }
    if (material.blend() == BlendMode::Replace) {
        glDisable(GL_BLEND);
    } else {
        // With the factors below, alpha 0.5 drawn over alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glEnable(GL_BLEND);
        // Straight alpha for colour; alpha accumulates as coverage, so a frame drawn
        // into a transparent target keeps its transparency.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void QuadBatch::Draw(const Shader& shader, std::span<const DrawItem* const> items,
                     const Mat4& viewProjection) {
    if (items.empty())
        return;
    glUseProgram(shader.program());
    BindUniforms(shader, *items.front(), viewProjection);
    FillInstances(shader, items);
    glBindVertexArray(VertexArrayFor(shader));
    // The array buffer binding is not part of a vertex array's state, so binding a cached one does
    // not restore it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Orphan and refill: the driver may still be reading the previous batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(items.size()));
    // Keeps attribute set-up done elsewhere from altering the cached vertex array.
    glBindVertexArray(0);
    ++calls;
}

} // namespace engine
