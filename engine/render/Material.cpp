/*
 * Keeps a shader and named property values in three lists, one per kind, each searched linearly by
 * the integer id that ShaderProperty gives for a name. Setters create the slot on first use;
 * getters never add one and answer with a default instead. Floats and colours read by name go
 * through the same by-id readers that SameDrawState compares with, so an unset value reads alike
 * in both.
 */
#include "engine/render/Material.h"

#include "engine/render/ShaderProperty.h"

#include <algorithm>

namespace engine {

namespace {

// Returns a pointer into the vector, or null when the id is absent; const slots give a pointer to
// const.
template <class Slots> auto* FindSlot(Slots& slots, int id) {
    const auto found = std::find_if(slots.begin(), slots.end(), [id](const auto& s) { return s.id == id; });
    return found == slots.end() ? nullptr : &*found;
}

// The returned reference lasts only until the next insertion into the same vector, which may
// reallocate it, so callers assign through it at once. A new slot sets just the id and keeps its
// field defaults: setting only a texture's offset leaves its scale at (1, 1).
template <class Slot> Slot& SlotFor(std::vector<Slot>& slots, int id) {
    if (Slot* found = FindSlot(slots, id))
        return *found;
    slots.push_back(Slot{id});
    return slots.back();
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader) : materialShader(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

const Material::TextureSlot* Material::FindTexture(int id) const {
    return FindSlot(textures, id);
}

Material::TextureSlot& Material::TextureSlotFor(std::string_view name) {
    return SlotFor(textures, ShaderProperty::Id(name));
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    TextureSlotFor(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto* slot = FindTexture(ShaderProperty::Id(name));
    return slot ? slot->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    TextureSlotFor(name).scale = scale;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    const auto* slot = FindTexture(ShaderProperty::Id(name));
    return slot ? slot->scale : Vec2{1, 1};
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    TextureSlotFor(name).offset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const auto* slot = FindTexture(ShaderProperty::Id(name));
    return slot ? slot->offset : Vec2{0, 0};
}

void Material::SetFloat(std::string_view name, float value) {
    SlotFor(floats, ShaderProperty::Id(name)).value = value;
}

float Material::GetFloat(std::string_view name) const {
    return FloatAt(ShaderProperty::Id(name));
}

void Material::SetColor(std::string_view name, Color value) {
    SlotFor(colors, ShaderProperty::Id(name)).value = value;
}

Color Material::GetColor(std::string_view name) const {
    return ColorAt(ShaderProperty::Id(name));
}

// True once a setter has touched the name, even if it stored a null texture or only a scale.
bool Material::HasProperty(std::string_view name) const {
    const int id = ShaderProperty::Id(name);
    return FindSlot(textures, id) || FindSlot(floats, id) || FindSlot(colors, id);
}

const Texture* Material::TextureAt(int id) const {
    const auto* slot = FindTexture(id);
    return slot ? slot->texture.get() : nullptr;
}

// Packs scale into x, y and offset into z, w: scale (2, 3) with offset (0.5, 0) gives (2, 3, 0.5,
// 0).
Vec4 Material::TextureSTAt(int id) const {
    const auto* slot = FindTexture(id);
    return slot ? Vec4{slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y} : Vec4{1, 1, 0, 0};
}

float Material::FloatAt(int id) const {
    const auto* slot = FindSlot(floats, id);
    return slot ? slot->value : 0.0f;
}

Color Material::ColorAt(int id) const {
    const auto* slot = FindSlot(colors, id);
    return slot ? slot->value : Color{};
}

// Compares only the blend mode and the shader's uniforms, so materials that differ in an instanced
// property alone still match. Values are compared as read: an unset float equals one set to 0. The
// materials' own shaders are not compared here.
bool Material::SameDrawState(const Material& a, const Material& b, const Shader& shader) {
    if (&a == &b)
        return true;
    if (a.blendMode != b.blendMode)
        return false;
    for (const auto& binding : shader.uniforms()) {
        const int id = binding.property;
        switch (binding.kind) {
        case PropertyKind::Texture:
            if (a.TextureAt(id) != b.TextureAt(id))
                return false;
            break;
        case PropertyKind::TextureST:
            if (!(a.TextureSTAt(id) == b.TextureSTAt(id)))
                return false;
            break;
        case PropertyKind::Float:
            if (a.FloatAt(id) != b.FloatAt(id))
                return false;
            break;
        case PropertyKind::Color:
            if (!(a.ColorAt(id) == b.ColorAt(id)))
                return false;
            break;
        }
    }
    return true;
}

} // namespace engine
