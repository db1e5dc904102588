#pragma once
// Base of components that draw quads. Every live Renderable is known to the renderer
// from construction to destruction; each camera asks those that are active and enabled
// and whose object's layer is in its culling mask for their quads.

#include "engine/render/DrawItem.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;

class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) = 0;

    // Creation order: the last key of the drawing order, so equal quads keep a stable
    // order from frame to frame.
    std::uint64_t creationOrder() const { return order; }

    // Engine use: every live Renderable, in creation order.
    static const std::vector<Renderable*>& All();

private:
    std::uint64_t order;
};

} // namespace engine
