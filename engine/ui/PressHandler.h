#pragma once
// The pointer went down on the object, and came up after such a press (the release
// goes to the pressed object wherever the pointer is then).

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPress(PointerEvent& event) = 0;
    virtual void OnRelease(PointerEvent& event) = 0;
};

} // namespace engine::ui
