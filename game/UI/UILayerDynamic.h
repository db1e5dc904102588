#pragma once

#include "UI/UILayerBase.h"

// The layer whose root object is "DynamicRoot", drawn at sort order 20.
class UILayerDynamic : public UILayerBase {
public:
    static constexpr const char* kRootName = "DynamicRoot";
    static constexpr int kNumber = 20;
};
