/*
 * Answers whether an object takes pointer hits or interaction by walking from it up to the scene
 * root. The first enabled group that refuses decides; with no group at all, the answer is yes.
 */
#include "engine/ui/InputBlockGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine::ui {

namespace {

template <class Allows> bool Walk(const SceneObject& object, Allows allows) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto* group : t->sceneObject().GetComponents<InputBlockGroup>()) {
            if (!group->enabled())
                continue;
            // Asked before ignoreParentGroups, so a group's own refusal counts even when it shuts
            // out the groups above it.
            if (!allows(*group))
                return false;
            if (group->ignoreParentGroups())
                return true;
        }
    return true;
}

} // namespace

bool InputBlockGroup::AllowsPointer(const SceneObject& object) {
    return Walk(object, [](const InputBlockGroup& g) { return g.blocksPointer(); });
}

bool InputBlockGroup::AllowsInteraction(const SceneObject& object) {
    return Walk(object, [](const InputBlockGroup& g) { return g.interactable(); });
}

} // namespace engine::ui
