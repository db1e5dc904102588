#pragma once
// A shader plus named properties: textures (each with a scale and offset, the
// "_Name_ST" of the shader), floats and colours. Materials are plain values: copying
// one gives an independent copy that shares the textures, which is how every object
// gets its own material. Unset properties read as: texture none (drawn as white),
// scale (1, 1), offset (0, 0), float 0, colour white.

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// How a quad's colour meets what is already in the target. Replace writes colour and
// alpha as they are: for drawing non-overlapping pieces into a transparent target.
enum class BlendMode { Alpha, Replace };

class Material {
public:
    static inline constexpr std::string_view kMainTexture = "_MainTex";
    static inline constexpr std::string_view kColor = "_Color";

    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    // The material of the packaged shader `shaderName` (null shader if it fails).
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<Shader>& shader() const { return materialShader; }
    void SetShader(std::shared_ptr<Shader> shader) { materialShader = std::move(shader); }
    BlendMode blend() const { return blendMode; }
    void SetBlend(BlendMode mode) { blendMode = mode; }

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // "_MainTex" and "_Color".
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTextureScale(Vec2 scale) { SetTextureScale(kMainTexture, scale); }
    Vec2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
    void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(kMainTexture, offset); }
    Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetColor(Color value) { SetColor(kColor, value); }
    Color color() const { return GetColor(kColor); }

    // Engine use, by ShaderProperty id.
    const Texture* TextureAt(int id) const;
    Vec4 TextureSTAt(int id) const;
    float FloatAt(int id) const;
    Color ColorAt(int id) const;
    // Whether both materials give the same value to every per-draw property of `shader`
    // (so quads using them can share one instanced draw).
    static bool SameDrawState(const Material& a, const Material& b, const Shader& shader);

private:
    struct TextureSlot {
        int id = -1;
        std::shared_ptr<Texture> texture;
        Vec2 scale{1, 1};
        Vec2 offset{0, 0};
    };
    struct FloatSlot {
        int id = -1;
        float value = 0;
    };
    struct ColorSlot {
        int id = -1;
        Color value;
    };

    const TextureSlot* FindTexture(int id) const;
    TextureSlot& TextureSlotFor(std::string_view name);

    std::shared_ptr<Shader> materialShader;
    BlendMode blendMode = BlendMode::Alpha;
    std::vector<TextureSlot> textures;
    std::vector<FloatSlot> floats;
    std::vector<ColorSlot> colors;
};

} // namespace engine
