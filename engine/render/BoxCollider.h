#pragma once
// A box in its object's local space (centre and size; the transform's scale applies),
// found by Physics ray casts while active and enabled.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;

    Vec3 size() const { return boxSize; }
    void SetSize(Vec3 value) { boxSize = value; }
    Vec3 center() const { return boxCenter; }
    void SetCenter(Vec3 value) { boxCenter = value; }

    // Engine use: every live collider, in creation order.
    static const std::vector<BoxCollider*>& All();

private:
    Vec3 boxSize{1, 1, 1};
    Vec3 boxCenter{};
};

} // namespace engine
