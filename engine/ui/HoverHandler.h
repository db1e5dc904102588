#pragma once
// The pointer entered / left the object or one of its children (touches hover only
// while down).

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class HoverHandler {
public:
    virtual ~HoverHandler() = default;
    virtual void OnHoverEnter(PointerEvent& event) = 0;
    virtual void OnHoverExit(PointerEvent& event) = 0;
};

} // namespace engine::ui
