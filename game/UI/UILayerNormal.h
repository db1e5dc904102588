#pragma once

#include "UI/UILayerBase.h"

// The layer whose root object is "NormalRoot", drawn at sort order 5.
class UILayerNormal : public UILayerBase {
public:
    static constexpr const char* kRootName = "NormalRoot";
    static constexpr int kNumber = 5;
};
