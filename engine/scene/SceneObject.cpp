/*
 * Implements the life cycle of scene objects and their components: creation, activation, enabling,
 * routines, lookup and destruction. A component's enable and disable hooks come in pairs, tracked
 * by its enableNotified flag, whether SetEnabled, SetActive or Attach causes the change. The
 * active state of a whole branch is cached per object and must be refreshed from the parent
 * downward before hooks are sent. Destroy only queues a request; ProcessPendingDestroys later runs
 * the queues, then frees what the graveyards kept alive.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Destroyed objects and components are kept here until the end of the frame, so code
// still running inside a destroyed object's hook never touches freed memory; every Ref
// already reads empty.
std::vector<std::shared_ptr<SceneObject>>& graveyard() {
    // Allocated once and never freed, so the list stays usable while other statics are destroyed
    // at exit.
    static auto* objects = new std::vector<std::shared_ptr<SceneObject>>;
    return *objects;
}
std::vector<std::shared_ptr<Component>>& componentGraveyard() {
    static auto* components = new std::vector<std::shared_ptr<Component>>;
    return *components;
}
// The queues hold Refs rather than owners, so an entry whose object is destroyed some other way
// first reads empty and is skipped.
std::vector<Ref<SceneObject>>& pendingObjects() {
    static auto* objects = new std::vector<Ref<SceneObject>>;
    return *objects;
}
std::vector<Ref<Component>>& pendingComponents() {
    static auto* components = new std::vector<Ref<Component>>;
    return *components;
}

// Runs the disable hook, if one is due, before the destroy hook. The caller marks the component
// destroyed afterwards, so both hooks still run on a component that counts as alive.
void DestroyComponent(Component& component) {
    if (component.IsDestroyed())
        return;
    SceneObject::MarkHierarchyChanged();
    if (component.isActiveAndEnabled())
        component.SetEnabled(false);
    component.OnDestroyed();
}

} // namespace

// A phase already recorded returns early, so repeated calls do not raise the stamp and force the
// frame to rebuild its lists.
void Component::MarkIdle(unsigned char phase) {
    if (idlePhases & phase)
        return;
    idlePhases |= phase;
    SceneObject::MarkHierarchyChanged();
}

Transform& Component::transform() const {
    return owner->transform();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value)
        return;
    isEnabled = value;
    SceneObject::MarkHierarchyChanged();
    // Under an inactive owner only the flag changes. NotifyActive reads it when the owner becomes
    // active and sends OnEnabled then.
    if (!owner || !owner->activeInHierarchy())
        return;
    if (value && !enableNotified) {
        // Set before the hook runs, so a hook that switches the component again still sees a
        // consistent state.
        enableNotified = true;
        OnEnabled();
    } else if (!value && enableNotified) {
        enableNotified = false;
        OnDisabled();
    }
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && owner && owner->activeInHierarchy();
}

SceneObject::SceneObject(std::string name) : objectName(std::move(name)), objectTransform(*this) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Transform* parent) {
    auto object = std::make_shared<SceneObject>(std::move(name));
    MarkHierarchyChanged();
    if (parent) {
        object->objectTransform.parentObject = &parent->sceneObject();
        // A new object is active itself, so the parent's cached state is the complete answer here.
        object->activeCached = parent->sceneObject().activeCached;
        parent->children.push_back(object);
    } else {
        Scene& scene = SceneManager::activeScene();
        object->ownerScene = &scene;
        scene.rootObjects.push_back(object);
    }
    return Ref<SceneObject>(object);
}

// Climbs to the root because only roots carry ownerScene. The result is null for a branch that has
// been detached from its owner.
Scene* SceneObject::scene() const {
    const SceneObject* object = this;
    while (object->objectTransform.parentObject)
        object = object->objectTransform.parentObject;
    return object->ownerScene;
}

bool SceneObject::activeInHierarchy() const {
    return activeCached && !IsDestroyed();
}

// Reads only the parent's cached value, so that value must already be right; the recursion then
// goes top down and keeps this true for each level.
void SceneObject::RefreshActive() {
    const SceneObject* parent = objectTransform.parentObject;
    activeCached = active && !IsDestroyed() && (!parent || parent->activeCached);
    for (const auto& child : objectTransform.children)
        child->RefreshActive();
}

void SceneObject::ClearActiveBelow() {
    for (const auto& child : objectTransform.children) {
        child->activeCached = false;
        child->ClearActiveBelow();
    }
}

// Hooks run only when the effective state changes. Activating a child of an inactive parent sets
// its flag, but wasActive and nowActive are both false, so nothing is notified.
void SceneObject::SetActive(bool value) {
    if (active == value)
        return;
    const bool wasActive = activeInHierarchy();
    active = value;
    MarkHierarchyChanged();
    // The whole branch is refreshed before any hook runs, so hooks that ask activeInHierarchy get
    // the new state.
    RefreshActive();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive)
        NotifyActive(nowActive);
}

void SceneObject::NotifyActive(bool nowActive) {
    // Holds the object while hooks run, since one of them may remove it from its owner.
    auto self = shared_from_this();
    // Walks by index and copies the pointer because a hook may add components and reallocate the
    // list.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto component = components[i];
        if (component->IsDestroyed() || !component->isEnabled)
            continue;
        if (nowActive && !component->enableNotified) {
            component->enableNotified = true;
            component->OnEnabled();
        } else if (!nowActive && component->enableNotified) {
            component->enableNotified = false;
            component->OnDisabled();
        }
    }
    for (std::size_t i = 0; i < objectTransform.children.size(); ++i) {
        auto child = objectTransform.children[i];
        // A child switched off by its own flag stays inactive whatever its parent does, so its
        // branch has nothing to be told.
        if (child->active)
            child->NotifyActive(nowActive);
    }
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->owner = this;
    components.push_back(component);
    MarkHierarchyChanged();
    // OnCreated comes before OnEnabled and may itself destroy, disable or re-enable the component,
    // hence the checks that follow it.
    component->OnCreated();
    if (!component->IsDestroyed() && component->isEnabled && activeInHierarchy() &&
        !component->enableNotified) {
        component->enableNotified = true;
        component->OnEnabled();
    }
}

void SceneObject::DontDestroyOnLoad() {
    if (objectTransform.parentObject || !ownerScene)
        return;
    Scene& persistent = SceneManager::persistentScene();
    if (ownerScene == &persistent)
        return;
    // The scene's list may hold the last owning pointer, so this copy must exist before the erase.
    auto self = shared_from_this();
    MarkHierarchyChanged();
    std::erase(ownerScene->rootObjects, self);
    ownerScene = &persistent;
    persistent.rootObjects.push_back(self);
}

RoutineHandle SceneObject::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(std::move(routine), shared_from_this());
}

void SceneObject::StopAllRoutines() {
    RoutineScheduler::StopAll(this);
}

namespace {
// The action is taken by value: a coroutine keeps its parameters in its frame, so the action
// survives the wait.
Routine InvokeAfter(std::function<void()> action, float seconds) {
    co_await WaitSeconds{seconds};
    if (action)
        action();
}
} // namespace

void SceneObject::Invoke(std::function<void()> action, float seconds) {
    StartRoutine(InvokeAfter(std::move(action), seconds));
}

void SceneObject::Destroy(SceneObject* object) {
    // The pendingDestroy flag keeps an object from being queued twice.
    if (!object || object->IsDestroyed() || object->pendingDestroy)
        return;
    object->pendingDestroy = true;
    pendingObjects().push_back(object->ref());
}

void SceneObject::Destroy(Component* component) {
    if (!component || component->IsDestroyed())
        return;
    // Components have no pending flag. One queued twice is handled once, because its second Ref
    // reads empty after the first is processed.
    pendingComponents().push_back(component->ref());
}

void SceneObject::DestroyTree() {
    auto self = shared_from_this();
    MarkHierarchyChanged();
    if (activeInHierarchy())
        for (auto& component : components)
            if (!component->IsDestroyed() && component->enableNotified) {
                component->enableNotified = false;
                component->OnDisabled();
            }
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto component = components[i];
        if (!component->IsDestroyed()) {
            component->OnDestroyed();
            component->MarkDestroyed();
        }
    }
    // Marked only after the component hooks, so they can still reach this object through a Ref.
    MarkDestroyed();
    activeCached = false;
    ClearActiveBelow();
    // Stopping routines after the hooks also catches those that a hook started on this object.
    RoutineScheduler::StopAll(this);
    // Children go after their parent's hooks, last child first.
    while (!objectTransform.children.empty()) {
        // The child leaves the list before its own destruction starts, and the loop looks at the
        // list afresh each turn, so changes made by hooks are respected.
        auto child = objectTransform.children.back();
        objectTransform.children.pop_back();
        if (!child->IsDestroyed())
            child->DestroyTree();
        graveyard().push_back(child);
    }
}

void SceneObject::DetachFromOwner() {
    auto self = shared_from_this();
    MarkHierarchyChanged();
    graveyard().push_back(self);
    if (auto* parent = objectTransform.parentObject) {
        std::erase(parent->objectTransform.children, self);
        objectTransform.parentObject = nullptr;
    } else if (ownerScene) {
        std::erase(ownerScene->rootObjects, self);
        ownerScene = nullptr;
    }
    RefreshActive();
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (!object || object->IsDestroyed())
        return;
    auto keep = object->shared_from_this();
    // Detaching first means hooks that walk the old parent or scene no longer meet this object.
    object->DetachFromOwner();
    object->DestroyTree();
}

// For "Root/Cells" the root name is "Root" and Transform::Find gets "Cells". An inactive match
// does not end the search: later roots of the same name are still tried.
SceneObject* SceneObject::Find(std::string_view path) {
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (Scene* scene : {&SceneManager::activeScene(), &SceneManager::persistentScene()}) {
        for (const auto& root : scene->roots()) {
            if (root->IsDestroyed() || root->name() != rootName)
                continue;
            SceneObject* found = root.get();
            if (slash != std::string_view::npos) {
                auto* t = root->transform().Find(path.substr(slash + 1));
                found = t ? &t->sceneObject() : nullptr;
            }
            if (found && found->activeInHierarchy())
                return found;
        }
    }
    return nullptr;
}

void SceneObject::ProcessPendingDestroys() {
    // Destroys requested while destroying run in the same pass.
    for (std::size_t i = 0; i < pendingComponents().size(); ++i) {
        auto component = pendingComponents()[i].lock();
        if (!component)
            continue;
        DestroyComponent(*component);
        component->MarkDestroyed();
        auto& list = component->owner->components;
        componentGraveyard().push_back(component);
        std::erase(list, component);
    }
    pendingComponents().clear();
    // If a parent and its child are both queued, destroying the parent empties the child's Ref,
    // and DestroyImmediate returns at once on the null pointer.
    for (std::size_t i = 0; i < pendingObjects().size(); ++i)
        SceneObject::DestroyImmediate(pendingObjects()[i].get());
    pendingObjects().clear();
    graveyard().clear();
    componentGraveyard().clear();
}

} // namespace engine
