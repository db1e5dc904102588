#pragma once
// Position, rotation (degrees about z) and scale of a scene object relative to its
// parent, plus the parent/child links. Children keep a sibling order, which is also the
// drawing order among UI elements.

#include "engine/core/Math.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& object) : owner(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner; }

    Vec3 localPosition() const { return localPos; }
    void SetLocalPosition(Vec3 value) { localPos = value; }
    float localRotation() const { return localRot; }
    void SetLocalRotation(float degrees) { localRot = degrees; }
    Vec3 localScale() const { return localScl; }
    void SetLocalScale(Vec3 value) { localScl = value; }

    // World-space values (through every parent).
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }

    Transform* parent() const;
    // Moves this object under `newParent` (nullptr: to the scene's roots), at the end of
    // its children. With `keepWorld` the world position and rotation stay the same.
    void SetParent(Transform* newParent, bool keepWorld = true);

    std::size_t childCount() const { return children.size(); }
    Transform& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by path of child names ("Cells/3"), or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    std::vector<std::shared_ptr<SceneObject>>* Siblings() const;
    friend class Scene;
    SceneObject& owner;
    SceneObject* parentObject = nullptr; // the parent owns this object through `children`
    std::vector<std::shared_ptr<SceneObject>> children;
    Vec3 localPos{};
    float localRot = 0;
    Vec3 localScl{1, 1, 1};
};

} // namespace engine
