/*
 * Restarts a short growing tween on the panel's scale whenever the component is enabled.
 */
#include "UI/UIPopIn.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

void UIPopIn::OnEnabled() {
    // A tween left from an earlier showing would go on setting the scale against the new one.
    engine::TweenManager::Kill(*this);
    transform().SetLocalScale({kStartScale, kStartScale, 1});
    engine::TweenManager::Animate(*this, kSeconds, [self = ref<UIPopIn>()](float t) {
        if (UIPopIn* pop = self.get()) {
            // OutBack takes t past 1, which gives the overshoot: t = 1.1 makes the scale 0.9 + 0.1
            // * 1.1 = 1.01.
            const float scale = kStartScale + (1 - kStartScale) * t;
            pop->transform().SetLocalScale({scale, scale, 1});
        }
    }).SetEase(engine::Ease::OutBack);
}
