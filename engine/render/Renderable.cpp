#include "engine/render/Renderable.h"

#include <algorithm>

namespace engine {

namespace {

// Never destroyed: components kept alive by other static objects may still leave it
// during shutdown.
std::vector<Renderable*>& registry() {
    static auto* renderables = new std::vector<Renderable*>();
    return *renderables;
}

std::uint64_t nextOrder = 1;

} // namespace

Renderable::Renderable() : order(nextOrder++) {
    registry().push_back(this);
}

Renderable::~Renderable() {
    // Creation order is also registry order: the entry is found by binary search.
    auto& all = registry();
    const auto found = std::lower_bound(
        all.begin(), all.end(), order, [](const Renderable* r, std::uint64_t key) { return r->order < key; });
    if (found != all.end() && *found == this)
        all.erase(found);
}

const std::vector<Renderable*>& Renderable::All() {
    return registry();
}

} // namespace engine
