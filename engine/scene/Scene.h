#pragma once
// Scenes are built by code: a builder registered under the scene's index makes its
// objects when the scene activates. Loading is asynchronous and in single mode (the
// current scene's objects are destroyed, objects kept across loads stay); activation
// can be held, in which case progress stops at 0.9 until released.

#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(int index, std::string name) : sceneIndex(index), sceneName(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int index() const { return sceneIndex; }
    const std::string& name() const { return sceneName; }
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return rootObjects; }
    SceneObject* FindRoot(std::string_view name) const;
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Transform;
    int sceneIndex;
    std::string sceneName;
    std::vector<std::shared_ptr<SceneObject>> rootObjects;
};

class SceneLoad {
public:
    int sceneIndex() const { return index; }
    float progress() const { return loadProgress; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;
    // Called after the scene has activated; several callbacks may be added.
    void OnCompleted(std::function<void(SceneLoad&)> callback) { completed.push_back(std::move(callback)); }

private:
    friend class SceneManager;
    int index = -1;
    float loadProgress = 0;
    bool done = false;
    long startFrame = 0;
    std::vector<std::function<void(SceneLoad&)>> completed;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(int index, std::string name, Builder builder);
    static bool IsRegistered(int index);
    // Starts loading in single mode. The scene activates at the end of a later frame,
    // once loaded and allowed.
    static std::shared_ptr<SceneLoad> LoadAsync(int index);
    // Drops a load that has not activated yet (a held one, typically): its scene never
    // activates and the loads behind it go on.
    static void Cancel(const std::shared_ptr<SceneLoad>& load);

    static Scene& activeScene();
    static Scene& persistentScene();
    // Calls `visit` for every object of the active and persistent scenes, depth first in
    // sibling order (persistent objects first).
    static void ForEachObject(const std::function<void(SceneObject&)>& visit);

    // Engine use: advances loads at the end of the frame.
    static void ProcessLoads();
    // Destroys every scene and forgets registrations (tests, shutdown).
    static void Reset();
};

} // namespace engine
