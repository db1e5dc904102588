#pragma once

#include "UI/UILayerBase.h"

// The layer whose root object is "FixedRoot", drawn at sort order 10.
class UILayerFixed : public UILayerBase {
public:
    static constexpr const char* kRootName = "FixedRoot";
    static constexpr int kNumber = 10;
};
