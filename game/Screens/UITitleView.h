#pragma once
// The library's banner carousel: a loop view whose items are banner pictures.

#include "UI/UISimpleLoopScrollView.h"

class UITitleView : public UISimpleLoopScrollView {
protected:
    void FillItem(engine::SceneObject& item, const JigsawBanner& banner) override;
};
