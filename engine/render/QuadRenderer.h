#pragma once
// Draws a unit quad (-0.5..0.5 in x and y) through its object's transform with its
// material: an object scaled to (w, h, 1) shows a w x h quad centred on its position.
// The material may be shared (as a template's) until CopyMaterial gives this renderer
// its own copy.

#include "engine/render/Material.h"
#include "engine/render/Renderable.h"

#include <memory>

namespace engine {

class QuadRenderer : public Renderable {
public:
    explicit QuadRenderer(std::shared_ptr<Material> material = nullptr) : quadMaterial(std::move(material)) {}

    const std::shared_ptr<Material>& material() const { return quadMaterial; }
    void SetMaterial(std::shared_ptr<Material> material) { quadMaterial = std::move(material); }
    // Replaces the material by a new copy of it and returns the copy (a fresh material
    // of no shader when there was none).
    Material& CopyMaterial();

    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Material> quadMaterial;
};

} // namespace engine
