#pragma once
// The input-blocking group: switches pointer hits and interaction for a whole subtree.
// With blocksPointer off, the graphics of the subtree let pointer hits through to what
// lies below; with interactable off, buttons, toggles and other controls of the subtree
// ignore presses and clicks (they still take the hits, so nothing below reacts).
// Groups combine down the tree unless a group ignores its parent groups.

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class InputBlockGroup : public Component {
public:
    bool blocksPointer() const { return blocks; }
    void SetBlocksPointer(bool value) { blocks = value; }
    bool interactable() const { return canInteract; }
    void SetInteractable(bool value) { canInteract = value; }
    bool ignoreParentGroups() const { return ignoreParents; }
    void SetIgnoreParentGroups(bool value) { ignoreParents = value; }

    // What the enabled groups on `object` and above it allow.
    static bool AllowsPointer(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);

private:
    bool blocks = true;
    bool canInteract = true;
    bool ignoreParents = false;
};

} // namespace engine::ui
