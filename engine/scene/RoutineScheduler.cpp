/*
 * Runs coroutines from a list of entries, each owning one coroutine frame and tied to a scene
 * object by a weak pointer. Start resumes a routine at once up to its first wait; the
 * await_transform overloads store that wait in the promise, and the two frame steps test it
 * through Ready and resume what is due. Stopping only sets a flag, and Sweep frees flagged entries
 * while no routine is being resumed. The current entry tells a co_await which routine is the
 * parent of a child.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>

namespace engine {

struct RoutineScheduler::Entry {
    unsigned long id = 0;
    unsigned long parent = 0;
    std::coroutine_handle<Routine::promise_type> handle;
    std::weak_ptr<SceneObject> owner;
    // Only compared, never dereferenced, so it still matches once the weak pointer has expired.
    const SceneObject* ownerKey = nullptr;
    long waitFrame = 0;     // frame in which the current wait began
    bool waitInEnd = false; // the wait began during the end-of-frame step
    bool running = false;
    bool stopped = false;

    ~Entry() {
        if (handle)
            handle.destroy();
    }
};

namespace {
unsigned long nextId = 1;
bool inEndOfFrame = false;
} // namespace

std::vector<std::unique_ptr<RoutineScheduler::Entry>>& RoutineScheduler::entries() {
    static auto* list = new std::vector<std::unique_ptr<Entry>>; // never destroyed, like the scenes
    return *list;
}

// Swallows the exception after logging it. The coroutine then reaches its final suspend, which
// sets the finished flag, so a parent waiting for it goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("routine stopped by an exception: ") + error.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    // Stored as an absolute deadline: 0.5 s awaited at time 10.0 gives 10.5.
    wait = Time::time() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    auto* parent = RoutineScheduler::current;
    if (!child.valid() || !parent) {
        wait = NextFrame{};
        return {};
    }
    // Shares the finished flag before the child is moved away; the child's frame may already be
    // freed when the parent tests it.
    ChildWait childWait{child.handle.promise().finished};
    auto owner = parent->owner.lock();
    if (!owner) {
        wait = NextFrame{};
        return {};
    }
    const auto parentId = parent->id;
    const auto started = RoutineScheduler::Start(std::move(child), owner);
    for (auto& entry : RoutineScheduler::entries())
        if (entry->id == started.id())
            entry->parent = parentId;
    RoutineScheduler::current = parent;
    wait = childWait;
    return {};
}

RoutineHandle RoutineScheduler::Start(Routine routine, const std::shared_ptr<SceneObject>& owner) {
    if (!routine.valid() || !owner || owner->IsDestroyed())
        return {};
    // Held by pointer because a nested Start can make the list reallocate while this entry is
    // being resumed.
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->handle = routine.release();
    entry->owner = owner;
    entry->ownerKey = owner.get();
    Entry& started = *entry;
    entries().push_back(std::move(entry));
    const RoutineHandle result(started.id);
    // `started` stays valid: entries are only erased by Sweep, outside any resume.
    Resume(started);
    return result;
}

void RoutineScheduler::Resume(Entry& entry) {
    if (entry.stopped || entry.handle.done())
        return;
    // Resumes nest when a routine starts another, so the outer entry is put back afterwards.
    Entry* previous = current;
    current = &entry;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    current = previous;
    // Stamped after the resume, when the new wait begins: a NextFrame awaited in frame 7 is ready
    // in frame 8 at the earliest.
    entry.waitFrame = Time::frameCount();
    entry.waitInEnd = inEndOfFrame;
    if (entry.handle.done())
        entry.stopped = true;
}

bool RoutineScheduler::Ready(const Entry& entry, bool endOfFrame) {
    if (entry.stopped || entry.running || entry.handle.done())
        return false;
    auto owner = entry.owner.lock();
    if (!owner || owner->IsDestroyed())
        return false;
    const auto& wait = entry.handle.promise().wait;
    const bool earlierFrame = entry.waitFrame < Time::frameCount();
    if (endOfFrame) {
        if (!std::holds_alternative<EndOfFrame>(wait))
            return false;
        // Awaited during the updates of frame 7, it resumes at the end of frame 7; awaited within
        // the end-of-frame step itself, it holds until frame 8. This also keeps a routine started
        // in that step from running twice in one pass.
        return earlierFrame || !entry.waitInEnd;
    }
    if (std::holds_alternative<EndOfFrame>(wait))
        return false;
    if (!earlierFrame)
        return false;
    if (auto* until = std::get_if<double>(&wait))
        return Time::time() + 1e-9 >= *until;
    if (auto* condition = std::get_if<WaitUntil>(&wait))
        return !condition->condition || condition->condition();
    // A child stands behind its parent in the list, so when it ends during frame 7's pass the
    // parent has already been tested and goes on in frame 8.
    if (auto* child = std::get_if<Routine::ChildWait>(&wait))
        return *child->finished;
    return true;
}

void RoutineScheduler::ResumeFrame() {
    auto& list = entries();
    // Loops by index because a resumed routine may start others and grow the list. The pass
    // reaches those too, but their wait began in this frame, so Ready turns them down.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Entry& entry = *list[i];
        if (!entry.owner.lock() || entry.owner.lock()->IsDestroyed())
            entry.stopped = true;
        else if (Ready(entry, false))
            Resume(entry);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame = true;
    auto& list = entries();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Ready(*list[i], true))
            Resume(*list[i]);
    inEndOfFrame = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Erasing during a resume could destroy the frame being executed and shift the list under the
    // frame steps' loops. They sweep again once their loop is over.
    if (current)
        return;
    auto& list = entries();
    std::erase_if(list, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Walks down the tree of children: if 4 is a child of 3 and 5 a child of 4, stopping 3 flags 3
    // and 4 and queues 4, whose turn then flags 5.
    std::vector<unsigned long> stopping{handle.id()};
    while (!stopping.empty()) {
        const auto id = stopping.back();
        stopping.pop_back();
        for (auto& entry : entries())
            if (entry->id == id || (entry->parent == id && !entry->stopped)) {
                if (entry->id != id)
                    stopping.push_back(entry->id);
                entry->stopped = true;
            }
    }
    Sweep();
}

void RoutineScheduler::StopAll(const SceneObject* owner) {
    // No walk over children is needed, since a child is started with its parent's owner.
    for (auto& entry : entries())
        if (entry->ownerKey == owner)
            entry->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    for (auto& entry : entries())
        if (entry->id == handle.id())
            return !entry->stopped && !entry->handle.done();
    // Ids are not reused, so an id that is no longer listed belongs to a routine already swept.
    return false;
}

std::size_t RoutineScheduler::Count(const SceneObject* owner) {
    return static_cast<std::size_t>(std::count_if(entries().begin(), entries().end(), [owner](const auto& e) {
        return !e->stopped && !e->handle.done() && (!owner || e->ownerKey == owner);
    }));
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries())
        entry->stopped = true;
    Sweep();
}

} // namespace engine
