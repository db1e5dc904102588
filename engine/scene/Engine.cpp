#include "engine/scene/Engine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerQueue.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct HookEntry {
    int id;
    FramePhase phase;
    Engine::Hook hook;
};

std::vector<HookEntry>& hooks() {
    static std::vector<HookEntry> list;
    return list;
}
int nextHookId = 1;
double fixedAccumulator = 0;

void RunHooks(FramePhase phase) {
    auto& list = hooks();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].phase == phase && list[i].hook) {
            auto hook = list[i].hook; // a hook may remove itself
            hook();
        }
}

enum Which { FixedStep, Update, LateUpdate };

} // namespace

int Engine::AddHook(FramePhase phase, Hook hook) {
    hooks().push_back({nextHookId, phase, std::move(hook)});
    return nextHookId++;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks(), [id](const HookEntry& e) { return e.id == id; });
}

namespace {

constexpr unsigned char IdleBit(int which) {
    return which == FixedStep ? 1 : which == Update ? 2 : 4;
}

} // namespace

// Active objects only, parents before children: an inactive object hides its subtree.
void Engine::CollectComponents(SceneObject& object, int which, std::vector<Component*>& into) {
    if (!object.active || object.IsDestroyed())
        return;
    const unsigned char idle = IdleBit(which);
    for (const auto& component : object.components)
        if (component->isEnabled && !component->IsDestroyed() && !(component->idlePhases & idle))
            into.push_back(component.get());
    const Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        CollectComponents(transform.GetChild(i).sceneObject(), which, into);
}

void Engine::UpdateComponents(int which) {
    // Snapshot first: components added during the pass start on the next frame, and
    // destroyed ones are skipped by their flag. Plain pointers: what is destroyed during
    // the pass is kept in memory until the end of the frame.
    static std::vector<Component*> snapshot;
    snapshot.clear();
    for (Scene* scene : {&SceneManager::persistentScene(), &SceneManager::activeScene()})
        for (std::size_t i = 0; i < scene->roots().size(); ++i) // a pass may add roots
            CollectComponents(*scene->roots()[i], which, snapshot);
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Component& component = *snapshot[i];
        if (component.IsDestroyed() || !component.isActiveAndEnabled())
            continue;
        if (!component.hasRun) {
            if (which == LateUpdate)
                continue;
            component.hasRun = true;
            component.OnFirstRun();
            if (component.IsDestroyed() || !component.isActiveAndEnabled())
                continue;
        }
        switch (which) {
        case FixedStep:
            component.OnFixedStep();
            break;
        case Update:
            component.OnUpdate();
            break;
        default:
            component.OnLateUpdate();
            break;
        }
    }
    snapshot.clear();
}

void Engine::FixedSteps() {
    fixedAccumulator += Time::deltaTime();
    while (fixedAccumulator + 1e-7 >= Time::fixedDeltaTime) {
        fixedAccumulator -= Time::fixedDeltaTime;
        UpdateComponents(FixedStep);
    }
}

void Engine::RunFrame(float frameSeconds) {
    Time::BeginFrame(frameSeconds);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::PointerEvents);
    FixedSteps();
    UpdateComponents(Update);
    RoutineScheduler::ResumeFrame();
    RunHooks(FramePhase::Tweens);
    UpdateComponents(LateUpdate);
    RunHooks(FramePhase::Render);
    RoutineScheduler::ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    SceneObject::ProcessPendingDestroys();
    SceneManager::ProcessLoads();
}

void Engine::Reset() {
    RoutineScheduler::Clear();
    WorkerQueue::Shutdown(); // what a worker still does is for routines just dropped
    SceneManager::Reset();
    SceneObject::ProcessPendingDestroys();
    hooks().clear();
    fixedAccumulator = 0;
    Time::Reset();
    Input::Reset();
    PlatformEvents::Reset();
    AudioDevice::ClearPlayed();
}

} // namespace engine
