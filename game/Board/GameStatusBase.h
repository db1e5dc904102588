#pragma once
// Base of the game states. A state owns nothing of the board; it works on the shared
// context and, when it is done, installs its successor in the machine from Handle.
//
// Handlers a state registers on the event bus outlive nothing: they are wrapped by
// Guard, so a handler left registered after its state is gone does nothing instead of
// reaching a destroyed object.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Camera;
}

class Context;
class GameStatus;

class GameStatusBase {
public:
    explicit GameStatusBase(std::shared_ptr<Context> shared) : context(std::move(shared)) {}
    GameStatusBase(const GameStatusBase&) = delete;
    GameStatusBase& operator=(const GameStatusBase&) = delete;
    virtual ~GameStatusBase() = default;

    std::shared_ptr<Context> context;

    const std::shared_ptr<Context>& GetContext() const { return context; }
    const std::shared_ptr<Context>& SetContext(std::shared_ptr<Context> value) {
        context = std::move(value);
        return context;
    }

    // Chooses the next state and stores it in `status.state`.
    virtual void Handle(GameStatus& status, std::shared_ptr<Context> shared) = 0;

    // Asks the machine to move on, on a later frame: the change is queued on the
    // main-thread callbacks and raised from there as CHANGE_GAME_STATUS.
    static void RequestChange();
    // The board camera of the game scene, or null outside it.
    static engine::Camera* MainCamera();
    // The screen's unsafe rows (the display cut-out at the top, the gesture bar at the
    // bottom), each as a share of the screen's height: the page's buttons and tray move
    // in by them, and so does the strip of the board between them.
    struct UnsafeShares {
        float top = 0;
        float bottom = 0;
    };
    static UnsafeShares Unsafe();
    // Pieces in their places over all pieces of the board (one group per piece at
    // set-up), as a percentage (32-bit floats, divided first); 0 for an empty board.
    static float PlacedPercent(const Context& shared);
    // Writes that percentage into the current picture's play record, if it has one.
    static void StoreProgress(const Context& shared);
    // Every piece's quarter turns as the play record keeps them (Played::turns).
    static std::string TurnsOf(const Context& shared);
    // Turns every group's piece as `turns` has it (unturned where it has none, or when it
    // does not fit the board); a group holds one piece when this runs.
    static void ApplyTurns(const Context& shared, const std::string& turns);
    // Writes TurnsOf into the current picture's play record, if it has one.
    static void StoreTurns(const Context& shared);

protected:
    // Expires when this state is destroyed.
    std::weak_ptr<const int> lifeToken() const { return life; }
    // `action` runs only while this state exists.
    template <class... Args> std::function<void(Args...)> Guard(std::function<void(Args...)> action) const {
        return [alive = std::weak_ptr<const int>(life), action = std::move(action)](Args... args) {
            if (!alive.expired())
                action(args...);
        };
    }
    template <class Result, class... Args>
    std::function<Result(Args...)> GuardRequest(std::function<Result(Args...)> request,
                                                Result fallback) const {
        return [alive = std::weak_ptr<const int>(life), request = std::move(request),
                fallback = std::move(fallback)](Args... args) {
            return alive.expired() ? fallback : request(args...);
        };
    }

private:
    std::shared_ptr<const int> life = std::make_shared<const int>(0);
};
