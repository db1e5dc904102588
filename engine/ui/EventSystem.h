#pragma once
// Routes the primary pointer (first touch or the mouse, from Input) to UI handlers, once
// a frame in the pointer-events phase: press, release, click, hover enter/exit and drags
// (begin once the pointer has moved the drag threshold from where it went down, move
// each frame it moves, end at the release). The target is the topmost graphic under the
// pointer: higher canvas sort order first, then later in drawing order (later sibling,
// child over parent). See PointerHandlers.h for who receives what.
//
// A drag cancels the click; a drag taken by another object than the pressed one also
// releases the pressed one at once (a button in a list that starts scrolling). A lifted
// touch hovers nothing, so everything hovered gets its exit after the release.
// The first enabled EventSystem is the one that routes.

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvent.h"

#include <memory>
#include <vector>

namespace engine::ui {

class EventSystem : public Component {
public:
    static constexpr float kDefaultDragThreshold = 10;

    static EventSystem* current();

    float dragThreshold() const { return threshold; }
    void SetDragThreshold(float pixels) { threshold = pixels; }

    // The object of the topmost graphic at a screen point (y down), or null.
    static SceneObject* HitTest(Vec2 screenPoint);
    // Whether the primary pointer, pressed, held or released this frame, is over a UI
    // graphic that takes hits.
    static bool IsPointerOverUi();

    // The nearest object from `from` upwards with an active, enabled component
    // implementing `Handler`; null when none.
    template <class Handler> static SceneObject* FindHandlerObject(SceneObject* from) {
        for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
            if (HasHandler<Handler>(t->sceneObject()))
                return &t->sceneObject();
        return nullptr;
    }
    // Calls `call(handler)` for every active, enabled `Handler` component of `target`.
    template <class Handler, class Call> static bool Send(SceneObject* target, Call call) {
        if (!target || target->IsDestroyed())
            return false;
        std::vector<std::shared_ptr<Component>> receivers;
        for (const auto& component : target->allComponents())
            if (component->isActiveAndEnabled() && !component->IsDestroyed() &&
                dynamic_cast<Handler*>(component.get()))
                receivers.push_back(component);
        for (const auto& component : receivers)
            if (!component->IsDestroyed() && component->isActiveAndEnabled())
                call(*dynamic_cast<Handler*>(component.get()));
        return !receivers.empty();
    }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    template <class Handler> static bool HasHandler(const SceneObject& object) {
        for (const auto& component : object.allComponents())
            if (component->isActiveAndEnabled() && !component->IsDestroyed() &&
                dynamic_cast<Handler*>(component.get()))
                return true;
        return false;
    }

    void Process();
    void Press(SceneObject* hit);
    void DragStep();
    void Release(SceneObject* hit);
    void Cancel();
    void UpdateHover(SceneObject* hit);
    void Reset();

    float threshold = kDefaultDragThreshold;
    int hookId = 0;
    PointerEvent event;
    bool pressed = false;
    bool clickEligible = false;
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> clickTarget;
    Ref<SceneObject> dragTarget;
    std::vector<Ref<SceneObject>> hovered; // the hit object, then its parents
};

} // namespace engine::ui
