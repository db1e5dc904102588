#pragma once
// One item of a loop carousel: the slot it belongs to and the scale it has there, its
// neighbours on the ring, and the two motions that bring it to its slot: the glide back
// after a release (staticRebound per frame) and the move to a new slot after a shift
// (dynamicRebound per frame). Scales change by at most 0.05 a frame.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class UISimpleLoopScrollViewItem : public engine::Component {
public:
    static constexpr float kScaleStep = 0.05f;

    float currentPosition = 0;
    float currentScale = 1;
    float tempPosition = 0;
    float tempScale = 1;
    float dynamicRebound = 30;
    float staticRebound = 10;
    engine::Ref<UISimpleLoopScrollViewItem> pervious;
    engine::Ref<UISimpleLoopScrollViewItem> next;

    // Places the item in the slot at once.
    void SetPosition(float pos);
    void SetScale(float scale);
    void SetLinked(UISimpleLoopScrollViewItem* left, UISimpleLoopScrollViewItem* right);
    void SetRebound(float dynamic, float statical);
    UISimpleLoopScrollViewItem* GetPerviousItem() const { return pervious.get(); }
    void ResetPoint() { startStaticRebound = true; }
    virtual void ResetTemp();
    // Retargets to the left (Pervious) or right (Next) neighbour's slot as it was before
    // the shift under way.
    virtual void Pervious();
    virtual void Next();

    bool isGliding() const { return startStaticRebound; }
    bool isShifting() const { return startDynamicRebound; }

    void OnUpdate() override;

protected:
    bool startStaticRebound = false;
    bool startDynamicRebound = false;

private:
    void Retarget(const UISimpleLoopScrollViewItem* neighbour);
    // One step of at most `maxStep` towards the slot; true on arrival.
    bool StepTowardsSlot(float maxStep);
};
