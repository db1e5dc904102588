#include "engine/render/BoxCollider.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<BoxCollider*>& registry() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

} // namespace

BoxCollider::BoxCollider() {
    registry().push_back(this);
}

BoxCollider::~BoxCollider() {
    std::erase(registry(), this);
}

const std::vector<BoxCollider*>& BoxCollider::All() {
    return registry();
}

} // namespace engine
