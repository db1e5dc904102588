/*
 * Holds the active scene, the persistent scene, the registered builders and a queue of loads in
 * one state object. LoadAsync only queues a request; ProcessLoads later takes the front one to 0.9
 * and, once activation is allowed, destroys the active scene's objects, puts a new scene in place
 * and runs its builder. Loads leave the persistent scene alone.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <deque>
#include <map>

namespace engine {
namespace {

struct Registration {
    std::string name;
    SceneManager::Builder builder;
};

struct State {
    std::map<int, Registration> registry;
    // An empty placeholder, so activeScene has something to return before the first load.
    std::unique_ptr<Scene> active = std::make_unique<Scene>(-1, "");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    std::deque<std::shared_ptr<SceneLoad>> loads;
};

// Never destroyed: objects still alive at exit must not be torn down after the
// statics their hooks use.
State& state() {
    static auto* s = new State;
    return *s;
}

void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    auto& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        Visit(t.GetChild(i).sceneObject(), visit);
}

} // namespace

Scene::~Scene() {
    DestroyAll();
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : rootObjects)
        if (!root->IsDestroyed() && root->name() == name)
            return root.get();
    return nullptr;
}

void Scene::DestroyAll() {
    // Relies on DestroyImmediate taking the root off this list, or the loop would not end. A root
    // added meanwhile is destroyed too.
    while (!rootObjects.empty())
        SceneObject::DestroyImmediate(rootObjects.back().get());
}

void SceneManager::Register(int index, std::string name, Builder builder) {
    state().registry[index] = Registration{std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int index) {
    return state().registry.contains(index);
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(int index) {
    auto load = std::make_shared<SceneLoad>();
    load->index = index;
    load->startFrame = Time::frameCount();
    if (!IsRegistered(index)) {
        Log::Error("scene " + std::to_string(index) + " is not registered");
        // This load never enters the queue, so ProcessLoads neither advances it nor runs its
        // callbacks.
        return load;
    }
    state().loads.push_back(load);
    return load;
}

Scene& SceneManager::activeScene() {
    return *state().active;
}
Scene& SceneManager::persistentScene() {
    return *state().persistent;
}

void SceneManager::ForEachObject(const std::function<void(SceneObject&)>& visit) {
    for (Scene* scene : {state().persistent.get(), state().active.get()}) {
        // Index loop: a visitor may add roots.
        for (std::size_t i = 0; i < scene->roots().size(); ++i) {
            auto root = scene->roots()[i];
            if (!root->IsDestroyed())
                Visit(*root, visit);
        }
    }
}

void SceneManager::Cancel(const std::shared_ptr<SceneLoad>& load) {
    auto& loads = state().loads;
    loads.erase(std::remove(loads.begin(), loads.end(), load), loads.end());
}

void SceneManager::ProcessLoads() {
    auto& s = state();
    // One load at a time, in request order, like a single loading thread.
    while (!s.loads.empty()) {
        auto load = s.loads.front();
        if (load->loadProgress < 0.9f) {
            // A load requested at frame count 10 is left alone at 10, reaches 0.9 at 11 and, if
            // allowed, activates in that same call.
            if (load->startFrame >= Time::frameCount())
                return; // loading takes at least until the end of the next frame
            load->loadProgress = 0.9f;
        }
        // A load held back here also holds back those queued behind it.
        if (!load->allowSceneActivation)
            return;
        // Removed before the builder and callbacks run, so a load they request waits in the queue
        // for a later call.
        s.loads.pop_front();
        const auto& registration = s.registry.at(load->index);
        // The old objects go while their scene is still the active one; the new scene is in place
        // before its builder runs, so the builder finds it through activeScene.
        s.active->DestroyAll();
        s.active = std::make_unique<Scene>(load->index, registration.name);
        // The engine's phase lists hold plain component pointers and are rebuilt only when this
        // stamp moves.
        SceneObject::MarkHierarchyChanged();
        if (registration.builder)
            registration.builder();
        load->loadProgress = 1.0f;
        load->done = true;
        for (auto& callback : load->completed)
            if (callback)
                callback(*load);
        return; // at most one activation per frame
    }
}

void SceneManager::Reset() {
    auto& s = state();
    s.loads.clear();
    s.active->DestroyAll();
    s.persistent->DestroyAll();
    s.active = std::make_unique<Scene>(-1, "");
    SceneObject::MarkHierarchyChanged();
    s.registry.clear();
}

} // namespace engine
