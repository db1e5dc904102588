#pragma once
// A scene object: a name, an active flag, a layer (for camera culling masks), a
// transform and components. Objects are owned by their parent (or by their scene when
// at the root); everything else holds a Ref.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Routine;
class RoutineHandle;

class SceneObject : public Destructible, public std::enable_shared_from_this<SceneObject> {
public:
    // Makes a new object under `parent`, or at the root of the active scene.
    static Ref<SceneObject> Create(std::string name, Transform* parent = nullptr);
    // Destroys at the end of the current frame (after end-of-frame routines).
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    // Destroys now: hooks run and every Ref to the object and its children reads empty.
    static void DestroyImmediate(SceneObject* object);
    // Finds an active scene object by path from a root ("Root/Cells"), searching the
    // active scene then the objects that survive scene loads.
    static SceneObject* Find(std::string_view path);

    explicit SceneObject(std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    int layer() const { return objectLayer; }
    void SetLayer(int value) { objectLayer = value; }

    bool activeSelf() const { return active; }
    // Destroy was called and the object goes at the end of the frame.
    bool destroyPending() const { return pendingDestroy; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() { return objectTransform; }
    const Transform& transform() const { return objectTransform; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }
    Scene* scene() const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(component);
        return result;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (!c->IsDestroyed())
                if (auto* cast = dynamic_cast<T*>(c.get()))
                    return cast;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (std::size_t i = 0; i < objectTransform.childCount(); ++i)
            if (auto* found =
                    objectTransform.GetChild(i).sceneObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components)
            if (!c->IsDestroyed())
                if (auto* cast = dynamic_cast<T*>(c.get()))
                    result.push_back(cast);
        return result;
    }
    const std::vector<std::shared_ptr<Component>>& allComponents() const { return components; }

    // Keeps this root object (and its children) alive across scene loads.
    void DontDestroyOnLoad();

    // Starts a routine owned by this object: it runs at once up to its first wait and
    // is stopped when the object is destroyed or by StopAllRoutines.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Calls `action` after `seconds` of game time, unless the object is destroyed first.
    void Invoke(std::function<void()> action, float seconds);

    // Engine use, at the end of every frame: runs the destroys requested by Destroy and
    // frees what was destroyed during the frame.
    static void ProcessPendingDestroys();

    // A stamp that grows whenever the frame's lists of components may have changed: an
    // object made, moved, reordered, shown, hidden or destroyed, a component added,
    // enabled, disabled, destroyed or found to have nothing to do in a phase, a scene
    // activated. The frame keeps its lists while the stamp stays the same.
    static std::uint64_t hierarchyVersion() { return hierarchyStamp; }
    static void MarkHierarchyChanged() { ++hierarchyStamp; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    void Attach(std::shared_ptr<Component> component);
    void DestroyTree();
    void NotifyActive(bool nowActive);
    void DetachFromOwner();
    // Recomputes the cached hierarchy state of this object and everything below it from
    // the parent's; ClearActiveBelow marks everything below inactive (a destroyed parent).
    void RefreshActive();
    void ClearActiveBelow();

    std::string objectName;
    int objectLayer = 0;
    bool active = true;
    // This object and all its ancestors active: kept up to date by SetActive, SetParent
    // and destruction, so the frame never walks up the parents to ask.
    bool activeCached = true;
    bool pendingDestroy = false;
    Scene* ownerScene = nullptr; // set for root objects; children use their root's
    Transform objectTransform;
    std::vector<std::shared_ptr<Component>> components;
    static inline std::uint64_t hierarchyStamp = 0;
};

} // namespace engine
