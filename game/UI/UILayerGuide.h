#pragma once

#include "UI/UILayerBase.h"

// The layer whose root object is "GuideRoot", drawn at sort order 40.
class UILayerGuide : public UILayerBase {
public:
    static constexpr const char* kRootName = "GuideRoot";
    static constexpr int kNumber = 40;
};
