#include "engine/scene/Engine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerQueue.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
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

// For each phase, the enabled components of active objects that have work in it, in
// hierarchy order. Rebuilt, all three in one walk, only when the hierarchy stamp has
// moved since: a steady frame walks no objects at all. Plain pointers: a component is
// freed only at the end of a frame after its destruction moved the stamp.
struct PhaseLists {
    std::vector<Component*> phase[3];
    std::uint64_t builtAt = 0;
    bool built = false;
};

PhaseLists& phaseLists() {
    static auto* lists = new PhaseLists;
    return *lists;
}

} // namespace

// Active objects only, parents before children: an inactive object hides its subtree.
void Engine::CollectComponents(SceneObject& object, std::vector<Component*> (&into)[3]) {
    if (!object.active || object.IsDestroyed())
        return;
    for (const auto& component : object.components)
        if (component->isEnabled && !component->IsDestroyed())
            for (int which = 0; which < 3; ++which)
                if (!(component->idlePhases & IdleBit(which)))
                    into[which].push_back(component.get());
    const Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        CollectComponents(transform.GetChild(i).sceneObject(), into);
}

const std::vector<Component*>& Engine::PhaseList(int which) {
    PhaseLists& lists = phaseLists();
    const std::uint64_t now = SceneObject::hierarchyVersion();
    if (!lists.built || lists.builtAt != now) {
        for (auto& list : lists.phase)
            list.clear();
        for (Scene* scene : {&SceneManager::persistentScene(), &SceneManager::activeScene()})
            for (const auto& root : scene->roots())
                CollectComponents(*root, lists.phase);
        lists.builtAt = now;
        lists.built = true;
    }
    return lists.phase[which];
}

void Engine::UpdateComponents(int which) {
    // The phase's list as it stands when the pass begins: components added or enabled
    // during the pass start on the next pass, and destroyed or deactivated ones are
    // skipped by their flags. What changes the hierarchy during the pass only moves the
    // stamp, so the list is never rebuilt under the loop; what is destroyed during the
    // pass is kept in memory until the end of the frame.
    const std::vector<Component*>& list = PhaseList(which);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& component = *list[i];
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
    for (auto& list : phaseLists().phase)
        list.clear();
    phaseLists().built = false;
    hooks().clear();
    fixedAccumulator = 0;
    Time::Reset();
    Input::Reset();
    PlatformEvents::Reset();
    AudioDevice::ClearPlayed();
}

} // namespace engine
