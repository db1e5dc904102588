/*
 * Computes world values by climbing the parent links and edits the hierarchy those links form.
 * Nothing in world space is cached, so each read walks up to the root. Parent pointers do not own;
 * the owning pointer sits in the parent's children or the scene's root list, and SetParent has to
 * move both sides together.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

Transform* Transform::parent() const {
    return parentObject ? &parentObject->transform() : nullptr;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = Mat4::TRS(localPos, localRot, localScl);
    // The parent's matrix stands on the left, so a point goes through the local transform first.
    return parentObject ? parentObject->transform().LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    return parentObject ? parent()->LocalToWorld().MultiplyPoint(localPos) : localPos;
}

void Transform::SetPosition(Vec3 world) {
    localPos = parentObject ? parent()->WorldToLocal().MultiplyPoint(world) : world;
}

// Angles are simply added and not wrapped: a local 15 under a parent at 30 gives 45, and
// SetRotation(45) there stores 15 again.
float Transform::rotation() const {
    return parentObject ? parent()->rotation() + localRot : localRot;
}

void Transform::SetRotation(float worldDegrees) {
    localRot = parentObject ? worldDegrees - parent()->rotation() : worldDegrees;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    // Staying with the same parent keeps the sibling order. A descendant is refused as parent
    // because the links would form a cycle.
    if (newParent == parent() || newParent == this || (newParent && newParent->IsChildOf(*this)))
        return;
    // World values depend on the old parents, so they are read before any link changes.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    // Erasing from the old list may drop the last owner, so this copy keeps the object alive until
    // it is listed again.
    auto self = owner.shared_from_this();
    SceneObject::MarkHierarchyChanged();
    // Looked up while the old links stand, so an object moved to the roots stays in the scene it
    // came from.
    Scene* scene = owner.scene();
    if (parentObject)
        std::erase(parentObject->transform().children, self);
    else if (owner.ownerScene)
        std::erase(owner.ownerScene->rootObjects, self);
    owner.ownerScene = nullptr;
    if (newParent) {
        parentObject = &newParent->owner;
        newParent->children.push_back(self);
    } else {
        parentObject = nullptr;
        if (!scene)
            scene = &SceneManager::activeScene();
        owner.ownerScene = scene;
        scene->rootObjects.push_back(self);
    }
    owner.RefreshActive();
    // Only position and rotation are restored. The local scale is kept, so the world scale follows
    // the new parent.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

// An index out of range throws std::out_of_range.
Transform& Transform::GetChild(std::size_t index) const {
    return children.at(index)->transform();
}

std::vector<std::shared_ptr<SceneObject>>* Transform::Siblings() const {
    if (parentObject)
        return &parentObject->transform().children;
    if (Scene* scene = owner.scene())
        return &scene->rootObjects;
    return nullptr;
}

// Returns 0 without a sibling list, and the list's size if the object is not in it, which
// SetSiblingIndex checks for.
std::size_t Transform::GetSiblingIndex() const {
    auto* siblings = Siblings();
    if (!siblings)
        return 0;
    auto it =
        std::find_if(siblings->begin(), siblings->end(), [this](const auto& s) { return s.get() == &owner; });
    return static_cast<std::size_t>(it - siblings->begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto* siblings = Siblings();
    if (!siblings)
        return;
    const std::size_t current = GetSiblingIndex();
    if (current >= siblings->size() || current == std::min(index, siblings->size() - 1))
        return;
    SceneObject::MarkHierarchyChanged();
    auto self = (*siblings)[current];
    siblings->erase(siblings->begin() + static_cast<std::ptrdiff_t>(current));
    // The index is the final place, counted after removal: moving A to 2 in A B C D leaves B C D,
    // then gives B C A D. Larger values end up last.
    index = std::min(index, siblings->size());
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(index), self);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto head = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->IsDestroyed() || child->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return &child->transform();
        // A failed branch does not end the search: for "A/B", a second child named A is tried if
        // the first has no B.
        if (auto* found = child->transform().Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor)
            return true;
    return false;
}

} // namespace engine
