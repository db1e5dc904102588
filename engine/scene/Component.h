#pragma once
// Behaviour attached to a scene object. Hooks run on the main thread in the frame order:
// OnCreated when added, OnEnabled/OnDisabled with the object's active state, OnFirstRun
// before the first update, then OnFixedStep, OnUpdate, OnLateUpdate every frame, and
// OnDestroyed when the object or the component is destroyed.

#include "engine/scene/Ref.h"

#include <memory>

namespace engine {

class SceneObject;
class Transform;

class Component : public Destructible, public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Shortcut for a destroyed-safe handle to this component.
    template <class T = Component> Ref<T> ref() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstRun() {}
    // A component that does not override one of these three is taken off that phase's
    // list the first time it runs (the base hook marks it): the frame calls only
    // components that have work in a phase.
    virtual void OnFixedStep() { MarkIdle(kIdleFixedStep); }
    virtual void OnUpdate() { MarkIdle(kIdleUpdate); }
    virtual void OnLateUpdate() { MarkIdle(kIdleLateUpdate); }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner = nullptr; // the owning object outlives its components
    bool isEnabled = true;
    bool hasRun = false;
    bool enableNotified = false;
    static constexpr unsigned char kIdleFixedStep = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
    unsigned char idlePhases = 0;
    void MarkIdle(unsigned char phase);
};

} // namespace engine
