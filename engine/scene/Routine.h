#pragma once
// Routines: C++20 coroutines that the engine resumes once per frame or after a wait.
//
//     Routine Blink(Ref<SceneObject> self) {
//         while (self) {
//             co_await WaitSeconds{0.5f};
//             ...
//         }
//     }
//     object.StartRoutine(Blink(object.ref()));
//
// A routine runs at once up to its first wait. `co_await` a NextFrame, EndOfFrame,
// WaitSeconds, WaitUntil or another Routine (which runs as a child; the parent continues
// when it ends). Routines belong to the object that started them and stop with it.
// Pass parameters by value: a routine outlives the call that started it, and a lambda
// coroutine must not capture anything.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class RoutineScheduler;

class Routine {
public:
    struct ChildWait {
        std::shared_ptr<bool> finished;
    };
    using Wait = std::variant<std::monostate, NextFrame, EndOfFrame, double, WaitUntil, ChildWait>;

    struct promise_type {
        Wait wait;
        std::shared_ptr<bool> finished = std::make_shared<bool>(false);
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame) {
            wait = NextFrame{};
            return {};
        }
        std::suspend_always await_transform(EndOfFrame) {
            wait = EndOfFrame{};
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitUntil w) {
            wait = std::move(w);
            return {};
        }
        std::suspend_always await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle)
                handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle)
            handle.destroy();
    }
    bool valid() const { return static_cast<bool>(handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> release() { return std::exchange(handle, {}); }
    std::coroutine_handle<promise_type> handle;
};

// Identifies one started routine so it can be stopped alone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(unsigned long id) : routineId(id) {}
    unsigned long id() const { return routineId; }
    explicit operator bool() const { return routineId != 0; }

private:
    unsigned long routineId = 0;
};

} // namespace engine
