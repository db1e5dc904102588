/*
 * Turns each frame's pointer state into press, click, drag and hover calls. A hook in the pointer
 * phase runs Process on each enabled system, but only the first one enabled acts. Process finds
 * the object under the pointer, goes through Press on the first frame or UpdateHover and DragStep
 * on later ones, and ends with Release; Cancel steps in when the pointer disappears. Targets are
 * kept between frames as Refs, since their objects may be destroyed meanwhile, and one event
 * member carries position, delta and drag state to the handlers.
 */
#include "engine/ui/EventSystem.h"

#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/PointerHandlers.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

namespace {

std::vector<EventSystem*>& enabledSystems() {
    static auto* systems = new std::vector<EventSystem*>();
    return *systems;
}

Vec2 ToPixel(Vec2 screen) {
    // Screen points count y down from the top, canvas pixels up from the bottom: on a screen 1000
    // high, y 100 becomes 900.
    return {screen.x, Canvas::ScreenSize().y - screen.y};
}

Ref<SceneObject> RefTo(SceneObject* object) {
    return object ? object->ref() : Ref<SceneObject>();
}

bool Holds(const std::vector<Ref<SceneObject>>& chain, const SceneObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [object](const Ref<SceneObject>& r) { return r.get() == object; });
}

} // namespace

EventSystem* EventSystem::current() {
    const auto& systems = enabledSystems();
    // Systems are listed in the order they were enabled, so when the first is disabled the next
    // one takes over.
    return systems.empty() ? nullptr : systems.front();
}

SceneObject* EventSystem::HitTest(Vec2 screenPoint) {
    Graphic* graphic = CanvasWalker::HitTest(ToPixel(screenPoint));
    return graphic ? &graphic->sceneObject() : nullptr;
}

bool EventSystem::IsPointerOverUi() {
    // A pointer that merely rests over the UI, with no press going on, does not count.
    if (!Input::GetPointerDown() && !Input::GetPointer() && !Input::GetPointerUp())
        return false;
    return HitTest(Input::pointerPosition()) != nullptr;
}

void EventSystem::OnEnabled() {
    enabledSystems().push_back(this);
    if (hookId == 0)
        hookId = Engine::AddHook(FramePhase::PointerEvents, [self = ref<EventSystem>()] {
            if (EventSystem* system = self.get())
                system->Process();
        });
}

void EventSystem::OnDisabled() {
    std::erase(enabledSystems(), this);
    Engine::RemoveHook(hookId);
    hookId = 0;
    // Closes a press still in progress, so its targets get their release and drag end and hovered
    // objects their exit.
    Cancel();
}

void EventSystem::Process() {
    if (current() != this)
        return;
    const bool down = Input::GetPointerDown(), held = Input::GetPointer(), up = Input::GetPointerUp();
    if (!down && !held && !up) {
        Cancel(); // the pointer went away without a release (input reset, pause)
        return;
    }
    if (!down && !pressed)
        return; // a press that began before this system was routing
    const Vec2 pixel = ToPixel(Input::pointerPosition());
    Graphic* graphic = CanvasWalker::HitTest(pixel);
    SceneObject* hit = graphic ? &graphic->sceneObject() : nullptr;
    event.screenHeight = Canvas::ScreenSize().y;
    event.hit = RefTo(hit);
    // event.position still holds the previous frame's pixel, so the delta is taken before it is
    // overwritten. A new press starts at zero instead of jumping from where the last one ended.
    event.delta = down ? Vec2{} : pixel - event.position;
    event.position = pixel;
    if (down) {
        Press(hit);
    } else {
        UpdateHover(hit);
        DragStep();
    }
    // Not an else branch: a press and release in the same frame run Press and then Release, and
    // can still click.
    if (up)
        Release(hit);
}

void EventSystem::Press(SceneObject* hit) {
    pressed = true;
    clickEligible = true;
    event.pressPosition = event.position;
    event.dragging = false;
    UpdateHover(hit);
    // The three targets are looked up separately, so one press may involve three different
    // objects.
    pressTarget = RefTo(FindHandlerObject<PressHandler>(hit));
    clickTarget = RefTo(FindHandlerObject<ClickHandler>(hit));
    dragTarget = RefTo(FindHandlerObject<DragHandler>(hit));
    Send<PressHandler>(pressTarget.get(), [this](PressHandler& h) { h.OnPress(event); });
    Send<DragHandler>(dragTarget.get(), [this](DragHandler& h) { h.OnDragPrepare(event); });
}

void EventSystem::DragStep() {
    if (!dragTarget)
        return;
    // Measured from the press point, not per frame, so slow moves add up: with a threshold of 10,
    // two moves of 6 pixels the same way start the drag on the second.
    if (!event.dragging && (event.position - event.pressPosition).Length() >= threshold) {
        event.dragging = true;
        clickEligible = false;
        Send<DragHandler>(dragTarget.get(), [this](DragHandler& h) { h.OnDragBegin(event); });
        // When another object takes the drag, the pressed one is released early. Clearing
        // pressTarget keeps Release from sending it OnRelease again.
        if (pressTarget && pressTarget.get() != dragTarget.get()) {
            Send<PressHandler>(pressTarget.get(), [this](PressHandler& h) { h.OnRelease(event); });
            pressTarget.reset();
        }
    }
    // Also runs in the frame that began the drag, so the movement that crossed the threshold is
    // reported as a move.
    if (event.dragging && !(event.delta == Vec2{}))
        Send<DragHandler>(dragTarget.get(), [this](DragHandler& h) { h.OnDragMove(event); });
}

void EventSystem::Release(SceneObject* hit) {
    Send<PressHandler>(pressTarget.get(), [this](PressHandler& h) { h.OnRelease(event); });
    // The release must lead to the same handler object as the press, though it may land on a
    // different graphic. A drag that has begun rules the click out.
    if (clickEligible && clickTarget && FindHandlerObject<ClickHandler>(hit) == clickTarget.get())
        Send<ClickHandler>(clickTarget.get(), [this](ClickHandler& h) { h.OnClick(event); });
    if (event.dragging)
        Send<DragHandler>(dragTarget.get(), [this](DragHandler& h) { h.OnDragEnd(event); });
    UpdateHover(nullptr);
    // Comes last because the calls above still need the targets and event.dragging.
    Reset();
}

void EventSystem::Cancel() {
    // Ends the press as Release does, but without a click.
    if (pressed) {
        Send<PressHandler>(pressTarget.get(), [this](PressHandler& h) { h.OnRelease(event); });
        if (event.dragging)
            Send<DragHandler>(dragTarget.get(), [this](DragHandler& h) { h.OnDragEnd(event); });
    }
    UpdateHover(nullptr);
    Reset();
}

void EventSystem::Reset() {
    pressed = false;
    clickEligible = false;
    event.dragging = false;
    pressTarget.reset();
    clickTarget.reset();
    dragTarget.reset();
}

void EventSystem::UpdateHover(SceneObject* hit) {
    std::vector<Ref<SceneObject>> chain;
    // Holds the hit object and its ancestors. Moving from one child to its sibling therefore exits
    // the first and enters the second, while their parent stays hovered.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.push_back(RefTo(&t->sceneObject()));
    // The new chain is stored before handlers run, and the loops use local copies. A handler that
    // disables this system comes back here through Cancel without changing the lists being looped
    // over.
    const auto previous = std::exchange(hovered, chain);
    for (const auto& left : previous)
        if (left && !Holds(chain, left.get()))
            Send<HoverHandler>(left.get(), [this](HoverHandler& h) { h.OnHoverExit(event); });
    for (const auto& entered : chain)
        if (entered && !Holds(previous, entered.get()))
            Send<HoverHandler>(entered.get(), [this](HoverHandler& h) { h.OnHoverEnter(event); });
}

} // namespace engine::ui
