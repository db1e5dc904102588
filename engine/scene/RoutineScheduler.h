#pragma once
// Keeps the started routines and resumes them at their points of the frame.

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

class RoutineScheduler {
public:
    static RoutineHandle Start(Routine routine, const std::shared_ptr<SceneObject>& owner);
    static void Stop(RoutineHandle handle);
    static void StopAll(const SceneObject* owner);
    static bool IsRunning(RoutineHandle handle);

    // Frame steps: the routine step after the updates, and the end-of-frame step.
    static void ResumeFrame();
    static void ResumeEndOfFrame();

    static std::size_t Count(const SceneObject* owner = nullptr);
    static void Clear();

private:
    friend struct Routine::promise_type;
    struct Entry;
    static void Resume(Entry& entry);
    static void Sweep();
    static bool Ready(const Entry& entry, bool endOfFrame);
    static std::vector<std::unique_ptr<Entry>>& entries();
    static inline Entry* current = nullptr;
};

} // namespace engine
