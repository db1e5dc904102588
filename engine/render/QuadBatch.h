#pragma once
// Engine-internal: draws runs of unit quads as instanced draws. Owns the quad's vertex
// buffer, the streamed instance buffer, one vertex array per shader and the white
// texture that stands in for an unset texture property.

#include "engine/core/Math.h"
#include "engine/render/DrawItem.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Shader;
class Texture;

class QuadBatch {
public:
    static constexpr unsigned kPositionLocation = 0;
    static constexpr unsigned kUvLocation = 1;
    static constexpr unsigned kModelLocation = 2; // a mat4: locations 2..5

    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    // One instanced draw of `items`; they share `shader`, and the per-draw properties
    // and blend mode come from the first item's material.
    void Draw(const Shader& shader, std::span<const DrawItem* const> items, const Mat4& viewProjection);
    // Drops the vertex array kept for a shader that is going away.
    void Forget(const Shader& shader);

    const Texture& white() const { return *whiteTexture; }
    // Draw calls since the last ResetCount (benchmarks, tests of batching).
    int drawCalls() const { return calls; }
    void ResetCount() { calls = 0; }

private:
    unsigned VertexArrayFor(const Shader& shader);
    void FillInstances(const Shader& shader, std::span<const DrawItem* const> items);
    void BindUniforms(const Shader& shader, const DrawItem& first, const Mat4& viewProjection) const;

    unsigned quadBuffer = 0;
    unsigned instanceBuffer = 0;
    unsigned generation = 0;
    std::unordered_map<unsigned, unsigned> vertexArrays; // program -> vertex array
    std::unique_ptr<Texture> whiteTexture;
    std::vector<float> instances;
    int calls = 0;
};

} // namespace engine
