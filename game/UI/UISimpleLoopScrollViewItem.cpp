/*
 * Moves one carousel item to its slot, a limited step per frame. The current values are the
 * target; the temp values keep the slot from before a shift for the neighbours to read. A shift
 * therefore needs Pervious or Next on the whole ring first, and ResetTemp on the whole ring after
 * that.
 */
#include "UI/UISimpleLoopScrollViewItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

// Sets the temp value too, or the first shift would hand a neighbour a stale slot.
void UISimpleLoopScrollViewItem::SetPosition(float pos) {
    currentPosition = tempPosition = pos;
    engine::ui::RectTransform::Of(sceneObject()).SetAnchoredPosition({pos, 0});
}

void UISimpleLoopScrollViewItem::SetScale(float scale) {
    currentScale = tempScale = scale;
    sceneObject().transform().SetLocalScale({scale, scale, 1});
}

void UISimpleLoopScrollViewItem::SetLinked(UISimpleLoopScrollViewItem* left,
                                           UISimpleLoopScrollViewItem* right) {
    pervious = left ? left->ref<UISimpleLoopScrollViewItem>() : engine::Ref<UISimpleLoopScrollViewItem>();
    next = right ? right->ref<UISimpleLoopScrollViewItem>() : engine::Ref<UISimpleLoopScrollViewItem>();
}

void UISimpleLoopScrollViewItem::SetRebound(float dynamic, float statical) {
    dynamicRebound = dynamic;
    staticRebound = statical;
}

void UISimpleLoopScrollViewItem::ResetTemp() {
    tempPosition = currentPosition;
    tempScale = currentScale;
}

void UISimpleLoopScrollViewItem::Pervious() {
    Retarget(pervious.get());
}

void UISimpleLoopScrollViewItem::Next() {
    Retarget(next.get());
}

// Reads the neighbour's temp values, as its current ones may already have changed in the same
// shift. An item at 0 whose left neighbour has -900 gets -900 and, at 30 a frame, needs 30 frames
// for the full way.
void UISimpleLoopScrollViewItem::Retarget(const UISimpleLoopScrollViewItem* neighbour) {
    if (!neighbour)
        return;
    currentPosition = neighbour->tempPosition;
    currentScale = neighbour->tempScale;
    startDynamicRebound = true;
}

bool UISimpleLoopScrollViewItem::StepTowardsSlot(float maxStep) {
    auto& rect = engine::ui::RectTransform::Of(sceneObject());
    const engine::Vec2 position = engine::MoveTowards(rect.anchoredPosition(), {currentPosition, 0}, maxStep);
    rect.SetAnchoredPosition(position);
    auto& transform = sceneObject().transform();
    const engine::Vec3 scale = transform.localScale();
    const engine::Vec2 newScale =
        engine::MoveTowards({scale.x, scale.y}, {currentScale, currentScale}, kScaleStep);
    transform.SetLocalScale({newScale.x, newScale.y, scale.z});
    // Position and scale run at their own pace, and arrival means that both are there.
    return position.x == currentPosition && newScale.x == currentScale;
}

void UISimpleLoopScrollViewItem::OnUpdate() {
    // Both motions head for the same slot, so when a release falls into a shift their steps add
    // up, 10 + 30 a frame with the defaults.
    if (startStaticRebound && StepTowardsSlot(staticRebound))
        startStaticRebound = false;
    if (startDynamicRebound && StepTowardsSlot(dynamicRebound))
        startDynamicRebound = false;
}
