#pragma once

#include "UI/UILayerBase.h"

// The layer whose root object is "PopupRoot", drawn at sort order 30.
class UILayerPopUp : public UILayerBase {
public:
    static constexpr const char* kRootName = "PopupRoot";
    static constexpr int kNumber = 30;
};
