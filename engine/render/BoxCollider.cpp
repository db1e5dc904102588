#include "engine/render/BoxCollider.h"

#include <algorithm>

namespace engine {

namespace {

// Never destroyed: components kept alive by other static objects may still leave it
// during shutdown.
std::vector<BoxCollider*>& registry() {
    static auto* colliders = new std::vector<BoxCollider*>();
    return *colliders;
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
