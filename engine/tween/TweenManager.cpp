/*
 * Runs tweens from a per-frame hook that is installed when the first one starts. Each tween is a
 * state with closures: alive tests the target, begin records the starting value, and apply writes
 * the eased value. Advance moves every state along, and Finish is the single way a tween ends, by
 * time, kill or lost target. Finished states stay in the list until Advance sweeps them, so other
 * code has to check the finished flag.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tweeny/tweeny.h>
#include <vector>

namespace engine {

namespace {

// Never destroyed: the frame hooks may outlive every other static at exit.
std::vector<std::shared_ptr<TweenState>>& tweens() {
    static auto* list = new std::vector<std::shared_ptr<TweenState>>();
    return *list;
}

// Zero means no hook is installed.
int hookId = 0;

// Lives inside the installed hook: when the engine drops its hooks (a reset), the
// tweens go too and the next tween installs the hook again.
struct HookGuard {
    HookGuard() = default;
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
    ~HookGuard() {
        hookId = 0;
        // The tweens are dropped without running their completion or end callbacks.
        tweens().clear();
    }
};

void EnsureHook() {
    if (hookId != 0)
        return;
    // The guard is shared because std::function needs a copyable callable; copies of the hook
    // share one guard, whose destructor runs when the last copy goes.
    hookId = Engine::AddHook(FramePhase::Tweens, [guard = std::make_shared<HookGuard>()] {
        TweenManager::Advance(Time::deltaTime());
    });
}

template <class Easing> std::function<float(int)> CurveOf(Easing easing, int durationMs) {
    auto curve = tweeny::from(0.0f).to(1.0f).during(durationMs).via(easing);
    // Seeking changes the tweeny object, so the lambda owns its copy and is mutable. The integer
    // argument selects seeking by milliseconds rather than by a fraction.
    return [curve](int ms) mutable { return curve.seek(static_cast<int32_t>(ms)); };
}

std::function<float(int)> MakeCurve(Ease ease, int durationMs) {
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return CurveOf(E::linear, durationMs);
    case Ease::InQuad:
        return CurveOf(E::quadraticIn, durationMs);
    case Ease::OutQuad:
        return CurveOf(E::quadraticOut, durationMs);
    case Ease::InOutQuad:
        return CurveOf(E::quadraticInOut, durationMs);
    case Ease::InCubic:
        return CurveOf(E::cubicIn, durationMs);
    case Ease::OutCubic:
        return CurveOf(E::cubicOut, durationMs);
    case Ease::InOutCubic:
        return CurveOf(E::cubicInOut, durationMs);
    case Ease::InSine:
        return CurveOf(E::sinusoidalIn, durationMs);
    case Ease::OutSine:
        return CurveOf(E::sinusoidalOut, durationMs);
    case Ease::InOutSine:
        return CurveOf(E::sinusoidalInOut, durationMs);
    case Ease::OutBack:
        return CurveOf(E::backOut, durationMs);
    }
    // Reached only for a value outside the enum.
    return CurveOf(E::linear, durationMs);
}

// The end returns the target itself, free of rounding error. Before it, eased may pass 1 with
// OutBack and the result then goes beyond the target.
template <class T> T Between(T from, T to, float eased, bool end) {
    return end ? to : from + (to - from) * eased;
}

// Start offsets of the characters of `text` (a stray byte counts as one), plus its size.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (starts.empty() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// Replaces whole characters from the left: "abcd" towards "xy" at 0.5 shows one new character and
// gives "xbcd". At 1 it would still be "xycd", so TextTo sets the exact target at the end to drop
// the leftover tail.
std::string ReplaceFromLeft(std::string_view from, std::string_view to, float progress) {
    const auto toStarts = CharacterStarts(to), fromStarts = CharacterStarts(from);
    const std::size_t toCount = toStarts.size() - 1, fromCount = fromStarts.size() - 1;
    const auto shown = static_cast<std::size_t>(
        std::clamp(std::lround(progress * static_cast<float>(toCount)), 0L, static_cast<long>(toCount)));
    std::string text(to.substr(0, toStarts[shown]));
    if (shown < fromCount)
        text += from.substr(fromStarts[shown]);
    return text;
}

} // namespace

Tween TweenManager::Start(SceneObject& object, const Destructible& target, float seconds, Ease ease,
                          std::function<bool()> alive, std::function<void()> begin,
                          std::function<void(float, bool)> apply) {
    EnsureHook();
    auto state = std::make_shared<TweenState>();
    state->object = object.ref();
    // A bare address, used to match the target in Kill; access to the target goes through the
    // closures' own Refs.
    state->target = &target;
    state->alive = std::move(alive);
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    state->ease = ease;
    // Whole milliseconds, so 0.25 seconds is 250; a negative time becomes 0 and the tween ends on
    // its first advance.
    state->durationMs = std::max(0, static_cast<int>(std::lround(seconds * 1000.0f)));
    state->createdFrame = Time::frameCount();
    tweens().push_back(state);
    return Tween(state);
}

Tween TweenManager::MoveLocal(SceneObject& object, Vec3 to, float seconds) {
    // Begin writes the starting value and apply reads it, so the two closures share it. It is
    // taken when the tween begins, not when it is created.
    auto from = std::make_shared<Vec3>();
    Ref<SceneObject> self = object.ref();
    return Start(
        object, object, seconds, Ease::OutQuad, [self] { return static_cast<bool>(self); },
        [self, from] { *from = self->transform().localPosition(); },
        [self, from, to](float t, bool end) {
            self->transform().SetLocalPosition(Between(*from, to, t, end));
        });
}

// Both ends are in world space and the position is set anew each step, so a parent that moves
// meanwhile does not carry the object along.
Tween TweenManager::Move(SceneObject& object, Vec3 worldTo, float seconds) {
    auto from = std::make_shared<Vec3>();
    Ref<SceneObject> self = object.ref();
    return Start(
        object, object, seconds, Ease::OutQuad, [self] { return static_cast<bool>(self); },
        [self, from] { *from = self->transform().position(); },
        [self, from, worldTo](float t, bool end) {
            self->transform().SetPosition(Between(*from, worldTo, t, end));
        });
}

Tween TweenManager::MoveAnchored(ui::RectTransform& rect, Vec2 to, float seconds) {
    auto from = std::make_shared<Vec2>();
    Ref<ui::RectTransform> self = rect.ref<ui::RectTransform>();
    return Start(
        rect.sceneObject(), rect, seconds, Ease::OutQuad, [self] { return static_cast<bool>(self); },
        [self, from] { *from = self->anchoredPosition(); },
        [self, from, to](float t, bool end) { self->SetAnchoredPosition(Between(*from, to, t, end)); });
}

Tween TweenManager::OrthographicSize(Camera& camera, float to, float seconds) {
    auto from = std::make_shared<float>();
    Ref<Camera> self = camera.ref<Camera>();
    return Start(
        camera.sceneObject(), camera, seconds, Ease::OutQuad, [self] { return static_cast<bool>(self); },
        [self, from] { *from = self->orthographicSize(); },
        [self, from, to](float t, bool end) { self->SetOrthographicSize(Between(*from, to, t, end)); });
}

Tween TweenManager::TextTo(ui::Text& text, std::string to, float seconds) {
    auto from = std::make_shared<std::string>();
    Ref<ui::Text> self = text.ref<ui::Text>();
    return Start(
        text.sceneObject(), text, seconds, Ease::Linear, [self] { return static_cast<bool>(self); },
        [self, from] { *from = self->text(); },
        [self, from, to = std::move(to)](float t, bool end) {
            self->SetText(end ? to : ReplaceFromLeft(*from, to, t));
        });
}

// There is no starting value to record, hence no begin. The callback gets the eased progress, and
// exactly 1 at the end.
Tween TweenManager::Animate(Component& target, float seconds, std::function<void(float)> apply) {
    Ref<Component> self = target.ref();
    return Start(
        target.sceneObject(), target, seconds, Ease::Linear, [self] { return static_cast<bool>(self); },
        nullptr,
        [apply = std::move(apply)](float t, bool end) {
            if (apply)
                apply(end ? 1.0f : t);
        });
}

void TweenManager::Finish(TweenState& state, bool complete) {
    if (state.finished)
        return;
    // Set before any callback, so one that kills this tween again returns at once instead of
    // recursing.
    state.finished = true;
    if (complete) {
        // A tween completed before its first advance still runs begin, so apply does not work
        // without a recorded start.
        if (!state.begun && state.begin)
            state.begin();
        state.begun = true;
        state.apply(1.0f, true);
        if (state.complete)
            state.complete();
    }
    // Runs last and for every kind of end, while the completion callback needs a real completion.
    if (state.ended)
        state.ended();
}

void TweenManager::Advance(float seconds) {
    auto& list = tweens();
    // By index: callbacks may start tweens (they begin with the next frame).
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The copy keeps the state valid if a callback starts a tween and the list reallocates.
        const auto state = list[i];
        if (state->finished)
            continue;
        if (!state->alive()) {
            Finish(*state, false);
            continue;
        }
        // A tween created in frame N first moves in frame N+1, so it is not charged for time that
        // passed before it existed.
        if (state->createdFrame == Time::frameCount())
            continue;
        if (!state->begun) {
            state->begun = true;
            if (state->begin)
                state->begin();
            if (state->durationMs > 0)
                state->curve = MakeCurve(state->ease, state->durationMs);
        }
        state->elapsed += seconds;
        const int ms =
            static_cast<int>(std::min<double>(std::llround(state->elapsed * 1000.0), state->durationMs));
        if (ms >= state->durationMs)
            Finish(*state, true);
        else
            state->apply(state->curve(ms), false);
    }
    // Removal waits until the loop is over, so the indexes stay right while callbacks run.
    std::erase_if(list, [](const auto& s) { return s->finished; });
}

int TweenManager::Kill(const SceneObject& object, bool complete) {
    int count = 0;
    // Works on a copy because callbacks in Finish may add tweens to the list. The finished flag is
    // read at each turn, as an earlier callback may have ended a later tween.
    for (const auto& state : std::vector(tweens()))
        if (!state->finished && state->object.get() == &object) {
            Finish(*state, complete);
            ++count;
        }
    return count;
}

int TweenManager::Kill(const Component& target, bool complete) {
    int count = 0;
    for (const auto& state : std::vector(tweens()))
        if (!state->finished && state->target == &target && state->alive()) {
            Finish(*state, complete);
            ++count;
        }
    return count;
}

// Values stay where they are and only the end callbacks run. Tweens started by those callbacks are
// not in the copy and go on.
void TweenManager::KillAll() {
    for (const auto& state : std::vector(tweens()))
        Finish(*state, false);
}

// Includes tweens on the object's components and those that have not begun yet.
bool TweenManager::IsTweening(const SceneObject& object) {
    return std::any_of(tweens().begin(), tweens().end(),
                       [&](const auto& s) { return !s->finished && s->object.get() == &object; });
}

int TweenManager::activeCount() {
    // Tweens whose target is gone stay listed until the next advance, so they are left out here.
    return static_cast<int>(std::count_if(tweens().begin(), tweens().end(),
                                          [](const auto& s) { return !s->finished && s->alive(); }));
}

} // namespace engine
