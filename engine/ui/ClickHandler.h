#pragma once
// Press and release on the same object, without a drag in between.

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void OnClick(PointerEvent& event) = 0;
};

} // namespace engine::ui
